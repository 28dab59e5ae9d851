/*
 * Checks how raw input becomes stick values from -1 to 1, with up positive although screen y grows
 * downwards. The first tests drive the on-screen stick and the stick arithmetic directly. The
 * fixture then sends hand-made SDL events through SdlInput and reads the resulting InputFrame,
 * where keys, mouse, touches and pads meet in the same move and aim values. Held state lasts from
 * event to event, so the order of events within a test matters.
 */
#include "platform/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input_sdl.h"
#include "platform/render/renderer_null.h"

namespace rf {
namespace {

// Within the hair's breadth that OffAxis may add to an exact axis.
void ExpectStick(StickState got, float h, float v, const char* what) {
  EXPECT_NEAR(got.h, h, 2e-3f) << what;
  EXPECT_NEAR(got.v, v, 2e-3f) << what;
}

TEST(OnScreenStick, FloatingBaseIsPlacedWhereThePointerGoesDown) {
  // The zone is x, y, width and height. `base` is just the resting place here, as a floating stick
  // moves its base to the touch.
  OnScreenStick stick({.zone = {0, 0, 400, 600}, .floating = true, .base = {100, 500}, .radius = 50});
  ASSERT_TRUE(stick.PointerDown(7, {200, 300}));
  EXPECT_EQ(stick.Base(), (PointF{200, 300}));
  ExpectStick(stick.Value(), 0, 0, "at the touch point");
  // 25 px of a 50 px radius gives 0.5.
  stick.PointerMove(7, {225, 300});
  ExpectStick(stick.Value(), 0.5f, 0, "half right");
  stick.PointerMove(7, {200, 250});
  ExpectStick(stick.Value(), 0, 1, "screen up is stick up");
  // The offset is (300, 400), 500 long, so the direction is (0.6, 0.8) and v turns negative for
  // down. The knob stops one radius from the base: (200 + 30, 300 + 40) = (230, 340).
  stick.PointerMove(7, {500, 700});  // far beyond the radius: clamped to length 1
  EXPECT_NEAR(stick.Value().Length(), 1.0f, 1e-5f);
  ExpectStick(stick.Value(), 3.0f / 5.0f, -4.0f / 5.0f, "clamped keeps the direction");
  EXPECT_NEAR(stick.Knob().x, 230.0f, 1e-3f);
  EXPECT_NEAR(stick.Knob().y, 340.0f, 1e-3f);
  EXPECT_TRUE(stick.PointerUp(7));
  ExpectStick(stick.Value(), 0, 0, "released");
  EXPECT_EQ(stick.Base(), (PointF{100, 500}));  // back to its resting place
}

TEST(OnScreenStick, IgnoresOtherPointersAndTouchesOutsideItsZone) {
  OnScreenStick stick({.zone = {0, 0, 400, 600}, .floating = true, .radius = 50});
  EXPECT_FALSE(stick.PointerDown(1, {500, 100}));  // outside the zone
  EXPECT_FALSE(stick.Held());
  ASSERT_TRUE(stick.PointerDown(1, {100, 100}));
  // The stick belongs to the pointer that pressed it until that pointer goes up. Calls with
  // another id return false and change nothing, so the caller can offer that pointer to something
  // else.
  EXPECT_FALSE(stick.PointerDown(2, {120, 100}));  // a second finger does not steal it
  EXPECT_FALSE(stick.PointerMove(2, {150, 100}));
  ExpectStick(stick.Value(), 0, 0, "other finger moved");
  EXPECT_FALSE(stick.PointerUp(2));
  EXPECT_TRUE(stick.Held());
  // Dragging out of the zone keeps control; only the down point must lie inside.
  stick.PointerMove(1, {900, 100});
  ExpectStick(stick.Value(), 1, 0, "dragged out of the zone");
}

TEST(OnScreenStick, FixedBaseGivesAValueAtOnce) {
  // With a fixed base the touch point itself is a deflection: 20 px above the base with a radius
  // of 40 gives 0.5 before any move.
  OnScreenStick stick({.zone = {300, 300, 200, 200}, .floating = false, .base = {400, 400}, .radius = 40});
  ASSERT_TRUE(stick.PointerDown(3, {400, 380}));
  EXPECT_EQ(stick.Base(), (PointF{400, 400}));
  ExpectStick(stick.Value(), 0, 0.5f, "above the base");
}

// Opposite keys cancel first, then the rest is scaled to length 1. Up with right gives sqrt(0.5)
// on both axes, so walking diagonally is no faster.
TEST(StickMath, KeyboardCombinesAndNormalises) {
  const float d = std::sqrt(0.5f);
  struct Case {
    bool up, down, left, right;
    float h, v;
  } cases[] = {
      {false, false, false, false, 0, 0}, {true, false, false, false, 0, 1}, {false, true, false, false, 0, -1},
      {false, false, true, false, -1, 0}, {true, false, false, true, d, d},  {false, true, true, false, -d, -d},
      {true, true, false, false, 0, 0},   {true, true, true, false, -1, 0},  {true, true, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    StickState s = KeyboardStick(c.up, c.down, c.left, c.right);
    EXPECT_NEAR(s.h, c.h, 2e-3f) << c.up << c.down << c.left << c.right;
    EXPECT_NEAR(s.v, c.v, 2e-3f) << c.up << c.down << c.left << c.right;
    // A held key never gives an exact axis: the survivor turns and walks only for such directions.
    if (s.h != 0 || s.v != 0) {
      EXPECT_NE(s.h, 0.0f);
      EXPECT_NE(s.v, 0.0f);
    }
  }
}

TEST(StickMath, AimAndDeadZone) {
  ExpectStick(AimTowards({100, 100}, {100, 40}), 0, 1, "pointer above the survivor");
  // The offset (30, 40) is 50 long, giving 0.6 and, with y turned over, -0.8.
  ExpectStick(AimTowards({100, 100}, {130, 140}), 0.6f, -0.8f, "down-right");
  // Half a pixel is too short to give a direction, so the result is zero rather than a full-length
  // aim.
  ExpectStick(AimTowards({100, 100}, {100.5f, 100}), 0, 0, "on the survivor");
  // The dead zone works on the length of the tilt: (0.1, 0.1) is about 0.14 long, under 0.2.
  ExpectStick(ApplyDeadZone(0.1f, 0.1f, 0.2f), 0, 0, "inside the dead zone");
  // The range past the dead zone is stretched to start at 0: (0.6 - 0.2) / (1 - 0.2) = 0.5.
  // Without this the stick would jump to 0.2 at the edge.
  ExpectStick(ApplyDeadZone(0.6f, 0, 0.2f), 0.5f, 0, "rescaled past the dead zone");
  ExpectStick(ApplyDeadZone(0, 1, 0.2f), 0, -1, "gamepad y down is stick down");
  ExpectStick(ApplyDeadZone(1, 1, 0.2f), std::sqrt(0.5f), -std::sqrt(0.5f), "corner clamped");
  // A NaN in one axis clears both, so it cannot spread into movement.
  ExpectStick(ClampToUnit(NAN, 1), 0, 0, "NaN");
}

TEST(DrawStick, DrawsBaseRingAndKnob) {
  NullRenderer r;
  OnScreenStick stick({.zone = {0, 0, 100, 100}, .radius = 30});
  DrawStick(r, stick);
  EXPECT_EQ(r.Stats().circles, 3);
}

// SdlInput fed with synthetic SDL events on a 1000 × 500 screen.
class SdlInputFixture : public ::testing::Test {
 protected:
  // The aim origin is the centre of the screen. Mouse aim is measured from there, so the expected
  // values below depend on it.
  void SetUp() override {
    input_.SetScreenSize(1000, 500);
    input_.SetAimOrigin({500, 250});
    input_.BeginFrame();
  }
  // The key code is given as on a US layout (SDL's key map needs the video subsystem).
  void Key(SDL_Scancode sc, bool down, Uint16 mod = 0, SDL_Keycode sym = SDLK_UNKNOWN) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    input_.Handle(e);
  }
  // SDL_Event is a union, and motion and button events keep x and y in different members, so the
  // one matching the type must be filled.
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    input_.Handle(e);
  }
  // SDL gives touch positions as fractions of the window: x = 0.2 on this screen is pixel 200, and
  // y = 0.5 is pixel 250.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input_.Handle(e);
  }
  // Gamepads are off in the definition, yet pad events handed straight to Handle still count,
  // which the pad tests below rely on.
  SdlInput input_{SdlInputDef{.gamepads = false}};
};

