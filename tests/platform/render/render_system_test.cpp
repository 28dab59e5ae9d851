// The render system: becoming visible and invisible as the camera or the object moves, culling of
// what the camera does not see, and how sprites land on screen (place, size, rotation, order).
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/render/renderer_null.h"
#include "platform/render/sprite_renderer.h"

namespace rf {
namespace {

std::vector<std::string>& SeenTrace() {
  static std::vector<std::string> t;
  return t;
}

class SeenProbe : public Behaviour {
 public:
  void OnBecameVisible() override { SeenTrace().push_back(object().name + ".visible"); }
  void OnBecameInvisible() override { SeenTrace().push_back(object().name + ".invisible"); }
};
RF_REGISTER_BEHAVIOUR(SeenProbe)

// Records the sprites it is asked to draw.
class RecordingRenderer final : public Renderer {
 public:
  struct Call {
    RectF dst;
    float rotation;
    Rgba tint;
    bool flipX;
    float fill = 1;  // below 1: drawn filled from the left
  };
  std::vector<Call> calls;
  int circles = 0;
  void BeginFrame(Rgba) override {
    calls.clear();
    circles = 0;
  }
  void DrawSprite(const Sprite& s, RectF dst, float rotationDeg, Rgba tint, bool flipX) override {
    calls.push_back({dst, rotationDeg, tint, flipX});
  }
  void DrawSpriteFilled(const Sprite&, RectF dst, float fraction, FillMethod method, float rotationDeg, Rgba tint,
                        bool flipX) override {
    EXPECT_EQ(method, FillMethod::Horizontal);
    calls.push_back({dst, rotationDeg, tint, flipX, fraction});
  }
  void DrawRect(RectF, Rgba, bool) override {}
  void DrawCircle(PointF, float, Rgba, bool) override { ++circles; }
  void EndFrame() override {}
  PointF OutputSize() const override { return {1280, 720}; }
  bool SavePng(const std::string&) override { return false; }
};

struct RenderFixture : ::testing::Test {
  void SetUp() override { SeenTrace().clear(); }
  std::unique_ptr<Engine> engine = std::make_unique<Engine>([] {
    EngineDef def;
    def.names.survivorTag = "Player";  // the survivor's tag, as the game gives it
    return def;
  }());
  RenderSystem& render() { return *engine->GetSystem<RenderSystem>(); }
  void Load(const std::string& objects) {
    std::string err;
    ASSERT_TRUE(engine->LoadSceneJson(nlohmann::json::parse(R"({"objects":[)" + objects + "]}"), "R", &err)) << err;
  }
  static std::string Sprite(const char* name, float x, float y, const char* extra = "") {
    return std::string(R"({"name":")") + name + R"(","position":[)" + std::to_string(x) + "," + std::to_string(y) +
           R"(],"behaviours":[{"type":"SpriteRenderer","sprite":"Efectos/Sangre1"},{"type":"SeenProbe"}])" + extra +
           "}";
  }
  GameObject* Camera() { return engine->Find("Cam"); }
};

constexpr const char* kCamera = R"({"name":"Cam","behaviours":[{"type":"ViewCamera","size":5}]})";

TEST_F(RenderFixture, ObjectsBecomeVisibleAndInvisibleAsTheCameraMoves) {
  // The view is 17.8 x 10 units around the camera. "Edge" pokes 0.2 units into it from the right.
  Load(std::string(kCamera) + "," + Sprite("Near", 0, 0) + "," + Sprite("Far", 40, 0) + "," +
       Sprite("Edge", 8.89f + 0.5f, 0));
  engine->Frame(0.02f);
  std::vector<std::string> want{"Near.visible", "Edge.visible"};
  EXPECT_EQ(SeenTrace(), want);
  EXPECT_FALSE(engine->Find("Far")->Get<SpriteRenderer>()->visible);

  SeenTrace().clear();
  engine->Frame(0.02f);
  EXPECT_TRUE(SeenTrace().empty()) << "no change, no calls";

  Camera()->SetPosition({40, 0});
  engine->Frame(0.02f);
  want = {"Far.visible", "Near.invisible", "Edge.invisible"};
  std::sort(want.begin(), want.end());
  std::sort(SeenTrace().begin(), SeenTrace().end());
  EXPECT_EQ(SeenTrace(), want);
  EXPECT_TRUE(engine->Find("Far")->Get<SpriteRenderer>()->visible);
}

TEST_F(RenderFixture, MovesOfTheObjectItsParentOrItsFieldsAreNoticed) {
  Load(std::string(kCamera) + "," +
       R"({"name":"Parent","position":[40,0],"children":[)" + Sprite("Child", 0, 0) + "]}," + Sprite("Loose", 40, 3));
  engine->Frame(0.02f);
  EXPECT_TRUE(SeenTrace().empty());
  // Through the parent: the child comes along.
  engine->Find("Parent")->SetPosition({1, 0});
  engine->Frame(0.02f);
  EXPECT_EQ(SeenTrace(), std::vector<std::string>{"Child.visible"});
  // Written into the transform directly, without TouchTransform: noticed within a few frames.
  SeenTrace().clear();
  engine->Find("Loose")->local.position = {2, 3};
  for (int i = 0; i < 4; ++i) engine->Frame(0.02f);
  EXPECT_EQ(SeenTrace(), std::vector<std::string>{"Loose.visible"});
  // Switched off and on again where the camera sees it.
  SeenTrace().clear();
  GameObject* child = engine->Find("Child");
  child->SetActive(false);
  engine->Frame(0.02f);
  EXPECT_FALSE(child->Get<SpriteRenderer>()->visible);
  child->SetActive(true);
  engine->Frame(0.02f);
  EXPECT_EQ(SeenTrace(), std::vector<std::string>{"Child.visible"});
  // Grown so large that its edge reaches into the view from far away.
  SeenTrace().clear();
  GameObject* far = engine->CreateObject("Big");
  far->Add<SeenProbe>();
  auto* big = far->Add<SpriteRenderer>();
  big->sprite = "Efectos/Sangre1";
  far->SetPosition({100, 0});
  engine->Frame(0.02f);
  EXPECT_TRUE(SeenTrace().empty());
  big->size = {200, 200};
  far->TouchTransform();
  engine->Frame(0.02f);
  EXPECT_EQ(SeenTrace(), std::vector<std::string>{"Big.visible"});
}

// The visibility hooks of one frame run in the order the sprites were registered, whatever order
// they came into view in, and whichever of them were already in view.
TEST_F(RenderFixture, VisibilityHooksRunInRegistrationOrderAsTheViewSweeps) {
  // Created A..H, placed out of that order along the x axis, 6 units apart (the view is 17.8 wide).
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
  const float xs[] = {42, 0, 30, 12, 6, 36, 18, 24};
  std::string objects = kCamera;
  for (int i = 0; i < 8; ++i) objects += "," + Sprite(names[i], xs[i], 0);
  Load(objects);
  const float camXs[] = {0, 9, 21, 27, 42, 3, 33, 100, 15};
  for (float camX : camXs) {
    SCOPED_TRACE("camera at x " + std::to_string(camX));
    std::vector<std::string> before;
    for (const char* n : names) before.push_back(engine->Find(n)->Get<SpriteRenderer>()->visible ? n : "");
    Camera()->SetPosition({camX, 0});
    SeenTrace().clear();
    engine->Frame(0.02f);
    std::vector<std::string> want;
    for (int i = 0; i < 8; ++i) {
      const bool inView = std::abs(xs[i] - camX) < 9.3f;  // half the view and the sprite's reach
      EXPECT_EQ(engine->Find(names[i])->Get<SpriteRenderer>()->visible, inView) << names[i];
      if (inView != !before[size_t(i)].empty())
        want.push_back(std::string(names[i]) + (inView ? ".visible" : ".invisible"));
    }
    // Both kinds of call, each in creation order.
    std::vector<std::string> shown, hidden, wantShown, wantHidden;
    for (const std::string& t : SeenTrace()) (t.ends_with(".visible") ? shown : hidden).push_back(t);
    for (const std::string& t : want) (t.ends_with(".visible") ? wantShown : wantHidden).push_back(t);
    EXPECT_EQ(shown, wantShown);
    EXPECT_EQ(hidden, wantHidden);
  }
  // A sprite switched off and on again in view registers anew: it comes after the others.
  Camera()->SetPosition({24, 0});
  engine->Frame(0.02f);
  engine->Find("C")->Get<SpriteRenderer>()->SetEnabled(false);
  engine->Frame(0.02f);
  engine->Find("C")->Get<SpriteRenderer>()->SetEnabled(true);
  Camera()->SetPosition({21, 0});
  SeenTrace().clear();
  engine->Frame(0.02f);
  EXPECT_EQ(SeenTrace(), (std::vector<std::string>{"D.visible", "C.visible"}));
}

TEST_F(RenderFixture, OnlyWhatTheCameraSeesIsDrawnAndChecked) {
  std::string objects = kCamera;
  for (int i = 0; i < 2000; ++i) objects += "," + Sprite("Decal", 20.0f + (i % 50) * 3.0f, (i / 50) * 3.0f - 60.0f);
  objects += "," + Sprite("A", 0, 0) + "," + Sprite("B", 3, 2) + "," + Sprite("C", -6, -3);
  Load(objects);
  NullRenderer null;
  render().SetRenderer(&null);
  engine->Frame(0.02f);
  EXPECT_EQ(null.Stats().sprites, 3);
  EXPECT_EQ(render().visibilityStats().registered, 2003);
  EXPECT_LT(render().visibilityStats().candidates, 20);
  render().SetRenderer(nullptr);
}

TEST_F(RenderFixture, SpritesLandWhereTheCameraPutsThemInDepthOrder) {
  Load(std::string(kCamera) + "," +
       R"({"name":"Low","position":[1,1],"depth":1,"rotation":30,"behaviours":[)"
       R"({"type":"SpriteRenderer","sprite":"Efectos/Sangre1","color":[1,0,0,1]}]},)"
       R"({"name":"TopLate","position":[0,0],"behaviours":[)"
       R"({"type":"SpriteRenderer","sprite":"Efectos/Sangre1","color":[0,0,1,1],"order":5,"fillAmount":0.25}]},)"
       R"({"name":"Top","position":[-2,0],"scale":[-2,1],"behaviours":[)"
       R"({"type":"SpriteRenderer","sprite":"Efectos/Sangre1","color":[0,1,0,0.5]}]})");
  RecordingRenderer rec;
  engine->Frame(0.02f);
  render().Draw(rec);
  ASSERT_EQ(rec.calls.size(), 3u);
  // Larger depth first; on equal depth the higher order goes on top.
  EXPECT_EQ(rec.calls[0].tint, (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(rec.calls[1].tint, (Rgba{0, 255, 0, 128}));
  EXPECT_EQ(rec.calls[2].tint, (Rgba{0, 0, 255, 255}));
  // 720 pixels show 10 units: 72 pixels per unit; world y up is screen y down; a counter-clockwise
  // world rotation is clockwise on screen.
  const auto& low = rec.calls[0];
  EXPECT_NEAR(low.dst.x + low.dst.w / 2, 640 + 72, 1e-3);
  EXPECT_NEAR(low.dst.y + low.dst.h / 2, 360 - 72, 1e-3);
  EXPECT_NEAR(low.dst.w, 72, 1e-3);
  EXPECT_FLOAT_EQ(low.rotation, -30.0f);
  EXPECT_FALSE(low.flipX);
  // A negative x scale mirrors and doubles the width.
  EXPECT_TRUE(rec.calls[1].flipX);
  EXPECT_NEAR(rec.calls[1].dst.w, 144, 1e-3);
  // A fill fraction (a bar in the world) draws that part of the picture.
  EXPECT_FLOAT_EQ(rec.calls[0].fill, 1.0f);
  EXPECT_FLOAT_EQ(rec.calls[2].fill, 0.25f);
  EXPECT_NEAR(rec.calls[2].dst.w, 72, 1e-3);
}

TEST_F(RenderFixture, PlayerOnScreenFollowsTheTaggedObject) {
  Load(std::string(kCamera) + R"(,{"name":"P","tag":"Player","position":[1,-1]})");
  auto p = render().PlayerOnScreen({1280, 720});
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 640 + 72, 1e-3);
  EXPECT_NEAR(p->y, 360 + 72, 1e-3);
  engine->Destroy(engine->Find("P"));
  engine->Frame(0.02f);
  EXPECT_FALSE(render().PlayerOnScreen({1280, 720}));
}

TEST_F(RenderFixture, TheSticksAreDrawnOnlyForTouchAndNotWhileTheGameIsPaused) {
  Load(std::string(kCamera) + R"(,{"name":"S","behaviours":[{"type":"Joystick","role":"move"}]})");
  RecordingRenderer rec;
  engine->Frame(0.02f);
  for (InputDevice d : {InputDevice::kKeyboardMouse, InputDevice::kGamepad}) {
    engine->input().device = d;
    render().Draw(rec);
    EXPECT_EQ(rec.circles, 0) << "keys, mouse and pad hide the sticks";
  }
  engine->input().device = InputDevice::kTouch;
  render().Draw(rec);
  EXPECT_GT(rec.circles, 0);
  engine->timeScale = 0.0f;  // a menu is open
  render().Draw(rec);
  EXPECT_EQ(rec.circles, 0);
}

TEST_F(RenderFixture, SignsLastOneFrameAndTheGoalArrowShowsUntilCleared) {
  Load(kCamera);
  engine->Frame(0.02f);  // the scene's first frame clears what the last scene left
  render().signs().Show({{0, 0}, "E", ""});
  engine->Frame(0.02f);
  EXPECT_EQ(render().signs().shown().size(), 1u);
  engine->Frame(0.02f);
  EXPECT_TRUE(render().signs().shown().empty()) << "nobody showed it again";
  render().signs().SetGoal(Vec2{100, 0});
  render().signs().Float("12", {0, 0}, {255, 255, 255, 255}, engine->unscaledTime());
  engine->Frame(0.02f);
  EXPECT_EQ(render().signs().floating(), 1u);
  for (int i = 0; i < 60; ++i) engine->Frame(0.02f);
  EXPECT_EQ(render().signs().floating(), 0u) << "a hit number fades within a second";
  EXPECT_TRUE(render().signs().goal());
  Load(kCamera);  // a new scene forgets the goal
  engine->Frame(0.02f);
  EXPECT_FALSE(render().signs().goal());
}

TEST(WorldSignsArrow, SitsOnTheEdgeTowardAnOffScreenGoal) {
  const PointF size{1000, 500};
  struct Case {
    PointF goal;
    bool shown;
    PointF at;
    float degrees;
  } cases[] = {
      {{500, 250}, false, {}, 0},        // in the middle: no arrow
      {{990, 250}, true, {950, 250}, 0},      // on screen but under the edge's margin
      {{3000, 250}, true, {950, 250}, 0},     // far right
      {{500, -4000}, true, {500, 50}, -90},   // far up
      {{-1000, 1750}, true, {300, 450}, 135},  // down-left: the bottom edge is met first
  };
  for (const Case& c : cases) {
    auto a = WorldSigns::ArrowFor(c.goal, size, 50);
    ASSERT_EQ(a.has_value(), c.shown) << c.goal.x << "," << c.goal.y;
    if (!a) continue;
    EXPECT_NEAR(a->at.x, c.at.x, 0.5f) << c.goal.x << "," << c.goal.y;
    EXPECT_NEAR(a->at.y, c.at.y, 0.5f) << c.goal.x << "," << c.goal.y;
    EXPECT_NEAR(a->degrees, c.degrees, 0.5f);
  }
}

}  // namespace
}  // namespace rf
