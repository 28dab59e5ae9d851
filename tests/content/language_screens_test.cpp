// Every language on screen. Each label of the shipped scenes and templates, in each of the nine
// languages: every character has a glyph in the font that draws it (no empty boxes) and the text
// fits its box at a readable size. And the screens a player sees first, rendered per language:
// the start menu, the language panel, the first level with the backpack open, an item's details
// and a story caption. They differ between languages; set REFUGIO_SCREENS=<folder> to keep them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/settings_keys.h"
#include "core/engine_names.h"
#include "i18n/multi_language_manager.h"
#include "items/inventory_equipo.h"
#include "platform/content/repeat_entries.h"
#include "platform/render/render_system.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/services/locale.h"
#include "platform/store/settings_store.h"

namespace rf {
namespace {

namespace fs = std::filesystem;
const std::string kAssets = REFUGIO_ASSETS_DIR;

struct LabelBox {
  std::string where, id, context;
  float w = 0, h = 0, fontSize = 36;
};

// Labels with the box they are laid out in: their UiRect's size, or the nearest sized parent's when
// the rect stretches.
void Collect(const nlohmann::json& j, const std::string& file, const std::string& path, float pw, float ph,
             std::vector<LabelBox>& out) {
  if (j.is_array()) {
    for (const auto& v : j) Collect(v, file, path, pw, ph, out);
    return;
  }
  if (!j.is_object()) return;
  std::string here = path;
  if (j.contains("name") && j["name"].is_string()) here += "/" + j["name"].get<std::string>();
  float w = pw, h = ph;
  const nlohmann::json* label = nullptr;
  if (j.contains("behaviours") && j["behaviours"].is_array()) {
    for (const auto& b : j["behaviours"]) {
      std::string type = b.value("type", "");
      if (type == "UiRect" && !b.value("stretch", false) && b.contains("size") && b["size"].is_array() &&
          b["size"].size() == 2) {
        w = b["size"][0].get<float>();
        h = b["size"][1].get<float>();
      }
      if (type == "MultiLanguageText") label = &b;
    }
  }
  if (label) {
    std::string id = label->value("msgid", label->value("text", std::string()));
    if (!id.empty() && w > 0 && h > 0)
      out.push_back({file + ": " + here.substr(1), id, label->value("context", ""), w, h, label->value("fontSize", 36.0f)});
  }
  for (auto& [k, v] : j.items())
    if (k != "behaviours") Collect(v, file, here, w, h, out);
}

std::vector<LabelBox> ShippedLabels() {
  std::vector<LabelBox> out;
  for (const char* dir : {"scenes", "templates"}) {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(kAssets + "/" + dir))
      if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      std::ifstream in(f);
      nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
      std::string err;
      if (!doc.is_discarded() && !rf::ExpandRepeatsInDocument(doc, &err)) ADD_FAILURE() << f << ": " << err;
      if (!doc.is_discarded()) Collect(doc, std::string(dir) + "/" + f.filename().string(), "", 0, 0, out);
    }
  }
  return out;
}

std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

TEST(LanguageScreens, EveryLabelHasItsGlyphsAndFitsItsBoxInEveryLanguage) {
  TextRenderer text(TextRendererDef{.log = [](std::string_view) {}});
  ASSERT_TRUE(text.AllFontsFound()) << "install fonts-dejavu-core, fonts-wqy-microhei and fonts-noto-cjk";
  std::vector<LabelBox> labels = ShippedLabels();
  ASSERT_GT(labels.size(), 20u);
  MultiLanguageManager::SetCatalogueDirForTests(kAssets + "/i18n");
  for (int code : kLanguageCodes) {
    const std::string po = "assets/i18n/" + std::string(LanguageTag(code)) + ".po";
    SetTextLanguage(LanguageTag(code));  // Han characters in the forms of the language shown
    for (const LabelBox& l : labels) {
      const std::string* s = MultiLanguageManager::Lookup(code, l.id, l.context);
      if (!s) continue;  // the catalogue test reports it
      std::u32string missing = text.MissingGlyphs(*s);
      std::string chars;
      for (char32_t c : missing) chars += Utf8(c) + " ";
      EXPECT_TRUE(missing.empty()) << po << ": \"" << *s << "\" (" << l.where << ") has characters no font draws: " << chars;
      TextStyle style{.sizePx = std::max(1, int(l.fontSize)), .align = HAlign::Center, .valign = VAlign::Middle};
      TextLayout fit = text.LayoutToFit(*s, style, l.w, l.h);
      EXPECT_TRUE(fit.width <= l.w && fit.height <= l.h && !fit.splitWord)
          << po << ": \"" << *s << "\" does not fit its " << l.w << "x" << l.h << " box at any size (" << l.where << ")";
      // Shrinking is for a longer language, not a box far too small: below half its size a text is
      // hard to read on a phone.
      EXPECT_GE(fit.style.sizePx * 2, style.sizePx)
          << po << ": \"" << *s << "\" only fits its " << l.w << "x" << l.h << " box at " << fit.style.sizePx << " px of "
          << style.sizePx << " (" << l.where << "): shorten it or give the label a larger box";
    }
  }
  SetTextLanguage("");
  MultiLanguageManager::SetCatalogueDirForTests("");
}

