/*
 * Repairs a saved game in place and describes each repair as a line of text. CheckSavedGame passes
 * the keys through a Checker, whose methods test the type first and the value second, and write to
 * the store only when something is wrong. The progress marks are restored last, because
 * HoldsProgress must judge numbers that have already been corrected. The store is shared by
 * reference throughout, so every correction takes effect at once and later checks see it.
 */
#include "core/saved_game_check.h"

#include <cmath>

#include "core/item.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "platform/store/settings_store.h"

namespace rf {

namespace {

const char* TypeName(SettingType t) {
  switch (t) {
    case SettingType::kInt: return "a whole number";
    case SettingType::kFloat: return "a number";
    case SettingType::kString: return "a text";
  }
  return "?";
}

// The key must exist, since the result of TypeOf is dereferenced unchecked; HasType calls this
// only after finding a type. Texts are cut to 40 characters to keep a whole inventory document out
// of the message.
std::string Shown(const SettingsStore& store, const char* key) {
  switch (*store.TypeOf(key)) {
    case SettingType::kInt: return std::to_string(store.GetInt(key));
    case SettingType::kFloat: return std::to_string(store.GetFloat(key));
    case SettingType::kString: return "'" + store.GetString(key).substr(0, 40) + "'";
  }
  return "?";
}

struct Checker {
  SettingsStore& store;
  const Database* database;
  std::vector<std::string> said;

