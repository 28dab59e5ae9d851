// The item details as the player sees them, through the shipped level, backpack and items: every bar
// of a weapon's details is drawn in its colour over its fraction, and the ammunition is named, in
// every language.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <set>
#include <string>

#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "i18n/i18n_link.h"
#include "i18n/multi_language_manager.h"
#include "items/inventory_equipo.h"
#include "platform/render/render_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/services/locale.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "support/temp_path.h"

namespace rf {
namespace {

const std::string kAssets = REFUGIO_ASSETS_DIR;
constexpr int kM16 = 1;  // damage 3.5, fire rate 0.09, magazine 30, reload 2.5, 5,56 mm

struct Picture {
  SDL_Surface* s = nullptr;
  ~Picture() {
    if (s) SDL_FreeSurface(s);
  }
  Rgba At(int x, int y) const {
    Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    Rgba c;
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
};

// The level with the M16's details open from the first backpack slot.
void OpenRifleDetails(Engine& engine, SettingsStore& store) {
  std::string err;
  store.SetInt(keys::kPartidaBorrada, 1);
  ASSERT_TRUE(engine.LoadSceneNow("SampleScene", &err)) << err;
  for (int i = 0; i < 3; ++i) engine.Frame(engine.fixedStep());
  ASSERT_NE(InventoryEquipo::sharedInstanceInv.get(), nullptr);
  InventoryEquipo::sharedInstanceInv->AddItem(kM16);
  ASSERT_TRUE(engine.Press("BotonMochila"));
  engine.Frame(engine.fixedStep());
  ASSERT_TRUE(engine.Press("slot0"));
  engine.Frame(engine.fixedStep());
}

TEST(DetailsBars, EveryBarOfAWeaponIsDrawnInItsColourOverItsFraction) {
  MultiLanguageManager::ResetForTests();
  auto store = SettingsStore::InMemory();
  EngineDef def = GameEngineDef();
  def.store = store.get();
  Engine engine(def);
  OpenRifleDetails(engine, *store);
  const std::string file = test::TempPath("details_bars.png");
  std::string err;
  ASSERT_TRUE(engine.GetSystem<RenderSystem>()->SaveScreenshot(file, 1280, 720, &err)) << err;
  Picture shot;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  shot.s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  const struct {
    const char* bar;
    float fill;
  } cases[] = {{"barraEspecificacionesAtaque", 3.5f / 17.0f},
               {"barraEspecificacionesCadencia", 1.0f - 0.09f},
               {"barraEspecificacionesBalasCargador", 0.3f},
               {"barraEspecificacionesRecarga", 0.75f}};
  for (const auto& c : cases) {
    GameObject* o = engine.FindIncludingInactive(c.bar);
    ASSERT_TRUE(o && o->ActiveInHierarchy()) << c.bar;
    const UiRect::Box b = o->Get<UiRect>()->WorldBox();
    const Color& tint = o->Get<UiImage>()->color;
    // The window of a laptop, 1280 x 720: two thirds of the reference pixels.
    const float k = 1280.0f / 1920.0f;
    const int y = int(k * (b.y + b.h / 2)), inside = int(k * (b.x + b.w * c.fill * 0.5f)),
              beyond = int(k * (b.x + b.w * (c.fill + 0.05f)));
    // The fill picture is a light grey with a little shading, so each channel drawn is most of the tint's.
    const Rgba in = shot.At(inside, y);
    for (const auto& [drawn, wanted] : {std::pair{in.r, tint.r}, std::pair{in.g, tint.g}, std::pair{in.b, tint.b}}) {
      EXPECT_GT(drawn, wanted * 255 * 0.7f) << c.bar;
      EXPECT_LT(drawn, wanted * 255 * 1.05f + 2) << c.bar;
    }
    const Rgba out = shot.At(beyond, y);
    EXPECT_LT(int(out.r) + out.g + out.b, 150) << c.bar << " is drawn beyond its fraction";
  }
}

TEST(DetailsBars, TheAmmunitionIsNamedInEveryLanguage) {
  MultiLanguageManager::SetCatalogueDirForTests(kAssets + "/i18n");
  for (int code : kLanguageCodes) {
    MultiLanguageManager::UpdateAllLanguages(code);
    std::set<std::string> names;
    for (int32_t kind : kAmmoKinds) {
      const std::string name = i18n::AmmoName(kind);
      EXPECT_NE(name, std::to_string(kind)) << LanguageTag(code) << " " << kind;
      names.insert(name);
    }
    EXPECT_EQ(names.size(), kAmmoKinds.size()) << LanguageTag(code) << ": two kinds share a name";
  }
  MultiLanguageManager::UpdateAllLanguages(kLangEnglish);
  EXPECT_EQ(i18n::AmmoName(25), "12-gauge shells");
  EXPECT_EQ(i18n::AmmoName(3), "3");  // not a kind: its number, never a blank
  // The weapon's panel in the shipped level names it.
  auto store = SettingsStore::InMemory();
  EngineDef def = GameEngineDef();
  def.store = store.get();
  Engine engine(def);
  MultiLanguageManager::SetLanguage(kLangEnglish);
  OpenRifleDetails(engine, *store);
  GameObject* ammo = engine.FindIncludingInactive("datoTipoMunicion");
  ASSERT_TRUE(ammo);
  EXPECT_EQ(ammo->Get<UiText>()->text, "5.56 mm");
  MultiLanguageManager::SetCatalogueDirForTests("");
  MultiLanguageManager::ResetForTests();
}

}  // namespace
}  // namespace rf
