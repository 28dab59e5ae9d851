// The level camera: the lead along the survivor's aim, the view's shift clear of the interface, and
// in the shipped levels a walk to every edge, wide and upright, that never draws the survivor under
// the in-level interface or the on-screen sticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/engine_names.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/scene/view_camera.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "player/camera_follow.h"
#include "player/joystick_player.h"

namespace rf {
namespace {

struct CameraTest : ::testing::Test {
  Engine engine{GameEngineDef()};
  void Load(const std::string& text) {
    std::string err;
    ASSERT_TRUE(engine.LoadSceneJson(nlohmann::json::parse(text), "Test", &err)) << err;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.fixedStep());
  }
};

TEST_F(CameraTest, TheCameraLeadsAlongTheAimAndTurnsTheLeadSmoothly) {
  Load(R"({"objects":[{"name":"player","rotation":90},
    {"name":"cam","depth":-10,"behaviours":[{"type":"ViewCamera"},
      {"type":"CameraFollow","follow":"player","lookAhead":2,"leadEase":0.5,"lerpFactor":1}]}]})");
  GameObject& cam = *engine.Find("cam");
  Step();
  EXPECT_NEAR(cam.Position().y, 1.0f, 1e-4) << "half the lead in the first step";
  Step(30);
  EXPECT_NEAR(cam.Position().x, 0.0f, 1e-4);
  EXPECT_NEAR(cam.Position().y, 2.0f, 1e-4) << "the survivor faces +y at 90 degrees";
  engine.Find("player")->SetRotation(-90);
  Step();
  EXPECT_NEAR(cam.Position().y, 0.0f, 1e-3) << "a turn about is taken half a step at a time";
}

// A 16 x 9 view of half height 4.5 at the origin, bounds far away; the interface covers the top
// 270 and the left 480 of the 1920 x 1080 reference.
constexpr const char* kCovered = R"({"objects":[{"name":"hero","position":[0,0]},
  {"name":"cam","behaviours":[{"type":"ViewCamera","size":4.5,"subject":"hero","boundsMin":[-100,-100],
   "boundsMax":[%X%,100],"coverLeftTop":[480,270],"coverRightBottom":[0,0],
   "coverLeftTopTall":[0,0],"coverRightBottomTall":[0,540]}]}]})";

std::string Covered(float boundsMaxX) {
  std::string s = kCovered;
  s.replace(s.find("%X%"), 3, std::to_string(boundsMaxX));
  return s;
}

TEST_F(CameraTest, TheViewPutsTheCameraAtTheCentreOfWhatTheInterfaceLeavesUncovered) {
  Load(Covered(100));
  // Wide: a quarter of the width (of 16) and of the height (of 9) are covered: the uncovered area's
  // centre lies 2 right of and 1.125 below the view's.
  Engine::View v = engine.CameraView(16.0f / 9.0f);
  EXPECT_NEAR(v.center.x, -2.0f, 1e-4);
  EXPECT_NEAR(v.center.y, 1.125f, 1e-4);
  // Upright (9 x 16, half width 4.5): the bottom 540 of a canvas 1920 wide, 3413 tall.
  v = engine.CameraView(9.0f / 16.0f);
  EXPECT_NEAR(v.center.x, 0.0f, 1e-4);
  EXPECT_NEAR(v.center.y, -8.0f * 540.0f / (1920.0f * 16 / 9), 1e-3);
}

TEST_F(CameraTest, AtTheBoundsTheViewGoesPastThemRatherThanPutTheSubjectUnderTheInterface) {
  Load(Covered(1));
  // Bounds ending 1 right of the survivor stop the view at x = 1 - 8; he stays clear of the cover.
  EXPECT_NEAR(engine.CameraView(16.0f / 9.0f).center.x, -7.0f, 1e-4);
  // At the left bound, camera and survivor together: the bounds alone would stop the view at -92,
  // with him under the cover (4 wide); the view goes 3.5 past the bounds to show him clear of it.
  engine.Find("hero")->SetPosition({-99.5f, 0});
  engine.Find("cam")->SetPosition({-99.5f, 0});
  const Engine::View v = engine.CameraView(16.0f / 9.0f);
  EXPECT_NEAR(v.center.x - 8 + 4, -99.5f, 1e-3);
  EXPECT_NEAR(v.center.x - 8, -103.5f, 1e-3);
}

