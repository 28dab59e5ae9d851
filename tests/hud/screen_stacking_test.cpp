// Screens opened over others in the house, as a player opens them: the one opened last lies on top,
// in the picture and for the pointer. The pause menu that losing the window's focus opens over a
// station's offer (and the settings opened from it) cover that offer and take every click; the item
// details opened from the shop lie over the shop.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "hud/interaction_prompt.h"
#include "platform/physics/physics_components.h"
#include "platform/render/render_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"
#include "support/temp_path.h"

namespace rf {
namespace {

constexpr float kW = 1280, kH = 720;

struct Shot {
  SDL_Surface* s = nullptr;
  Shot() = default;
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  ~Shot() {
    if (s) SDL_FreeSurface(s);
  }
  Uint32 At(int x, int y) const { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x]; }
};

std::unique_ptr<Shot> TakeShot(Engine& engine, const std::string& name) {
  const std::string file = test::TempPath(name);
  std::string err;
  auto shot = std::make_unique<Shot>();
  if (!engine.GetSystem<RenderSystem>()->SaveScreenshot(file, int(kW), int(kH), &err)) {
    ADD_FAILURE() << err;
    return shot;
  }
  if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
    shot->s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  return shot;
}

// Pixels inside the middle of `r` (its frame's rounded corners left out) that differ between the two shots.
int DifferingPixels(const Shot& a, const Shot& b, const RectF& r) {
  int differ = 0;
  for (int y = int(r.y + r.h * 0.1f); y < int(r.y + r.h * 0.9f); ++y)
    for (int x = int(r.x + r.w * 0.1f); x < int(r.x + r.w * 0.9f); ++x)
      if (a.At(x, y) != b.At(x, y)) ++differ;
  return differ;
}

bool Inside(const GameObject& o, const GameObject& screen) {
  for (const GameObject* p = &o; p; p = p->Parent())
    if (p == &screen) return true;
  return false;
}

class HouseScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.reset();
    EngineDef def = GameEngineDef();
    def.store = store_.get();
    engine_ = std::make_unique<Engine>(def);
    store_->SetInt(keys::kTutorial, 1);
    SetLogToStderr(false);
    std::string err;
    const bool loaded = engine_->LoadSceneNow("Casa2", &err);
    for (int i = 0; i < 3; ++i) engine_->Frame(engine_->fixedStep());
    SetLogToStderr(true);
    ASSERT_TRUE(loaded) << err;
    ui_ = engine_->GetSystem<UiSystem>();
    ASSERT_NE(ui_, nullptr);
    ui_->SetScreenSize({kW, kH});
    // Standing at each station: its use button is up.
    for (GameObject* o : engine_->AllObjects())
      if (o->name.rfind("BotonUsar", 0) == 0) o->SetActive(true);
  }
  void Step() { engine_->Frame(engine_->fixedStep()); }
  // A shown control calling operation `op` that a click would reach; null when there is none.
  GameObject* ControlCalling(const char* op) {
    GameObject* found = nullptr;
    std::vector<std::string_view> ops;
    for (GameObject* o : engine_->AllObjects()) {
      const UiButton* b = o->Get<UiButton>();
      ops.clear();
      if (b && o->ActiveInHierarchy() && b->PressOperations(ops) && !ops.empty() && ops.front() == op &&
          ui_->ReachableByPointer(*o))
        found = o;
    }
    return found;
  }
  // Screen `topName` lies over `underName`: the top screen's panel `frameName` is drawn the same whether
  // or not the screen under it shows, every control of the top one takes a click and none of the
  // lower screen's that it covers does.
  void ExpectOver(const std::string& what, const char* topName, const char* frameName, const char* underName) {
    GameObject* topObj = engine_->FindIncludingInactive(topName);
    GameObject* frameObj = engine_->FindIncludingInactive(frameName);
    GameObject* underObj = engine_->FindIncludingInactive(underName);
    ASSERT_TRUE(topObj && frameObj && underObj) << what;
    GameObject &top = *topObj, &frame = *frameObj, &under = *underObj;
    ASSERT_TRUE(top.ActiveInHierarchy()) << what << ": " << top.name << " is not open";
    ASSERT_TRUE(under.ActiveInHierarchy()) << what << ": " << under.name << " closed";
    const std::optional<RectF> covered = ui_->RectOnScreen(top);
    ASSERT_TRUE(covered.has_value()) << what;
    for (GameObject* o : engine_->AllObjects()) {
      if (!o->Get<UiButton>() || !o->ActiveInHierarchy()) continue;
      const std::optional<PointF> at = ui_->CentreOnScreen(*o);
      if (Inside(*o, top)) {
        EXPECT_TRUE(ui_->ReachableByPointer(*o)) << what << ": " << o->name << " of " << top.name << " cannot be clicked";
      } else if (Inside(*o, under) && at && covered->Contains(*at)) {
        EXPECT_FALSE(ui_->ReachableByPointer(*o)) << what << ": " << o->name << " of " << under.name << " takes a click";
      }
    }
    const std::optional<RectF> r = ui_->RectOnScreen(frame);
    ASSERT_TRUE(r.has_value()) << what;
    std::unique_ptr<Shot> both = TakeShot(*engine_, "stacking_both.png");
    // A pop-up inside the screen it answers (the death screen's) keeps its screen's object: the rest
    // of that screen goes instead, its own picture and every child that does not hold the pop-up.
    std::vector<GameObject*> hidden;
    UiImage* picture = Inside(top, under) ? under.Get<UiImage>() : nullptr;
    if (!Inside(top, under)) {
      hidden.push_back(&under);
    } else {
      for (size_t i = 0; i < under.children().size(); ++i)
        if (GameObject* child = under.Child(i); child && child->activeSelf() && !Inside(top, *child)) hidden.push_back(child);
    }
    for (GameObject* o : hidden) o->SetActive(false);
    if (picture) picture->SetEnabled(false);
    std::unique_ptr<Shot> alone = TakeShot(*engine_, "stacking_alone.png");
    for (GameObject* o : hidden) o->SetActive(true);
    if (picture) picture->SetEnabled(true);
    ASSERT_TRUE(both->s && alone->s) << what;
    EXPECT_EQ(DifferingPixels(*both, *alone, *r), 0) << what << ": " << under.name << " shows through " << frame.name;
  }

  std::unique_ptr<SettingsStore> store_ = SettingsStore::InMemory();
  std::unique_ptr<Engine> engine_;
  UiSystem* ui_ = nullptr;
};

