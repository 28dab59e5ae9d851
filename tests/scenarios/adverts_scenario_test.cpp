// A player's whole session with the adverts, on the shipped scenes: die in the first level, revive
// by watching the advert, go home past an interstitial, take the television's and the bed's
// rewards, and find them in the store.
#include "support/adverts_fixture.h"
#include "core/settings_keys.h"
#include "hud/guis.h"
#include "player/joystick_player.h"
#include "player/survivor_link.h"

namespace rf::test {
namespace {

struct AdvertSessionTest : AdvertsFixture {
  JoystickPlayer* player() const { return JoystickPlayer::sharedInstance.get(); }
  void StandAt(const char* station) {
    GameObject* s = engine->Find(station);
    ASSERT_NE(s, nullptr) << station;
    player()->object().SetPosition(s->Position());
    Frames(3);
  }
};

TEST_F(AdvertSessionTest, ReviveByAdvertGoHomeAndTakeTheTelevisionAndTheBed) {
  Start(QuickAdverts(), "SampleScene");
  ASSERT_NE(player(), nullptr);
  const int money = store().GetInt(keys::kDinero);

  ASSERT_TRUE(survivor::Hurt(100000));
  Frames(2);
  ASSERT_TRUE(Shown("PantallaMuerte"));
  ASSERT_EQ(engine->timeScale, 0.0f);
  ASSERT_TRUE(Press("BotonVideoMuerte"));
  ASSERT_TRUE(net->showing());
  WatchToTheEnd();
  EXPECT_FALSE(Shown("PantallaMuerte"));
  EXPECT_TRUE(player()->revivido);
  EXPECT_FLOAT_EQ(player()->vidaPlayer, player()->maxVidaPlayer);
  EXPECT_EQ(engine->timeScale, 1.0f);

  GUIS::sharedInstance->GestorEscenas(1);  // the way home
  EXPECT_TRUE(net->showing());              // the interstitial
  Frames(3);
  ASSERT_EQ(engine->activeSceneName(), "Casa2");
  ASSERT_TRUE(Press("AdvertClose"));
  Seconds(0.3f);

  StandAt("Television");
  ASSERT_TRUE(Press("BotonUsarTele"));
  ASSERT_TRUE(Press("BotonVerAnuncioTele"));
  WatchToTheEnd();
  ASSERT_TRUE(Press("BotonAceptarRecompensaTele"));
  ASSERT_TRUE(Press("BotonCerrarTele"));
  Seconds(0.3f);

  ASSERT_TRUE(survivor::Hurt(40));
  ASSERT_LT(player()->vidaPlayer, player()->maxVidaPlayer);
  StandAt("Cama");
  ASSERT_TRUE(Press("BotonUsarCama"));
  ASSERT_TRUE(Press("BotonVerAnuncioCama"));
  WatchToTheEnd();
  ASSERT_TRUE(Press("BotonAceptarRecompensaCama"));
  Frames(2);

  EXPECT_EQ(store().GetInt(keys::kDinero), money + 500);
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kVidaPlayer), player()->maxVidaPlayer);
  EXPECT_EQ(Logged("HandleRewardedAdRewarded event received for 10 coins"), 3);
  EXPECT_EQ(Logged("HandleAdClosed event received"), 1);
}

}  // namespace
}  // namespace rf::test
