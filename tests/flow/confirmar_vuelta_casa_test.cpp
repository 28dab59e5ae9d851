// The way home on the shipped road level: with the task not done it asks first and pauses; staying
// closes the question, confirming goes home; with the task done it goes at once.
#include "flow/confirmar_vuelta_casa.h"

#include "core/settings_keys.h"
#include "player/joystick_player.h"
#include "support/adverts_fixture.h"

namespace rf::test {
namespace {

struct GoHomeTest : AdvertsFixture {
  void AtTheWayHome() {
    Start(QuickAdverts(), "Carretera_3");
    for (int i = 0; i < 60 && engine->timeScale == 0; ++i) Seconds(1);  // the level's opening lines
    ASSERT_EQ(engine->timeScale, 1.0f);
    GameObject* zone = nullptr;
    for (GameObject* o : engine->AllObjects())
      if (o->GetByTypeName("ZonaVueltaCasa")) zone = o;
    ASSERT_NE(zone, nullptr);
    JoystickPlayer::sharedInstance.get()->object().SetPosition(zone->Position());
    Frames(3);
    ASSERT_TRUE(Shown("BotonVolverCasa"));
  }
};

TEST_F(GoHomeTest, BeforeTheTaskIsDoneItAsksFirst) {
  AtTheWayHome();
  ASSERT_TRUE(Press("BotonVolverCasa"));
  Frames(1);
  EXPECT_TRUE(Shown("PanelVueltaCasa"));
  EXPECT_EQ(engine->timeScale, 0.0f) << "the question pauses the game";
  EXPECT_EQ(engine->activeSceneName(), "Carretera_3");
  ASSERT_TRUE(Press("BotonSeguirAqui"));
  Frames(2);
  EXPECT_FALSE(Shown("PanelVueltaCasa"));
  EXPECT_EQ(engine->timeScale, 1.0f);
  EXPECT_EQ(engine->activeSceneName(), "Carretera_3") << "staying stays";

  ASSERT_TRUE(Press("BotonVolverCasa"));
  Frames(1);
  ASSERT_TRUE(Press("BotonConfirmarVueltaCasa"));
  Seconds(3);
  EXPECT_NE(engine->activeSceneName(), "Carretera_3") << "confirmed: on the way home";
  EXPECT_EQ(store().GetInt(keys::kFase3), 0) << "the level is not marked done";
}

TEST_F(GoHomeTest, WithTheTaskDoneItGoesAtOnce) {
  AtTheWayHome();
  store().SetInt(keys::kVariableFase, 1);
  ASSERT_TRUE(Press("BotonVolverCasa"));
  Frames(1);
  EXPECT_FALSE(Shown("PanelVueltaCasa"));
  Seconds(3);
  EXPECT_NE(engine->activeSceneName(), "Carretera_3");
  EXPECT_EQ(store().GetInt(keys::kFase3), 1);
}

}  // namespace
}  // namespace rf::test