// The ink of a rendered text: the sum of its alpha.
uint64_t Ink(const TextLayout& l) {
  SDL_Surface* s = l.image.Empty() ? nullptr : l.image.Image()->Surface();
  if (!s) return 0;
  uint64_t sum = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) sum += row[x] >> 24;
  }
  return sum;
}

// No letter loses a part at any edge of its line: each line drawn alone holds exactly the ink it
// holds in its block (a line cut by the block's edge, or drawn over by the next line, has less).
// Every label of every language, at the sizes the game draws it: a 1280x720 window, a phone held
// upright (1080x2340) and the reference 1920x1080; the texts the code fills in (item names and
// descriptions in every plural form, messages) at a detail panel's size.
TEST(LanguageScreens, NoTextLosesInkAtAnyEdgeInEveryLanguage) {
  TextRenderer text(TextRendererDef{.cacheCapacity = 64, .log = [](std::string_view) {}});
  ASSERT_TRUE(text.AllFontsFound()) << "install fonts-dejavu-core, fonts-wqy-microhei and fonts-noto-cjk";
  MultiLanguageManager::SetCatalogueDirForTests(kAssets + "/i18n");
  const float kScales[] = {1280.0f / 1920.0f, 1080.0f / 1920.0f, 1.0f};
  auto check = [&](const std::string& po, const std::string& where, const std::string& s, float size, float w, float h) {
    TextStyle style{.sizePx = std::max(1, int(std::lround(size))), .align = HAlign::Center, .valign = VAlign::Middle};
    TextLayout block = text.LayoutToFit(s, style, w, h);
    uint64_t alone = 0;
    for (const std::string& line : block.lines) {
      TextStyle one = block.style;
      one.wrap = false;
      one.direction = block.rightToLeft ? TextDirection::RightToLeft : TextDirection::LeftToRight;
      alone += Ink(text.Layout(line, one, 0));
    }
    EXPECT_EQ(Ink(block), alone) << po << ": \"" << s << "\" (" << where << ") at " << block.style.sizePx
                                 << " px loses ink where its lines meet the block's edges or each other";
  };
  std::vector<LabelBox> labels = ShippedLabels();
  for (int code : kLanguageCodes) {
    const std::string po = "assets/i18n/" + std::string(LanguageTag(code)) + ".po";
    // As in the game, Han characters are read in the language shown: a line of a Japanese text that
    // holds no kana ("100発。") is still Japanese, drawn in the block's font.
    SetTextLanguage(LanguageTag(code));
    std::set<std::string> seen;
    for (const LabelBox& l : labels) {
      const std::string* s = MultiLanguageManager::Lookup(code, l.id, l.context);
      if (!s) continue;
      seen.insert(l.id);
      for (float k : kScales) check(po, l.where, *s, l.fontSize * k, l.w * k, l.h * k);
    }
    const Catalogue* cat = MultiLanguageManager::CatalogueFor(code);
    ASSERT_NE(cat, nullptr) << po;
    for (const CatalogueEntry& e : cat->entries()) {
      if (seen.count(e.id)) continue;
      for (const std::string& form : e.Plural() ? e.forms : std::vector<std::string>{e.text})
        check(po, "filled in by the code", FormatText(form, {"100", "2"}), 34 * kScales[0], 900 * kScales[0], 160 * kScales[0]);
    }
  }
  SetTextLanguage("");
  MultiLanguageManager::SetCatalogueDirForTests("");
}