// ------------------------------------------------------------------ the shipped levels

struct Shape {
  const char* name;
  float w, h;
};
constexpr Shape kShapes[] = {{"1280x720", 1280, 720}, {"1080x2340", 1080, 2340}};

// What the in-level interface shows at the window's edges while the survivor plays: the heads-up
// display's and the way-home canvas's controls, pictures and words. Not the panels that stop the
// game, nor what is meant to show by the survivor: the prompts to take or use what he stands at, the
// pop-up of what he picked up, the reload ring, the level's closing words.
bool IsHud(const GameObject& o) {
  static const char* const kNotAtTheEdges[] = {"PanelPausa", "PantallaMuerte",   "Mochila",   "PanelAjustes",
                                               "PanelDolorRojo", "BotonCoger", "BotonUsarLoot", "CantidadRecogida",
                                               "Recarga"};
  const GameObject* root = &o;
  for (const GameObject* p = &o; p; p = p->Parent()) {
    for (const char* n : kNotAtTheEdges)
      if (p->name == n) return false;
    if (p->name.rfind("PanelInformacionFinalFase", 0) == 0) return false;
    root = p;
  }
  return root->name == "CanvasGeneral" || root->name == "CanvasVueltaCasa" || root->name == "CanvasVolverACasa";
}

bool Shows(const GameObject& o) {
  if (!o.ActiveInHierarchy()) return false;
  if (o.Get<UiButton>()) return true;
  if (auto* i = o.Get<UiImage>()) return i->enabled() && i->color.a > 0;
  if (auto* t = o.Get<UiText>()) return t->enabled() && !t->text.empty();
  return false;
}

struct Walk {
  Engine engine{GameEngineDef()};
  const Shape& shape;
  float scale = 1;
  struct Piece {
    GameObject* o;
    UiRect::Box box;
  };
  std::vector<Piece> hud;
  struct Disc {
    float x, y, r;
  };
  std::vector<Disc> sticks;
  std::string failures;

  Walk(const std::string& scene, const Shape& s) : shape(s) {
    if (auto number = SceneNumber(scene)) engine.store().SetInt(keys::kFaseAJugar, *number);
    SetLogToStderr(false);
    std::string err;
    const bool loaded = engine.LoadSceneNow(scene, &err);
    SetLogToStderr(true);
    EXPECT_TRUE(loaded) << scene << ": " << err;
    engine.SetViewAspect(s.w / s.h);
    for (GameObject* o : engine.AllObjects())
      if (auto* c = o->Get<Canvas>()) scale = c->FitTo(s.w, s.h);
    for (GameObject* o : engine.AllObjects())
      if (auto* r = o->Get<UiRect>(); r && !r->stretch && IsHud(*o)) hud.push_back({o, r->WorldBox()});
    // The way home shows once the task is done: shown from the start here, to be walked past too.
    for (const Piece& q : hud)
      if (q.o->name.rfind("BotonVolver", 0) == 0)
        for (GameObject* p = q.o; p; p = p->Parent()) p->SetActive(true);
    StickLayout l = DefaultStickLayout(s.w, s.h);
    for (const OnScreenStickDef* d : {&l.move, &l.aim})
      sticks.push_back({d->base.x / scale, d->base.y / scale, d->radius * 1.15f / scale});
  }

