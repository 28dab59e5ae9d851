/*
 * Settles one language code for the run and serves translations from catalogues that are parsed on
 * demand and kept until their directory changes. Startup and explicit choices both set started_
 * and currentLanguage, so a first read that comes after a choice returns that choice instead of
 * working out the startup language again. Lookup goes through CatalogueFor, whose cache remembers
 * failed loads as well as good ones.
 */
#include "i18n/multi_language_manager.h"

#include <map>
#include <memory>
#include <optional>

#include "core/settings_keys.h"
#include "i18n/multi_language_text.h"
#include "platform/content/asset_paths.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/render/text.h"
#include "platform/scene/object.h"
#include "platform/services/locale.h"
#include "platform/store/settings_store.h"

namespace rf {
namespace {

// Cache for a single directory. A key holding an empty optional means the load was tried and gave
// nothing; an absent key means it was not tried yet.
struct Loaded {
  std::string dir;
  std::map<int, std::optional<Catalogue>> byLanguage;
};
Loaded& Catalogues() {
  static Loaded loaded;
  return loaded;
}
std::string g_testDir;

// Worked out again on each call, which is how CatalogueFor notices a new engine or test directory.
std::string CatalogueDir() {
  if (!g_testDir.empty()) return g_testDir;
  Engine* e = Engine::Current();
  return (e ? e->assetsDir() : DefaultAssetsDir()) + "/i18n";
}

}  // namespace

int MultiLanguageManager::DeviceLanguage() {
  int code = DeviceLanguageCode();
  return IsKnownLanguageCode(code) ? code : kLangEnglish;
}

int MultiLanguageManager::GetCurrentLanguage() {
  if (started_) return currentLanguage;
  started_ = true;
  // Returns before the store is read and writes nothing to it, so the forced language lasts for
  // this run only.
  if (auto forced = LanguageOverride()) {
    currentLanguage = *forced;
    SetTextLanguage(LanguageTag(currentLanguage));
    return currentLanguage;
  }
  currentLanguage = DeviceLanguage();
  if (Engine* e = Engine::Current(); e && e->store().HasKey(keys::kLanguage)) {
    int stored = e->store().GetInt(keys::kLanguage);
    if (IsKnownLanguageCode(stored)) {
      currentLanguage = stored;
    } else {
      LogLine("settings store: \"Language\" holds " + std::to_string(stored) +
              ", which is no language of the game; the device's language is shown");
    }
  }
  // Han characters are drawn in this language's forms.
  SetTextLanguage(LanguageTag(currentLanguage));
  return currentLanguage;
}

void MultiLanguageManager::SetLanguage(int language) {
  // A choice in the menu replaces the --lang choice of this run.
  ClearLanguageOverride();
  started_ = true;
  currentLanguage = language;
  // Without an engine the choice still holds in memory but is not stored.
  if (Engine* e = Engine::Current()) e->store().SetInt(keys::kLanguage, language);
  UpdateAllLanguages(currentLanguage);
}

void MultiLanguageManager::UpdateAllLanguages(int language) {
  started_ = true;
  currentLanguage = language;
  SetTextLanguage(LanguageTag(language));
  Engine* e = Engine::Current();
  if (!e) return;
  for (GameObject* o : e->AllObjects()) {
    if (MultiLanguageText* label = o ? o->Get<MultiLanguageText>() : nullptr) label->UpdateLanguage(language);
  }
}

void MultiLanguageManager::UpdateAllLanguages() { UpdateAllLanguages(currentLanguage); }

const Catalogue* MultiLanguageManager::CatalogueFor(int language) {
  Loaded& c = Catalogues();
  std::string dir = CatalogueDir();
  // Clearing destroys the cached catalogues, so a pointer from CatalogueFor must not be kept
  // across a change of directory.
  if (c.dir != dir) {
    c.dir = dir;
    c.byLanguage.clear();
  }
  auto it = c.byLanguage.find(language);
  if (it == c.byLanguage.end()) {
    std::string_view tag = LanguageTag(language);
    std::optional<Catalogue> cat;
    if (!tag.empty()) {
      std::string error;
      cat = Catalogue::Load(dir + "/" + std::string(tag) + ".po", &error);
      if (!cat) LogLine("translations not loaded, its texts stay empty: " + error);
      if (cat)
        for (const std::string& problem : cat->problems()) LogLine("translations: " + problem);
    }
    // The empty result is stored too, so a missing file is neither reopened nor logged again. Map
    // entries do not move on later inserts, which keeps pointers already returned valid.
    it = c.byLanguage.emplace(language, std::move(cat)).first;
  }
  return it->second ? &*it->second : nullptr;
}

const std::string* MultiLanguageManager::Lookup(int language, std::string_view id, std::string_view context) {
  const Catalogue* cat = CatalogueFor(language);
  return cat ? cat->Find(id, context) : nullptr;
}

void MultiLanguageManager::SetCatalogueDirForTests(const std::string& dir) { g_testDir = dir; }

// Cached catalogues and the test directory stay as they are, and labels are not refreshed.
void MultiLanguageManager::ResetForTests() {
  started_ = false;
  currentLanguage = kLangEnglish;
  ClearLanguageOverride();
}

}  // namespace rf