TEST_F(SdlInputFixture, KeysWalkAndCombine) {
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_RIGHT, true);
  ExpectStick(input_.Frame().move, std::sqrt(0.5f), std::sqrt(0.5f), "W + right arrow");
  Key(SDL_SCANCODE_W, false);
  ExpectStick(input_.Frame().move, 1, 0, "right arrow only");
  // The right arrow is still down, so the two cancel; neither the first nor the last key wins.
  Key(SDL_SCANCODE_LEFT, true);
  ExpectStick(input_.Frame().move, 0, 0, "left and right cancel");
}

TEST_F(SdlInputFixture, FullscreenToggleQuitAndBoundKeys) {
  ASSERT_TRUE(input_.BindKey("I", "BotonMochila"));
  // A name that is no key is reported by the return value, so a bad binding can be noticed when it
  // is made.
  EXPECT_FALSE(input_.BindKey("NoSuchKeyName", "x"));
  Key(SDL_SCANCODE_F11, true);
  Key(SDL_SCANCODE_I, true, 0, SDLK_i);
  InputFrame f = input_.Frame();
  EXPECT_TRUE(f.toggleFullscreen);
  ASSERT_EQ(f.presses.size(), 1u);
  EXPECT_EQ(f.presses[0], "BotonMochila");
  // Toggles last for one frame and BeginFrame clears them. Without it the F11 press would still
  // show in the checks on Return below.
  input_.BeginFrame();
  EXPECT_FALSE(input_.Frame().toggleFullscreen);
  // Return alone does nothing; it toggles fullscreen just with Alt held.
  Key(SDL_SCANCODE_RETURN, true);
  EXPECT_FALSE(input_.Frame().toggleFullscreen);
  Key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
  EXPECT_TRUE(input_.Frame().toggleFullscreen);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input_.Handle(quit);
  EXPECT_TRUE(input_.Frame().quit);
}