  // The survivor's picture, in the canvas's reference pixels, against everything the interface shows.
  void Check(const std::string& where) {
    GameObject* p = engine.Find("Player");
    if (!p) return;
    const ScreenMapping m = MapView(engine.CameraView(shape.w / shape.h), {shape.w, shape.h});
    const PointF at = m.ToScreen(p->Position());
    const float x = at.x / scale, y = at.y / scale, r = 0.35f * m.pixelsPerUnit / scale;
    auto report = [&](const std::string& what) {
      if (failures.size() < 2000)
        failures += where + ": the survivor at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) +
                    ") is under " + what + "\n";
    };
    if (x - r < 0 || y - r < 0 || x + r > shape.w / scale || y + r > shape.h / scale) report("the window's edge");
    for (const Piece& q : hud) {
      if (!Shows(*q.o)) continue;
      const float cx = std::clamp(x, q.box.x, q.box.x + q.box.w), cy = std::clamp(y, q.box.y, q.box.y + q.box.h);
      if ((cx - x) * (cx - x) + (cy - y) * (cy - y) < r * r) report(q.o->name);
    }
    for (const Disc& d : sticks)
      if (std::hypot(d.x - x, d.y - y) < d.r + r) report("an on-screen stick");
  }

  // Walks from `from` with the stick along `dir`, facing that way, for `steps` physics steps.
  void WalkOut(Vec2 from, Vec2 dir, int steps, const std::string& where) {
    GameObject* p = engine.Find("Player");
    ASSERT_NE(p, nullptr);
    p->SetPosition(from);
    for (int i = 0; i < steps; ++i) {
      if (auto* j = p->Get<JoystickPlayer>()) j->graceLeft = 100;  // the zombies met on the way bite nothing
      engine.input().move = dir;
      engine.input().face = dir;
      engine.Frame(engine.fixedStep());
      Check(where);
    }
  }
};

TEST(CameraInLevels, TheSurvivorIsNeverDrawnUnderTheInterfaceOnAWalkToEveryEdge) {
  for (const char* scene : {"SampleScene", "Colegio_5", "Urbanizacion_4", "Carretera_3", "Supermercado_2", "Casa2"}) {
    for (const Shape& shape : kShapes) {
      Walk walk(scene, shape);
      std::optional<Engine::Bounds> b = walk.engine.SceneBounds();
      ASSERT_TRUE(b) << scene;
      const Vec2 mid = (b->min + b->max) * 0.5f;
      // From 6 units inside each edge and corner, out to it (walls may stop him sooner).
      for (int k = 0; k < 8; ++k) {
        const float a = k * 3.14159265f / 4;
        const Vec2 dir{std::round(std::cos(a)), std::round(std::sin(a))};
        const Vec2 edge{dir.x > 0 ? b->max.x - 0.6f : dir.x < 0 ? b->min.x + 0.6f : mid.x,
                        dir.y > 0 ? b->max.y - 0.6f : dir.y < 0 ? b->min.y + 0.6f : mid.y};
        const std::string where = std::string(scene) + ", " + shape.name + ", towards (" +
                                  std::to_string(int(dir.x)) + ", " + std::to_string(int(dir.y)) + ")";
        walk.WalkOut(edge - dir * 6, dir, 120, where);
      }
      EXPECT_TRUE(walk.failures.empty()) << walk.failures;
    }
  }
}

TEST_F(CameraTest, CameraClosesThirtyPercentOfTheGapPerStep) {
  Load(R"({"objects":[{"name":"player","position":[10,0]},
    {"name":"cam","depth":-10,"behaviours":[{"type":"ViewCamera"},{"type":"CameraFollow","follow":"player"}]}]})");
  Step();
  EXPECT_NEAR(engine.Find("player")->Position().x - engine.Find("cam")->Position().x, 7.0f, 1e-4);
  Step();
  EXPECT_NEAR(engine.Find("player")->Position().x - engine.Find("cam")->Position().x, 4.9f, 1e-4);
  EXPECT_FLOAT_EQ(engine.Find("cam")->Depth(), -10.0f);
  EXPECT_FLOAT_EQ(engine.Find("cam")->Rotation(), 0.0f);
}

}  // namespace
}  // namespace rf
