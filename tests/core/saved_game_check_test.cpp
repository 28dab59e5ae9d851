// Saved values read back from the store are checked: wrong types, negative amounts and unknown item
// ids are corrected in the store and described, never used as they are.
#include "core/saved_game_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/item.h"
#include "core/settings_keys.h"
#include "platform/store/settings_store.h"

namespace rf {
namespace {

// Runs CheckSavedGame over in-memory stores that each hold one bad value, then over a store that
// holds none. SmallDatabase supplies the items that equipped ids are checked against: 10 is a
// weapon, 50 a medicine and 200 neither, so an id can exist and still be wrong for its slot. Each
// row of the table damages a fresh minimal game; the first check must return one message naming
// the key, and a second check must return nothing.
Database SmallDatabase() {
  std::vector<Item> items(3);
  items[0].id = 10;
  items[0].typeWeapon = true;
  items[1].id = 50;
  items[1].typeHealth = true;
  items[2].id = 200;  // neither a weapon nor a medicine
  return Database(std::move(items));
}

TEST(SavedGameCheck, BadValuesAreCorrectedAndNamed) {
  struct Case {
    const char* what;
    std::function<void(SettingsStore&)> write;
    // Tells whether the store was corrected. A bad number is replaced (-300 money becomes 0,
    // weapon 999 becomes -1, scene 42 becomes 1), while a value of the wrong type or a NaN loses
    // its key altogether.
    std::function<bool(const SettingsStore&)> fixed;
    const char* key;  // named in the correction
  } cases[] = {
      {"negative money", [](SettingsStore& s) { s.SetInt(keys::kDinero, -300); },
       [](const SettingsStore& s) { return s.GetInt(keys::kDinero) == 0; }, "Dinero"},
      {"negative ammunition", [](SettingsStore& s) { s.SetInt(keys::kBalas9, -5); },
       [](const SettingsStore& s) { return s.GetInt(keys::kBalas9) == 0; }, "Balas9"},
      {"money of the wrong type", [](SettingsStore& s) { s.SetString(keys::kDinero, "lots"); },
       [](const SettingsStore& s) { return !s.HasKey(keys::kDinero); }, "Dinero"},
      {"an unknown weapon", [](SettingsStore& s) { s.SetInt(keys::kArmaEquipadaActual, 999); },
       [](const SettingsStore& s) { return s.GetInt(keys::kArmaEquipadaActual) == -1; }, "ArmaEquipadaActual"},
      {"a medicine that is not one", [](SettingsStore& s) { s.SetInt(keys::kMedicinaEquipadaActual, 200); },
       [](const SettingsStore& s) { return s.GetInt(keys::kMedicinaEquipadaActual) == -1; }, "MedicinaEquipadaActual"},
      {"health that is not a number", [](SettingsStore& s) { s.SetFloat(keys::kVidaPlayer, std::nanf("")); },
       [](const SettingsStore& s) { return !s.HasKey(keys::kVidaPlayer); }, "VidaPlayer"},
      {"a scene number out of the table", [](SettingsStore& s) { s.SetInt(keys::kFaseAJugar, 42); },
       [](const SettingsStore& s) { return s.GetInt(keys::kFaseAJugar) == 1; }, "FaseAJugar"},
      {"the inventory as a number", [](SettingsStore& s) { s.SetInt(keys::kInventory, 3); },
       [](const SettingsStore& s) { return !s.HasKey(keys::kInventory); }, "inventory"},
      // A saved game is known by its progress: a lost mark comes back rather than the game going.
      {"a game that lost its \"Tutorial\"", [](SettingsStore& s) { s.DeleteKey(keys::kTutorial); },
       [](const SettingsStore& s) { return s.GetInt(keys::kTutorial) == 1; }, "Tutorial"},
      {"a game whose \"PartidaBorrada\" reads 0", [](SettingsStore& s) { s.SetInt(keys::kPartidaBorrada, 0); },
       [](const SettingsStore& s) { return s.GetInt(keys::kPartidaBorrada) == 1; }, "PartidaBorrada"},
  };
  const Database db = SmallDatabase();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = SettingsStore::InMemory();
    // These values go in before the damage, so the row's write is the only thing wrong and the
    // count of exactly one message holds. kFase1 is the progress by which the rows with a lost
    // mark are still known as a saved game.
    store->SetInt(keys::kPartidaBorrada, 1);
    store->SetInt(keys::kTutorial, 1);
    store->SetInt(keys::kFase1, 1);
    c.write(*store);
    const auto said = CheckSavedGame(*store, &db);
    // An assertion, because said[0] is read next and an empty result would put that read out of
    // bounds.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(c.key), std::string::npos) << said[0];
    EXPECT_TRUE(c.fixed(*store));
    // Correcting one key must leave the progress beside it as it was.
    EXPECT_EQ(store->GetInt(keys::kFase1), 1);
    EXPECT_TRUE(CheckSavedGame(*store, &db).empty()) << "a corrected store needs no second correction";
  }
}

TEST(SavedGameCheck, ASoundGameIsLeftAlone) {
  const Database db = SmallDatabase();
  auto store = SettingsStore::InMemory();
  store->SetInt(keys::kPartidaBorrada, 1);
  store->SetInt(keys::kTutorial, 1);
  store->SetInt(keys::kDinero, 1200);
  store->SetInt(keys::kArmaEquipadaActual, 10);
  // -1 stands for nothing equipped and must pass although no item has that id; it is also what a
  // bad id is corrected to.
  store->SetInt(keys::kMedicinaEquipadaActual, -1);
  store->SetFloat(keys::kVidaPlayer, 80.0f);
  store->SetInt(keys::kFaseAJugar, 7);
  EXPECT_TRUE(CheckSavedGame(*store, &db).empty());
  EXPECT_EQ(store->GetInt(keys::kDinero), 1200);
}

}  // namespace
}  // namespace rf
