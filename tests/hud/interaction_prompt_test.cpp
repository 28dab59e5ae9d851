// The interact key on the shipped house and first level: standing at each station, the interact
// control presses that station's own use button (the one a click would press), a sign names the
// bound key over it, a pad shows its button's picture, and touch shows none.
#include "hud/interaction_prompt.h"

#include "core/game_options.h"
#include "platform/render/render_system.h"
#include "player/joystick_player.h"
#include "support/adverts_fixture.h"

namespace rf::test {
namespace {

struct InteractionTest : AdvertsFixture {
  JoystickPlayer* player() const { return JoystickPlayer::sharedInstance.get(); }
  void StandAt(const char* name) {
    GameObject* s = engine->Find(name);
    ASSERT_NE(s, nullptr) << name;
    player()->object().SetPosition(s->Position());
    Frames(3);
  }
  const std::vector<WorldSign>& Signs() { return engine->GetSystem<RenderSystem>()->signs().shown(); }
};

TEST_F(InteractionTest, TheInteractKeyWorksEachHouseStationThroughItsOwnButton) {
  Start(QuickAdverts(), "Casa2");
  ASSERT_NE(player(), nullptr);
  Seconds(40);  // the house's opening lines are over
  struct Case {
    const char* station;
    const char* button;
    const char* opens;  // what the station's button opens
    const char* close;  // its close control
  } cases[] = {
      {"Television", "BotonUsarTele", "PanelVideosRewardTele", "BotonCerrarTele"},
      {"Cama", "BotonUsarCama", "PantallaDormirCamaVideo", "BotonCerrarCama"},
      {"Mesa", "BotonUsarMesa", "PanelVideoObjetoMesa", "BotonCerrarMesa"},
  };
  for (const Case& c : cases) {
    StandAt(c.station);
    GameObject* nearest = InteractionPrompt::Nearest(*engine);
    ASSERT_NE(nearest, nullptr) << c.station;
    EXPECT_EQ(nearest->name, c.button);
    ASSERT_EQ(Signs().size(), 1u) << c.station;
    EXPECT_EQ(Signs()[0].text, "E") << "the bound key names itself";
    std::vector<std::string> pressed;
    engine->inputHooks().pressed = [&](const std::string& n) { pressed.push_back(n); };
    ASSERT_TRUE(Press(kInteractControl)) << c.station;
    engine->inputHooks().pressed = nullptr;
    EXPECT_EQ(pressed, std::vector<std::string>{c.button}) << "recorded as the button a click presses";
    Frames(2);
    EXPECT_TRUE(Shown(c.opens)) << c.station;
    ASSERT_TRUE(Press(c.close));
    Frames(2);
  }

  // A pad shows its button's picture; touch shows no sign (the button on screen is the prompt).
  StandAt("Television");
  engine->input().device = InputDevice::kGamepad;
  Frames(1);
  ASSERT_EQ(Signs().size(), 1u);
  EXPECT_EQ(Signs()[0].sprite.rfind("UI/Mando/a_", 0), 0u) << Signs()[0].sprite;
  engine->input().device = InputDevice::kTouch;
  Frames(1);
  EXPECT_TRUE(Signs().empty());

  // Away from every station there is nothing to interact with.
  player()->object().SetPosition({-500, -500});
  Frames(3);
  EXPECT_EQ(InteractionPrompt::Nearest(*engine), nullptr);
  EXPECT_FALSE(Press(kInteractControl));
}

}  // namespace
}  // namespace rf::test