TEST_F(SdlInputFixture, MouseHeldAimsFromTheSurvivor) {
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 150);
  ExpectStick(input_.Frame().aim, 0, 1, "pointer above the survivor");
  // The button is still held, so moving the pointer is enough to turn the aim.
  Mouse(SDL_MOUSEMOTION, 600, 250);
  ExpectStick(input_.Frame().aim, 1, 0, "dragged to the right");
  Mouse(SDL_MOUSEBUTTONUP, 600, 250);
  ExpectStick(input_.Frame().aim, 0, 0, "released");
}

TEST_F(SdlInputFixture, TheMouseNeverGrabsAStick) {
  // Pressed right on each stick's resting place, the mouse still aims from the survivor at (500, 250).
  for (const OnScreenStick* stick : {&input_.AimStick(), &input_.MoveStick()}) {
    const PointF base = stick->Def().base;
    Mouse(SDL_MOUSEBUTTONDOWN, int(base.x), int(base.y));
    EXPECT_FALSE(input_.MoveStick().Held());
    EXPECT_FALSE(input_.AimStick().Held());
    const StickState aim = input_.Frame().aim;
    // The expected aim is the unit vector from the origin to the pointer, with y turned over.
    // Working it out from the base keeps the test right if the sticks' resting places move.
    const float dx = base.x - 500, dy = 250 - base.y, len = std::sqrt(dx * dx + dy * dy);
    ExpectStick(aim, dx / len, dy / len, "aims at the pointer");
    Mouse(SDL_MOUSEBUTTONUP, int(base.x), int(base.y));
  }
}

