// The goal arrow on the shipped scenes: a story level's places in turn, then the way home once the
// task is done; the house's map border; the tutorial's zombies; nothing while the game is paused.
#include "story/goal_arrow.h"

#include "core/settings_keys.h"
#include "platform/render/render_system.h"
#include "player/joystick_player.h"
#include "support/adverts_fixture.h"

namespace rf::test {
namespace {

struct GoalArrowTest : AdvertsFixture {
  GameObject* FirstWith(std::string_view type) {
    for (GameObject* o : engine->AllObjects())
      if (o->ActiveInHierarchy() && o->GetByTypeName(type)) return o;
    return nullptr;
  }
  std::optional<Vec2> Goal() {
    GoalArrow* g = engine->FindBehaviour<GoalArrow>();
    return g ? g->Goal() : std::nullopt;
  }
  void ExpectGoalAt(const GameObject* o, const char* what) {
    ASSERT_NE(o, nullptr) << what;
    const std::optional<Vec2> g = Goal();
    ASSERT_TRUE(g) << what;
    EXPECT_NEAR(g->x, o->Position().x, 1e-3f) << what;
    EXPECT_NEAR(g->y, o->Position().y, 1e-3f) << what;
  }
  void StandAt(const GameObject* o) {
    JoystickPlayer::sharedInstance.get()->object().SetPosition(o->Position());
    Frames(3);
  }
};

TEST_F(GoalArrowTest, AStoryLevelPointsAtEachPlaceInTurnThenTheWayHome) {
  Start(QuickAdverts(), "Carretera_3");
  for (int i = 0; i < 60 && engine->timeScale == 0; ++i) Seconds(1);  // the level's opening lines
  ASSERT_EQ(engine->timeScale, 1.0f);
  GameObject* first = FirstWith("TextoOficina1");
  GameObject* second = FirstWith("TextoOficina2");
  GameObject* third = FirstWith("TextoCarretera3oficinaEntrar");
  ExpectGoalAt(first, "the office's first back room");
  StandAt(first);
  ExpectGoalAt(second, "then the second");
  StandAt(second);
  ExpectGoalAt(third, "then the office");
  StandAt(third);
  ExpectGoalAt(third, "the last place stays the goal until the task is done");
  store().SetInt(keys::kVariableFase, 1);
  ExpectGoalAt(FirstWith("ZonaVueltaCasa"), "done: the way home");
  Frames(1);
  EXPECT_TRUE(engine->GetSystem<RenderSystem>()->signs().goal()) << "the arrow is drawn";
  engine->timeScale = 0;  // a menu is open
  Frames(1);
  EXPECT_FALSE(engine->GetSystem<RenderSystem>()->signs().goal()) << "no arrow over a paused game";
}

TEST_F(GoalArrowTest, TheHouseLeadsToTheMapBorder) {
  Start(QuickAdverts(), "Casa2");
  ExpectGoalAt(FirstWith("BordeMapa"), "the house");
}

TEST_F(GoalArrowTest, TheTutorialLeadsToItsZombies) {
  Start(QuickAdverts(), "SampleScene");
  Seconds(17);  // the opening lines hide the interface, and the arrow with it
  const std::optional<Vec2> g = Goal();
  ASSERT_TRUE(g);
  bool onAZombie = false;
  for (GameObject* z : engine->FindAllWithTag("Enemy")) onAZombie = onAZombie || Distance(z->Position(), *g) < 1e-3f;
  EXPECT_TRUE(onAZombie) << "a level without a story task: the zombies left";
}

}  // namespace
}  // namespace rf::test