// The window loses the focus while a station offers its reward: the pause menu opens over the offer,
// and the settings opened from it too.
TEST_F(HouseScreens, ThePauseLiesOverEveryStationsOffer) {
  struct Case {
    const char* open;
    const char* offer;
  };
  const Case cases[] = {{"BotonUsarTele", "PanelVideosRewardTele"},
                        {"BotonUsarCama", "PantallaDormirCamaVideo"},
                        {"BotonUsarMesa", "PanelVideoObjetoMesa"},
                        {"BotonUsarTienda", "TiendaCasa"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    SetUp();
    ASSERT_TRUE(engine_->Press(c.open));
    Step();
    engine_->input().focusLost = true;
    Step();
    engine_->input().focusLost = false;
    Step();
    ExpectOver(std::string(c.offer) + " then the pause", "PanelPausa", "MarcoPausa", c.offer);
    ASSERT_TRUE(engine_->Press("BotonAjustesPausa"));
    Step();
    ExpectOver(std::string(c.offer) + " then the settings", "PanelAjustes", "MarcoAjustes", c.offer);
  }
}

// What the shop opens over itself: an article's details (a weapon's, a medicine's) and the pop-up of
// a purchase without the money for it.
TEST_F(HouseScreens, WhatTheShopOpensLiesOverIt) {
  struct Case {
    const char* page;
    const char* op;      // the article's control that opens it
    const char* opened;
  };
  const Case cases[] = {{"botonTiendaArma", "MostrarEspecificacionesTienda", "especificacionesArma"},
                        {"botonTiendaMedicinas", "MostrarEspecificacionesTienda", "especificacionesCuracion"},
                        {"botonTiendaArma", "ComprarObjetoTienda", "dineroInsuficienteTienda"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + c.op);
    SetUp();
    ASSERT_TRUE(engine_->Press("BotonUsarTienda"));
    Step();
    ASSERT_TRUE(engine_->Press(c.page));
    Step();
    GameObject* control = ControlCalling(c.op);
    ASSERT_NE(control, nullptr) << "no such control on the page";
    ASSERT_TRUE(engine_->PressObject(*control));
    Step();
    ExpectOver(std::string(c.opened) + " over the shop", c.opened, c.opened, "panelTiendaCasa");
  }
}

// A purchase without the money for it: the pop-up that says so lies over the screen it answers (the
// chest's purchase, the death screen's paid revival).
TEST_F(HouseScreens, ThePopUpOfAPurchaseWithoutTheMoneyLiesOverItsScreen) {
  struct Case {
    const char* screen;  // shown as the game shows it (walking up to the chest, dying)
    const char* op;
    const char* popup;
  };
  const Case cases[] = {{"PanelComprarCofre", "ComprarCofre", "CofreDineroInsuficiente"},
                        {"PantallaMuerte", "PagarPorRevivir", "PanelDineroInsuficiente"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    SetUp();
    GameObject* screen = engine_->FindIncludingInactive(c.screen);
    ASSERT_NE(screen, nullptr) << c.screen;
    screen->SetActive(true);
    Step();
    GameObject* control = ControlCalling(c.op);
    ASSERT_NE(control, nullptr) << c.op;
    ASSERT_TRUE(engine_->PressObject(*control));
    Step();
    ExpectOver(std::string(c.popup) + " over " + c.screen, c.popup, c.popup, c.screen);
  }
}

// Where two stations' areas overlap (the television's and the bed's), the survivor can stand in both
// and their use buttons show together: each must stay clickable beside the other, wide and upright.
TEST_F(HouseScreens, UseButtonsThatShowTogetherLieApart) {
  struct Station {
    GameObject* button;
    Vec2 lo, hi;  // its trigger area in the world
  };
  std::vector<Station> stations;
  for (GameObject* o : engine_->AllObjects()) {
    const InteractionPrompt* prompt = o->Get<InteractionPrompt>();
    GameObject* anchor = prompt ? prompt->anchor.get() : nullptr;
    const BoxCollider* area = anchor ? anchor->Get<BoxCollider>() : nullptr;
    if (!area || !area->isTrigger) continue;
    const Vec2 c = anchor->Position() + area->offset;
    stations.push_back({o, c - area->size * 0.5f, c + area->size * 0.5f});
  }
  int together = 0;
  for (PointF shape : {PointF{1280, 720}, PointF{1080, 2340}}) {
    ui_->SetScreenSize(shape);
    for (size_t i = 0; i < stations.size(); ++i)
      for (size_t j = i + 1; j < stations.size(); ++j) {
        const Station &s = stations[i], &t = stations[j];
        if (s.lo.x >= t.hi.x || t.lo.x >= s.hi.x || s.lo.y >= t.hi.y || t.lo.y >= s.hi.y) continue;
        ++together;
        const std::optional<RectF> a = ui_->RectOnScreen(*s.button), b = ui_->RectOnScreen(*t.button);
        ASSERT_TRUE(a && b);
        const bool meet = a->x < b->x + b->w && b->x < a->x + a->w && a->y < b->y + b->h && b->y < a->y + a->h;
        EXPECT_FALSE(meet) << s.button->name << " and " << t.button->name << " overlap at " << shape.x << "x" << shape.y;
      }
  }
  EXPECT_GT(together, 0) << "no two stations' areas overlap: the television's and the bed's did";
}

}  // namespace
}  // namespace rf