  // False (and the key removed, so that it reads its default) when `key` holds another type.
  bool HasType(const char* key, SettingType want) {
    const auto type = store.TypeOf(key);
    // A missing key is not an error: it gets no message and no value, and the callers skip their
    // range checks.
    if (!type) return false;
    if (*type == want) return true;
    // The message is built before the key is deleted because Shown still has to read the wrong
    // value.
    said.push_back(std::string("\"") + key + "\" held " + TypeName(*type) + " (" + Shown(store, key) + ") instead of " +
                   TypeName(want) + "; it was removed and reads its default");
    store.DeleteKey(key);
    return false;
  }
  void IntAtLeast(const char* key, int low) {
    if (!HasType(key, SettingType::kInt)) return;
    const int v = store.GetInt(key);
    if (v >= low) return;
    said.push_back(std::string("\"") + key + "\" held " + std::to_string(v) + "; it now holds " + std::to_string(low));
    store.SetInt(key, low);
  }
  // Both bounds are allowed values. With 0 to 7 and fallback 1, as used for "FaseAJugar", 7 stays
  // and 9 becomes 1, the house, rather than the nearest bound.
  void IntIn(const char* key, int low, int high, int fallback) {
    if (!HasType(key, SettingType::kInt)) return;
    const int v = store.GetInt(key);
    if (v >= low && v <= high) return;
    said.push_back(std::string("\"") + key + "\" held " + std::to_string(v) + ", outside " + std::to_string(low) +
                   " to " + std::to_string(high) + "; it now holds " + std::to_string(fallback));
    store.SetInt(key, fallback);
  }
  void Health(const char* key) {
    if (!HasType(key, SettingType::kFloat)) return;
    const float v = store.GetFloat(key);
    // Zero passes, for the maximum as well as for the current health; StoredMaxVidaPlayer is what
    // turns a zero maximum into 100. NaN and infinity are removed.
    if (std::isfinite(v) && v >= 0) return;
    said.push_back(std::string("\"") + key + "\" held " + std::to_string(v) + "; it was removed and reads its default");
    store.DeleteKey(key);
  }
  void ItemId(const char* key, bool (*fits)(const Item&)) {
    if (!HasType(key, SettingType::kInt)) return;
    const int id = store.GetInt(key);
    // -1 is a valid empty slot. Without a database no id can be judged, so it is left as it is.
    if (id == kNoItemId || database == nullptr) return;
    const Item* item = database->FindItemInDatabase(id);
    if (item != nullptr && fits(*item)) return;
    said.push_back(std::string("\"") + key + "\" held item " + std::to_string(id) +
                   (item == nullptr ? ", which the game does not have" : ", which does not fit there") +
                   "; it now holds -1 (none)");
    store.SetInt(key, kNoItemId);
  }
};

}  // namespace

std::vector<std::string> CheckSavedGame(SettingsStore& store, const Database* database) {
  Checker c{store, database, {}};
  for (const char* fase : keys::kFaseKeys) c.IntAtLeast(fase, 0);
  for (const char* key : {keys::kVariableFase, keys::kTutorial, keys::kPartidaBorrada, keys::kDinero, keys::kBalas5,
                          keys::kBalas7, keys::kBalas9, keys::kBalas50, keys::kBalasMisil, keys::kBalasGasolina})
    c.IntAtLeast(key, 0);
  // This changes what counts as progress: a stored 9 becomes 1, and a value above 0 makes
  // HoldsProgress true below.
  c.IntIn(keys::kFaseAJugar, kSceneFirstLevel, kSceneSupermarketFinal, kSceneHouse);
  c.IntIn(keys::kSecuencia, 0, 2, 0);
  c.HasType(keys::kLanguage, SettingType::kInt);
  c.ItemId(keys::kArmaEquipadaActual, [](const Item& i) { return i.typeWeapon; });
  c.ItemId(keys::kMedicinaEquipadaActual, [](const Item& i) { return i.typeHealth; });
  c.Health(keys::kVidaPlayer);
  c.Health(keys::kMaxVidaPlayer);
  c.HasType(keys::kInventory, SettingType::kString);
  c.HasType(keys::kInventoryCajasLoot, SettingType::kString);
  // A lone "Fase3" of -2 has become 0 by now and is no progress, so it restores no mark. A
  // negative "Tutorial" in a game with progress gets two lines: first set to 0, then to 1.
  for (std::string& line : RestoreProgressMarks(store)) c.said.push_back(std::move(line));
  // A member of a local object is not moved implicitly on return, so the move avoids copying the
  // lines.
  return std::move(c.said);
}

// Only values above 0 count, so the zeros NewGameStore writes are not progress, and neither are
// money or ammunition.
bool HoldsProgress(const SettingsStore& store) {
  bool progress = store.GetInt(keys::kTutorial) > 0 || store.GetInt(keys::kFaseAJugar) > 0 ||
                  store.GetInt(keys::kSecuencia) > 0;
  for (const char* fase : keys::kFaseKeys) progress = progress || store.GetInt(fase) > 0;
  return progress;
}

std::vector<std::string> RestoreProgressMarks(SettingsStore& store) {
  std::vector<std::string> said;
  if (!HoldsProgress(store)) return said;
  for (const char* mark : {keys::kPartidaBorrada, keys::kTutorial}) {
    if (store.GetInt(mark) == 1) continue;
    said.push_back(std::string("\"") + mark + "\" was " + (store.HasKey(mark) ? "0" : "missing") +
                   " in a saved game that holds progress; it now holds 1");
    store.SetInt(mark, 1);
  }
  return said;
}

std::vector<std::string> SavedGameKeys() {
  // "IntroVista" is not listed, as it belongs to the player and outlives a game.
  std::vector<std::string> all(keys::kFaseKeys.begin(), keys::kFaseKeys.end());
  for (const char* key : {keys::kFaseAJugar, keys::kVariableFase, keys::kTutorial, keys::kPartidaBorrada, keys::kDinero,
                          keys::kBalas5, keys::kBalas7, keys::kBalas9, keys::kBalas50, keys::kBalasMisil,
                          keys::kBalasGasolina, keys::kArmaEquipadaActual, keys::kMedicinaEquipadaActual,
                          keys::kVidaPlayer, keys::kMaxVidaPlayer, keys::kInventory, keys::kInventoryCajasLoot,
                          keys::kLanguage, keys::kSecuencia})
    all.emplace_back(key);
  return all;
}

}  // namespace rf