TEST_F(SdlInputFixture, TheDeviceInUseFollowsTheLastInput) {
  auto event = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  SDL_Event touchMouse = event(SDL_MOUSEMOTION);
  touchMouse.motion.which = SDL_TOUCH_MOUSEID;  // what SDL adds for a finger
  SDL_Event padTilt = event(SDL_CONTROLLERAXISMOTION), padRest = padTilt;
  padTilt.caxis.value = 30000;
  // 2000 of 32767 is a tilt of about 0.06.
  padRest.caxis.value = 2000;  // inside the dead zone: a pad at rest says nothing
  // The cases run in order on one object, and `after` depends on those before: the touch's mouse
  // event and the resting pad must leave kTouch as it was.
  struct Case {
    SDL_Event e;
    InputDevice after;
    const char* what;
  } cases[] = {
      {event(SDL_FINGERDOWN), InputDevice::kTouch, "a first touch"},
      {touchMouse, InputDevice::kTouch, "the mouse events a touch makes"},
      {padRest, InputDevice::kTouch, "a pad's stick at rest"},
      {event(SDL_KEYDOWN), InputDevice::kKeyboardMouse, "a key"},
      {event(SDL_CONTROLLERBUTTONDOWN), InputDevice::kGamepad, "a pad's button"},
      {event(SDL_MOUSEMOTION), InputDevice::kKeyboardMouse, "the mouse moving"},
      {padTilt, InputDevice::kGamepad, "a pad's stick tilted"},
      {event(SDL_FINGERMOTION), InputDevice::kTouch, "a finger moving"},
  };
  EXPECT_EQ(input_.device(), InputDevice::kKeyboardMouse) << "before any input";
  for (const Case& c : cases) {
    // Observe is enough to change the device, and the frame shows it at once without a new
    // BeginFrame.
    input_.Observe(c.e);
    EXPECT_EQ(input_.device(), c.after) << c.what;
    EXPECT_EQ(input_.Frame().device, c.after) << c.what;
  }
}

TEST_F(SdlInputFixture, TouchesWorkBothSticks) {
  const OnScreenStickDef& aimDef = input_.AimStick().Def();
  Finger(SDL_FINGERDOWN, 1, 0.2f, 0.5f);  // left half: movement stick placed here
  EXPECT_TRUE(input_.MoveStick().Held());
  EXPECT_NEAR(input_.MoveStick().Base().x, 200.0f, 1e-3f);
  // One radius in pixels is divided by the screen's width to make SDL's fraction; the vertical
  // offset further down is divided by the height, 500.
  Finger(SDL_FINGERMOTION, 1, 0.2f + aimDef.radius / 1000.0f, 0.5f);
  ExpectStick(input_.Frame().move, 1, 0, "movement finger right by one radius");
  // Touching half a radius above the resting base gives 0.5 at once, so the aiming stick does not
  // move its base to the finger.
  Finger(SDL_FINGERDOWN, 2, aimDef.base.x / 1000.0f, (aimDef.base.y - aimDef.radius * 0.5f) / 500.0f);
  EXPECT_TRUE(input_.AimStick().Held());
  ExpectStick(input_.Frame().aim, 0, 0.5f, "aiming finger half up");
  // The finger is known by its id, so the position of the lift does not matter, and the other
  // finger keeps its stick.
  Finger(SDL_FINGERUP, 1, 0, 0);
  ExpectStick(input_.Frame().move, 0, 0, "movement finger lifted");
  EXPECT_TRUE(input_.AimStick().Held());
}

TEST_F(SdlInputFixture, GamepadSticksWalkAndAimPastTheDeadZone) {
  auto axis = [&](Uint8 which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    // The pad's instance id. The removal event below must carry the same 5 to reach this pad's
    // state.
    e.caxis.which = 5;
    e.caxis.axis = which;
    e.caxis.value = value;
    input_.Handle(e);
  };
  axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
  ExpectStick(input_.Frame().move, 0, 0, "dead zone");
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // -32768 is the lowest Sint16, one step further than 32767 the other way, and must still give 1.
  // Negative y is up on a pad.
  axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
  ExpectStick(input_.Frame().move, 1, 0, "left stick right");
  ExpectStick(input_.Frame().aim, 0, 1, "right stick up");
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 5;
  // An unplugged pad sends no more axis events, so its last tilt has to be dropped here or the
  // survivor would keep walking.
  input_.Handle(removed);
  ExpectStick(input_.Frame().move, 0, 0, "pad unplugged");
  EXPECT_EQ(input_.GamepadCount(), 0u);
}

}  // namespace
}  // namespace rf
