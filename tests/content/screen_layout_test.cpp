// Where the shipped screens put their controls and words, in a wide window and in a phone held
// upright: every control and label lies inside the window, and nothing shown while the survivor
// walks and shoots lies under the on-screen sticks (the thumbs cover it, and the sticks are drawn
// over it). Panels that pause the game hide the sticks, so they may use the whole window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "core/scene_table.h"
#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace rf {
namespace {

namespace fs = std::filesystem;
const std::string kAssets = REFUGIO_ASSETS_DIR;

struct Shape {
  const char* name;
  float w, h;
};
constexpr Shape kShapes[] = {{"1280x720", 1280, 720}, {"1920x1080", 1920, 1080}, {"1080x2340", 1080, 2340}};

std::vector<std::string> SceneNames() {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(kAssets + "/scenes"))
    if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string PathOf(const GameObject& o) {
  std::string p = o.name;
  for (GameObject* q = o.Parent(); q; q = q->Parent()) p = q->name + "/" + p;
  return p;
}

// Panels shown with the game paused (the pause menu, the death screen, the backpack, the shop, the
// chest and loot views, the house stations' offers, the map border's question): the sticks are not
// drawn while they show.
bool InPausingPanel(const GameObject& o) {
  static const std::set<std::string> kPausing = {
      "PanelPausa",  "PantallaMuerte",        "Mochila",        "PanelAjustes",           "TiendaCasa",
      "PanelMapaPreguntar", "PanelVideosRewardTele", "PanelRecompensaTele", "PanelVideoObjetoMesa",
      "PantallaBonificadoMesaObjetoVideo", "PanelRecompensaMesaObjeto", "PantallaDormirCamaVideo",
      "PantallaBonificadoCamaVideo", "PanelRecompensaCama", "PanelComprarCofre", "CofreDineroInsuficiente",
      "CanvasAnuncios", "PantallaContinuara", "PanelVueltaCasa"};
  for (const GameObject* p = &o; p; p = p->Parent())
    if (kPausing.count(p->name)) return true;
  return false;
}

Canvas* RootCanvasOf(const GameObject& o) {
  Canvas* found = nullptr;
  for (GameObject* p = o.Parent(); p; p = p->Parent())
    if (auto* c = p->Get<Canvas>()) found = c;
  return found;
}

bool Shows(const GameObject& o) {
  if (o.Get<UiButton>()) return true;
  if (auto* i = o.Get<UiImage>()) return i->enabled();
  if (auto* t = o.Get<UiText>()) return t->enabled();
  return false;
}

// A scene the survivor plays in shows the on-screen sticks.
bool HasSticks(const std::vector<GameObject*>& all) {
  return std::any_of(all.begin(), all.end(), [](GameObject* o) { return o->name == "StickMovimiento"; });
}

struct Disc {
  float x, y, r;
};

// The sticks at rest, in the canvas's reference pixels, a little larger for the thumb on them.
std::vector<Disc> StickDiscs(const Shape& s) {
  StickLayout l = DefaultStickLayout(s.w, s.h);
  float scale = std::min(s.w / 1920.0f, s.h / 1080.0f);
  std::vector<Disc> out;
  for (const OnScreenStickDef* d : {&l.move, &l.aim})
    out.push_back({d->base.x / scale, d->base.y / scale, d->radius * 1.15f / scale});
  return out;
}

bool Meets(const UiRect::Box& b, const Disc& d) {
  float cx = std::clamp(d.x, b.x, b.x + b.w), cy = std::clamp(d.y, b.y, b.y + b.h);
  return (cx - d.x) * (cx - d.x) + (cy - d.y) * (cy - d.y) < d.r * d.r;
}

TEST(ScreenLayout, ControlsAndWordsLieInsideTheWindowAndClearOfTheSticks) {
  for (const std::string& scene : SceneNames()) {
    Engine engine{GameEngineDef()};
    SetLogToStderr(false);
    std::string err;
    if (auto number = SceneNumber(scene)) engine.store().SetInt(keys::kFaseAJugar, *number);
    bool loaded = engine.LoadSceneNow(scene, &err);
    SetLogToStderr(true);
    ASSERT_TRUE(loaded) << scene << ": " << err;
    std::vector<GameObject*> all = engine.AllObjects();
    bool sticks = HasSticks(all);
    for (const Shape& shape : kShapes) {
      for (GameObject* o : all)
        if (auto* c = o->Get<Canvas>()) c->FitTo(shape.w, shape.h);
      std::vector<Disc> discs = StickDiscs(shape);
      struct Shown {
        GameObject* o;
        Canvas* canvas;
        UiRect::Box box;
      };
      std::vector<Shown> duringPlay;
      for (GameObject* o : all) {
        auto* rect = o->Get<UiRect>();
        Canvas* canvas = RootCanvasOf(*o);
        if (!rect || rect->stretch || !canvas || !Shows(*o)) continue;
        UiRect::Box b = rect->WorldBox();
        Vec2 size = canvas->Size();
        const std::string where = "scene " + scene + ", " + shape.name + ": " + PathOf(*o);
        const float slack = 2.0f;
        EXPECT_TRUE(b.x >= -slack && b.y >= -slack && b.x + b.w <= size.x + slack && b.y + b.h <= size.y + slack)
            << where << " at (" << b.x << ", " << b.y << ") size " << b.w << "x" << b.h << " leaves the " << size.x
            << "x" << size.y << " window";
        // Words stay inside the panel they are written on.
        if (o->Get<UiText>()) {
          for (GameObject* p = o->Parent(); p; p = p->Parent()) {
            auto* panelRect = p->Get<UiRect>();
            if (!panelRect || !p->Get<UiImage>()) continue;
            UiRect::Box q = panelRect->WorldBox();
            const float give = 8.0f;  // a count may hang a few pixels over its small picture
            EXPECT_TRUE(b.x >= q.x - give && b.y >= q.y - give && b.x + b.w <= q.x + q.w + give &&
                        b.y + b.h <= q.y + q.h + give)
                << where << " at (" << b.x << ", " << b.y << ") size " << b.w << "x" << b.h << " leaves its panel "
                << PathOf(*p) << " at (" << q.x << ", " << q.y << ") size " << q.w << "x" << q.h;
            break;
          }
        }
        if (!sticks || InPausingPanel(*o)) continue;
        for (const Disc& d : discs)
          EXPECT_FALSE(Meets(b, d)) << where << " at (" << b.x << ", " << b.y << ") size " << b.w << "x" << b.h
                                    << " lies under the stick at (" << d.x << ", " << d.y << ")";
        // The first level's opening lines cover the whole window and hide the interface while they play.
        bool opening = false;
        for (const GameObject* p = o; p && !opening; p = p->Parent()) opening = p->name == "PanelTextoInicio";
        if (!opening) duringPlay.push_back({o, canvas, b});
      }
      // A control or a line of words of the running game never sits on another canvas's: one of
      // them would hide the other, and a tap meant for the words would work the control.
      for (const Shown& control : duringPlay) {
        if (!control.o->Get<UiButton>() && !control.o->Get<UiText>()) continue;
        for (const Shown& other : duringPlay) {
          if (other.canvas == control.canvas) continue;
          // The stations' use buttons share one place: each shows only while the survivor stands
          // at its station.
          auto usesStation = [](const GameObject& o) {
            for (const GameObject* p = &o; p; p = p->Parent())
              if (p->name.rfind("BotonUsar", 0) == 0) return true;
            return false;
          };
          if (usesStation(*control.o) && usesStation(*other.o)) continue;
          const UiRect::Box& a = control.box;
          const UiRect::Box& b = other.box;
          float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
          float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
          EXPECT_FALSE(w > 2 && h > 2) << "scene " << scene << ", " << shape.name << ": " << PathOf(*control.o)
                                       << " overlaps " << PathOf(*other.o);
        }
      }
    }
  }
}

// A panel that stops the game (the pause menu, the backpack, the death screen, a station's offer)
// is drawn over whatever shows while the game runs (captions, the task line, the way-home button),
// so no caption covers its buttons and no control of the running game can be clicked through it.
TEST(ScreenLayout, PanelsThatPauseTheGameAreDrawnOverEverythingElse) {
  for (const std::string& scene : SceneNames()) {
    Engine engine{GameEngineDef()};
    SetLogToStderr(false);
    std::string err;
    if (auto number = SceneNumber(scene)) engine.store().SetInt(keys::kFaseAJugar, *number);
    bool loaded = engine.LoadSceneNow(scene, &err);
    SetLogToStderr(true);
    ASSERT_TRUE(loaded) << scene << ": " << err;
    std::vector<GameObject*> all = engine.AllObjects();
    if (!HasSticks(all)) continue;  // the start menu and the world map: nothing runs under their panels
    std::set<const GameObject*> pausing;  // root canvases holding a pausing panel
    for (GameObject* o : all)
      if (InPausingPanel(*o)) {
        Canvas* c = RootCanvasOf(*o);
        if (!c) c = o->Get<Canvas>();
        if (c) pausing.insert(&c->object());
      }
    for (GameObject* low : all) {
      auto* play = low->Get<Canvas>();
      if (!play || RootCanvasOf(*low) || pausing.count(low)) continue;
      for (const GameObject* high : pausing)
        EXPECT_GT(high->Get<Canvas>()->sortOrder, play->sortOrder)
            << "scene " << scene << ": " << PathOf(*low) << " (sortOrder " << play->sortOrder << ") is drawn over "
            << PathOf(*high) << " (sortOrder " << high->Get<Canvas>()->sortOrder << "), which pauses the game";
    }
  }
}

// While a screen that stops the game shows, its own controls are all reachable and nothing outside
// it is: the pause button over the death screen, or the way-home button over the pause menu, would
// let the player act in a game that is over or stopped.
TEST(ScreenLayout, AScreenThatStopsTheGameTakesEveryPointer) {
  struct Case {
    const char* scene;
    const char* open;   // pressed to show it; empty: the screen is shown directly
    const char* screen;
  };
  const Case cases[] = {
      {"Carretera_3", "", "PantallaMuerte"}, {"Casa2", "", "PantallaMuerte"},
      {"Carretera_3", "BotonPausa", "PanelPausa"}, {"Supermercado_2", "BotonPausa", "PanelPausa"},
      {"Carretera_3", "BotonMochila", "Mochila"}, {"Casa2", "BotonMochila", "Mochila"},
      // The house's stations: Tab must not open the backpack behind their offers.
      {"Casa2", "BotonUsarTele", "PanelVideosRewardTele"}, {"Casa2", "BotonUsarCama", "PantallaDormirCamaVideo"},
      {"Casa2", "BotonUsarMesa", "PanelVideoObjetoMesa"},
  };
  for (const Case& c : cases) {
    for (const Shape& shape : kShapes) {
      Engine engine{GameEngineDef()};
      SetLogToStderr(false);
      std::string err;
      if (auto number = SceneNumber(c.scene)) engine.store().SetInt(keys::kFaseAJugar, *number);
      engine.store().SetInt(keys::kTutorial, 1);
      bool loaded = engine.LoadSceneNow(c.scene, &err);
      for (int i = 0; i < 3; ++i) engine.Frame(engine.fixedStep());
      auto* ui = engine.GetSystem<UiSystem>();
      ASSERT_TRUE(loaded && ui) << c.scene << ": " << err;
      ui->SetScreenSize({shape.w, shape.h});
      // Whatever the level shows by the way (the way-home button, a station's use button) is up.
      for (GameObject* o : engine.AllObjects())
        if (o->name.rfind("BotonVolver", 0) == 0 || o->name.rfind("BotonUsar", 0) == 0) o->SetActive(true);
      GameObject* screen = engine.FindIncludingInactive(c.screen);
      ASSERT_NE(screen, nullptr) << c.scene << ": " << c.screen;
      if (*c.open) {
        ASSERT_TRUE(engine.Press(c.open)) << c.scene << ": " << c.open;
      } else {
        screen->SetActive(true);
      }
      engine.Frame(engine.fixedStep());
      SetLogToStderr(true);
      ASSERT_TRUE(screen->ActiveInHierarchy()) << c.scene << ": " << c.screen;
      const std::string where = std::string(c.scene) + ", " + shape.name + ", " + c.screen + " open: ";
      for (GameObject* o : engine.AllObjects()) {
        if (!o->Get<UiButton>() || !o->ActiveInHierarchy() || o->name == "AdvertClose" || o->name == "AdvertSkip") continue;
        bool inside = false;
        for (const GameObject* p = o; p && !inside; p = p->Parent()) inside = p == screen;
        if (inside)
          EXPECT_TRUE(ui->ReachableByPointer(*o)) << where << PathOf(*o) << " cannot be reached";
        else
          EXPECT_FALSE(ui->ReachableByPointer(*o)) << where << PathOf(*o) << " can still be pressed";
      }
    }
  }
}

}  // namespace
}  // namespace rf