// The game's screens rendered headless in one language.
struct Screens {
  fs::path dir;
  std::map<std::string, std::string> pixels;  // name -> raw RGBA of the picture, for comparing

  bool Shot(Engine& engine, const std::string& name) {
    RenderSystem* render = engine.GetSystem<RenderSystem>();
    std::string err;
    fs::path file = dir / (name + ".png");
    if (!render || !render->SaveScreenshot(file.string(), 1280, 720, &err)) {
      ADD_FAILURE() << name << ": " << err;
      return false;
    }
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    pixels[name] = std::string(static_cast<const char*>(rgba->pixels), size_t(rgba->pitch) * size_t(rgba->h));
    SDL_FreeSurface(rgba);
    return true;
  }
};

void Frames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.Frame(e.fixedStep());
}

void TakeScreens(int code, Screens& out) {
  MultiLanguageManager::ResetForTests();
  auto store = SettingsStore::InMemory();
  EngineDef def = GameEngineDef();
  def.store = store.get();
  Engine engine(def);
  MultiLanguageManager::SetLanguage(code);
  std::string err;
  ASSERT_TRUE(engine.LoadSceneNow("MenuInicio", &err)) << err;
  Frames(engine, 3);
  out.Shot(engine, "menu");
  ASSERT_TRUE(engine.Press("BotonIdioma"));
  Frames(engine, 2);
  out.Shot(engine, "idiomas");

  store->SetInt(keys::kPartidaBorrada, 1);
  ASSERT_TRUE(engine.LoadSceneNow("SampleScene", &err)) << err;
  Frames(engine, 3);
  ASSERT_NE(InventoryEquipo::sharedInstanceInv.get(), nullptr);
  InventoryEquipo::sharedInstanceInv->AddItem(1);  // a rifle in the first backpack slot
  ASSERT_TRUE(engine.Press("BotonMochila"));
  Frames(engine, 2);
  out.Shot(engine, "mochila");
  if (engine.Press("slot0")) {
    Frames(engine, 2);
    out.Shot(engine, "detalles");
  }

  ASSERT_TRUE(engine.LoadSceneNow("Carretera_3", &err)) << err;
  Frames(engine, 3);
  GameObject* panel = engine.FindIncludingInactive("PanelHistoria");
  GameObject* caption = engine.FindIncludingInactive("Texto inicio1");
  ASSERT_TRUE(panel && caption);
  panel->SetActive(true);
  caption->SetActive(true);
  Frames(engine, 2);
  out.Shot(engine, "historia");
}

TEST(LanguageScreens, TheFirstScreensAreDrawnInEachLanguage) {
  const char* keep = std::getenv("REFUGIO_SCREENS");
  fs::path root = keep ? fs::path(keep) : fs::temp_directory_path() / ("rf_screens_" + std::to_string(::getpid()));
  SetLogToStderr(false);
  std::map<int, Screens> byLanguage;
  for (int code : kLanguageCodes) {
    Screens& s = byLanguage[code];
    s.dir = root / std::string(LanguageTag(code));
    fs::create_directories(s.dir);
    TakeScreens(code, s);
  }
  SetLogToStderr(true);
  MultiLanguageManager::ResetForTests();
  // No two languages give the same picture of a screen full of words.
  for (const char* screen : {"menu", "mochila", "historia"}) {
    std::set<std::string> seen;
    for (auto& [code, s] : byLanguage) {
      ASSERT_TRUE(s.pixels.count(screen)) << screen << " in " << LanguageTag(code);
      EXPECT_TRUE(seen.insert(s.pixels[screen]).second) << screen << " in " << LanguageTag(code) << " looks like another language's";
    }
  }
  if (!keep) fs::remove_all(root);
}

}  // namespace
}  // namespace rf
