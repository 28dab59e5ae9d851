// Small things a player sees on the shipped screens: the pause button clear of the heart when the
// phone is held upright, no unlabelled equipment slot, zombie health bars that stay level, a pistols
// page of pistols, a world map whose level buttons show their places and whose fog hides the names
// behind it, and a caption without a portrait centred on its backdrop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/engine_names.h"
#include "core/game_database.h"
#include "core/settings_keys.h"
#include "enemies/zombie1_movement.h"
#include "items/inventory_equipo.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"

namespace rf {
namespace {

// Each test loads a shipped scene into a real Engine, acts on it by name as a player would, and
// reads the resulting objects back. Level does the shared set-up: it fills the settings store,
// loads the scene and lets it run for 0.3 seconds before a test looks at anything. The layout
// tests then measure interface objects through BoxIn, which fits their canvases to a chosen window
// first. The world map test builds an Engine of its own for each pair of settings, so no progress
// carries over from one case to the next.
struct Level {
  Engine engine{GameEngineDef()};
  explicit Level(const char* scene, void (*prepare)(SettingsStore&) = nullptr) {
    // The settings go in before the load, so the scene already finds them when it starts.
    if (prepare) prepare(engine.store());
    std::string err;
    EXPECT_TRUE(engine.LoadSceneNow(scene, &err)) << scene << ": " << err;
    engine.RunSeconds(0.3f);
  }
  // Hidden objects are found too, so a test can name a panel or button before anything has shown
  // it.
  GameObject& Obj(const char* name) {
    GameObject* o = engine.FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
};

// Fits each canvas from the object up to its root to the window, then measures. The fit stays on
// the canvases afterwards, so two boxes can be compared only when both were taken at the same
// size.
UiRect::Box BoxIn(GameObject& o, float w, float h) {
  for (GameObject* p = &o; p; p = p->Parent())
    if (auto* c = p->Get<Canvas>()) c->FitTo(w, h);
  return o.Get<UiRect>()->WorldBox();
}

// Strict comparisons let boxes touch: spans 0 to 10 and 10 to 20 give 10 > 10, which is false, so
// they do not overlap.
bool Overlap(const UiRect::Box& a, const UiRect::Box& b) {
  return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) && std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

TEST(ScreenDetails, ThePauseButtonLeavesTheHeartAndHealthClearInEveryShape) {
  Level road("Carretera_3");
  for (auto [w, h] : {std::pair{1280.0f, 720.0f}, std::pair{1080.0f, 2340.0f}, std::pair{2340.0f, 1080.0f}}) {
    const UiRect::Box pause = BoxIn(road.Obj("BotonPausa"), w, h);
    for (const char* n : {"IconoVida", "TextoVida"})
      EXPECT_FALSE(Overlap(pause, BoxIn(road.Obj(n), w, h))) << n << " under the pause button at " << w << "x" << h;
  }
}

TEST(ScreenDetails, TheEquipmentShowsNoUnlabelledSlotUntilItHoldsSomething) {
  Level road("Carretera_3");
  ASSERT_TRUE(road.engine.Press("BotonMochila"));
  road.engine.Frame(road.engine.fixedStep());
  // The pointer is kept because the same slot object is checked again after the backpack is closed
  // and reopened.
  GameObject* spare = InventoryEquipo::sharedInstanceInv->FindSlot(slots::kSpare1)
                          ? &InventoryEquipo::sharedInstanceInv->FindSlot(slots::kSpare1)->object()
                          : nullptr;
  ASSERT_NE(spare, nullptr);
  EXPECT_FALSE(spare->ActiveInHierarchy()) << "a fifth gear slot before any crate";
  for (int s : {slots::kHelmet, slots::kVest, slots::kGloves, slots::kBoots, slots::kMedicine, slots::kWeapon})
    EXPECT_TRUE(InventoryEquipo::sharedInstanceInv->FindSlot(s)->object().ActiveInHierarchy()) << s;
  // An item an older version left there stays within reach.
  ASSERT_TRUE(road.engine.Press("botonCerrarMochila"));
  ASSERT_TRUE(inventory::AddItem(1));
  // Swap moves what place 0 holds, so this step counts on AddItem having filled that place.
  ASSERT_TRUE(inventory::Swap(0, slots::kSpare1));
  ASSERT_TRUE(road.engine.Press("BotonMochila"));
  EXPECT_TRUE(spare->ActiveInHierarchy());
}

TEST(ScreenDetails, AZombiesHealthBarStaysLevelAboveItWhileItTurns) {
  Level road("Carretera_3");
  auto zombies = road.engine.FindAllWithTag("Enemy");
  ASSERT_FALSE(zombies.empty());
  GameObject& z = *zombies.front();
  z.Get<Zombie1Movement>()->RecibirDamageBomba(4.0f);  // under 10: the bar shows
  for (float turn : {0.0f, 90.0f, 200.0f, -45.0f}) {
    z.SetRotation(turn);
    // The frame after the turn gives the bar its chance to be set level again before it is
    // measured.
    road.engine.Frame(road.engine.fixedStep());
    GameObject* frame = nullptr;
    for (size_t i = 0; i < z.children().size(); ++i)
      if (z.Child(i)->name == "BarraVida") frame = z.Child(i);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->ActiveInHierarchy());
    // The remainder lies between -180 and 180, so a bar at 359.995 degrees counts as -0.005 and
    // passes, where a plain comparison with 0 would fail.
    EXPECT_NEAR(std::remainder(frame->Rotation(), 360.0f), 0.0f, 0.01f) << "turned " << turn;
    EXPECT_NEAR(frame->Position().x, z.Position().x, 1e-3f) << "turned " << turn;
    // The bar is a child of the zombie, so an offset that simply followed a 90 degree turn would
    // put it at the zombie's side instead of 0.7 above.
    EXPECT_NEAR(frame->Position().y, z.Position().y + 0.7f, 1e-3f) << "turned " << turn;
  }
}

TEST(ScreenDetails, ThePistolsPageSellsPistolsOnly) {
  Level house("Casa2", [](SettingsStore& s) { s.SetInt(keys::kFaseAJugar, 1); });
  // As a player opens it: the counter's use button, then the weapons.
  house.Obj("BotonUsarTienda").SetActive(true);
  ASSERT_TRUE(house.engine.Press("BotonUsarTienda"));
  ASSERT_TRUE(house.engine.Press("botonTiendaArma"));
  house.engine.Frame(house.engine.fixedStep());
  GameObject& page = house.Obj("panelTiendaArmas");
  ASSERT_TRUE(page.ActiveInHierarchy());
  int sold = 0;
  for (size_t i = 0; i < page.children().size(); ++i) {
    GameObject* cell = page.Child(i);
    GameObject* buy = cell ? cell->FindChild("Comprar") : nullptr;
    // Children without a buy button and cells that are themselves switched off offer nothing for
    // sale, so they are not judged or counted.
    if (!buy || !cell->activeSelf()) continue;
    // The item on sale is known only from the argument of the button's first click action, so that
    // action must stay first.
    const std::optional<int> id = buy->Get<UiButton>()->onClick().at(0).arg;
    ASSERT_TRUE(id);
    const Item* item = GameDatabase().FindItemInDatabase(*id);
    ASSERT_NE(item, nullptr) << "item " << *id << " of " << cell->name;
    EXPECT_TRUE(item->typeWeapon && item->shortGun) << item->name << " on the pistols page";
    ++sold;
  }
  // Without a minimum, an empty page would pass the loop above.
  EXPECT_GE(sold, 2);
}

TEST(ScreenDetails, TheWorldMapShowsEachPlaceAndNoNameThroughItsFog) {
  struct Case {
    int fase1, fase2;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{1, 1}, Case{1, 2}}) {
    Engine engine{GameEngineDef()};
    engine.store().SetInt(keys::FaseKey(1), c.fase1);
    engine.store().SetInt(keys::FaseKey(2), c.fase2);
    std::string err;
    ASSERT_TRUE(engine.LoadSceneNow("Mapa General", &err)) << err;
    engine.Frame(engine.fixedStep());
    SCOPED_TRACE("Fase1 " + std::to_string(c.fase1) + ", Fase2 " + std::to_string(c.fase2));
    for (int n = 1; n <= 5; ++n) {
      GameObject* button = engine.FindIncludingInactive("BotonFase" + std::to_string(n));
      ASSERT_NE(button, nullptr) << n;
      GameObject* icon = button->FindChild("Icono");
      ASSERT_NE(icon, nullptr) << "level button " << n << " is a blank square";
      EXPECT_FALSE(icon->Get<UiImage>()->sprite.empty()) << n;
    }
    for (int n = 2; n <= 6; ++n) {
      GameObject* fog = engine.FindIncludingInactive("fase" + std::to_string(n) + "MapaNiebla");
      GameObject* name = engine.FindIncludingInactive("textoFase" + std::to_string(n));
      ASSERT_TRUE(fog && name) << n;
      // The rule runs one way: a name must be hidden under its fog, but nothing is asked of it
      // once the fog is gone.
      if (fog->ActiveInHierarchy()) {
        EXPECT_FALSE(name->ActiveInHierarchy()) << "level " << n << "'s name reads through its fog";
      }
    }
  }
}

TEST(ScreenDetails, ACaptionWithoutAPortraitIsCentredOnItsBackdrop) {
  Level house("Casa2", [](SettingsStore& s) {
    s.SetInt(keys::kFaseAJugar, 1);
    s.SetInt(keys::kSecuencia, 0);  // the first visit: the survivor's own thoughts, no one on the radio
  });
  GameObject& backdrop = house.Obj("Fondo");
  int seen = 0;
  // Captions come and go with time, so the scene is sampled after every fixed step.
  for (int step = 0; step < 900; ++step) {
    house.engine.Frame(house.engine.fixedStep());
    const bool portrait = house.Obj("ImagenWalkie").ActiveInHierarchy() || house.Obj("CaraPersonaje").ActiveInHierarchy();
    for (int line = 1; line <= 14; ++line) {
      GameObject* text = house.engine.Find("TextoCasa" + std::to_string(line));
      if (!text || portrait) continue;
      const UiRect::Box t = BoxIn(*text, 1920, 1080), b = BoxIn(backdrop, 1920, 1080);
      // Centres are compared, not edges: a text at 800 with width 320 and a backdrop at 460 with
      // width 1000 both centre on 960.
      EXPECT_NEAR(t.x + t.w / 2, b.x + b.w / 2, 2.0f) << "line " << line;
      ++seen;
    }
  }
  // The count is of checks, not of different captions; it fails the test if the loop never had a
  // line to measure.
  EXPECT_GT(seen, 0) << "no caption without a portrait was shown";
}

}  // namespace
}  // namespace rf
