/*
 * Checks the item database from two sides: that the shipped items.json holds what the game's code
 * relies on, and that damaged documents are refused with a message saying where the fault is. The
 * content tests share one database, loaded on first use by Shipped(), and mostly reach its records
 * through Get(). Most refusal tests parse the shipped file into JSON, spoil it, and pass the text
 * to Database::Parse, then search the error for the file, record and field. Each damaged document
 * is a private copy, so the tests do not depend on their order.
 */
#include "core/item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rf {
namespace {

using nlohmann::ordered_json;

std::string ItemsPath() { return std::string(REFUGIO_ASSETS_DIR) + "/items.json"; }

// A file that cannot be opened gives an empty text here; the JSON parser then throws on it in
// ShippedJson().
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The load runs once, at the first call, and its failure is charged to the test that made that
// call. An empty database then stands in, so later tests fail on their lookups instead of
// dereferencing nothing.
const Database& Shipped() {
  static const Database db = [] {
    std::string error;
    auto loaded = Database::Load(ItemsPath(), &error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? *loaded : Database();
  }();
  return db;
}

// A missing id is recorded as a failure, but the caller still gets a blank item and can run on
// through its other checks. Both possible results are static, so the reference stays valid for the
// rest of the run.
const Item& Get(int id) {
  const Item* it = Shipped().FindItemInDatabase(id);
  if (!it) ADD_FAILURE() << "no item " << id;
  static const Item empty;
  return it ? *it : empty;
}

TEST(ItemDatabase, ShippedFileLoadsCleanly) {
  // The starting text shows that a successful load clears the message rather than leaving it
  // alone.
  std::string error = "untouched";
  auto db = Database::Load(ItemsPath(), &error);
  ASSERT_TRUE(db) << error;
  EXPECT_EQ(error, "");
  // Every id a loot table, a container or the house table can name has a record.
  for (int id = 1; id <= 149; ++id) EXPECT_NE(db->FindItemInDatabase(id), nullptr) << id;
}

TEST(ItemDatabase, LookupOfIdsWithoutRecord) {
  // 150 is the first id past the shipped range, and the last two are the ends of a 32-bit int. The
  // lowest is written as a subtraction because 2147483648 does not fit an int before the minus
  // sign is applied.
  for (int id : {-1, 0, 150, 1000, -2147483647 - 1, 2147483647})
    EXPECT_EQ(Shipped().FindItemInDatabase(id), nullptr) << id;
  EXPECT_EQ(Database().FindItemInDatabase(10), nullptr);
}

TEST(ItemDatabase, EarlierRecordWinsOnDuplicateId) {
  Item first, second, other;
  first.id = 7;
  first.name = "first";
  second.id = 7;
  second.name = "second";
  other.id = 8;
  // The two records with id 7 are kept apart by another, so the rule is tested on duplicates that
  // are not neighbours.
  Database db({first, other, second});
  ASSERT_NE(db.FindItemInDatabase(7), nullptr);
  EXPECT_EQ(db.FindItemInDatabase(7)->name, "first");
  // Comparing addresses shows that the lookup hands out the stored record itself, not a copy of
  // it.
  EXPECT_EQ(db.FindItemInDatabase(8), &db.items()[1]);
  // A copy looks up in its own records.
  Database copy = db;
  // This would fail if the copy's lookup still led to the records of the database it was copied
  // from.
  EXPECT_EQ(copy.FindItemInDatabase(7), &copy.items()[0]);
}

// ---------------------------------------------------------------------------------------------
// What the game's code expects of the shipped content.

TEST(ItemContent, WeaponsMatchTheirPicturesAndCarry) {
  const std::map<int, std::string> pictures = {
      {1, "Armas/M16"},           {2, "Armas/SKS"},           {3, "Armas/M4A1"},
      {4, "Armas/AK"},            {5, "Armas/AK74"},          {6, "Armas/AR15"},
      {7, "Armas/AN94"},          {8, "Armas/Colt1911"},      {9, "Armas/DESERT EAGLE"},
      {10, "Armas/PistolaDefault"}, {11, "Armas/SVD"},        {12, "Armas/FAMAS"},
      {13, "Armas/FN F2000"},     {14, "Armas/FN FAL"},       {15, "Armas/FN MINIMI"},
      {16, "Armas/GALIL"},        {17, "Armas/HK23"},         {18, "Armas/M72"},
      {19, "Armas/M32"},          {20, "Armas/M79"},          {21, "Armas/Mosin Nagant"},
      {22, "Armas/Bizon"},        {23, "Armas/RPG7"},         {24, "Armas/RPD"},
      {25, "Armas/RPK"},          {26, "Armas/RPK74"},        {27, "Armas/M1903"},
      {28, "Armas/Winchester_1300"}, {29, "Armas/Zastava M72"}};
  // These must use the rocket ammunition kind and no other weapon may. All but 19 must also hold a
  // single round.
  const std::set<int> launchers = {18, 19, 20, 23};
  const std::set<int> short_guns = {8, 9, 10};
  for (const auto& [id, picture] : pictures) {
    SCOPED_TRACE("item " + std::to_string(id));
    const Item& w = Get(id);
    EXPECT_TRUE(w.typeWeapon);
    EXPECT_EQ(w.itemImage, picture);
    EXPECT_FALSE(w.name.empty());
    EXPECT_FALSE(w.isStackable);
    EXPECT_EQ(w.shortGun, short_guns.count(id) == 1);
    // Two flags that differ mean one is set and the other is not: a weapon with both, or with
    // neither, fails.
    EXPECT_NE(w.shortGun, w.ar) << "exactly one carrying posture";
    EXPECT_EQ(w.stats.tipoMunicion == kRocketAmmoKind, launchers.count(id) == 1);
    if (launchers.count(id) && id != 19) {
      EXPECT_EQ(w.stats.balasCargador, 1) << "single shot";
    }
    // The details panel's bars stay within 0..1.
    EXPECT_LE(w.stats.damage / 17.0f, 1.0f);
    EXPECT_LE(w.stats.cadenciaDisparo, 1.0f);
    EXPECT_LE(w.stats.balasCargador, 100);
    EXPECT_LE(w.stats.tiempoCargarArma, 10.0f);
    EXPECT_GT(w.stats.tiempoCargarArma, 0.1f) << "a reload runs from 0.1 s";
    EXPECT_GT(w.stats.cost, 0) << "the shop sells it";
  }
  EXPECT_EQ(Get(kDefaultWeaponId).stats.tipoMunicion, 9);
}

TEST(ItemContent, ArmourLayout) {
  struct Case {
    int id;
    // A pointer to a member lets each row name the flag its piece must carry; a.*c.slot reads that
    // flag from the item.
    bool Item::*slot;
    int level;
  };
  const Case cases[] = {
      {30, &Item::typeCasco, 1},   {31, &Item::typeCasco, 2},   {32, &Item::typeCasco, 3},
      {33, &Item::typeChaleco, 1}, {34, &Item::typeChaleco, 2}, {35, &Item::typeChaleco, 3},
      {36, &Item::typeGuantes, 1}, {37, &Item::typeGuantes, 2}, {38, &Item::typeGuantes, 3},
      {39, &Item::typeBotas, 1},   {40, &Item::typeBotas, 2},   {41, &Item::typeBotas, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.id));
    const Item& a = Get(c.id);
    EXPECT_TRUE(a.*c.slot);
    // The flags add up as 0 or 1 each, so a sum of 1 means the piece fits one slot and no second
    // one.
    EXPECT_EQ(int(a.typeCasco) + a.typeChaleco + a.typeGuantes + a.typeBotas, 1);
    EXPECT_EQ(a.stats.nivel, c.level);
    EXPECT_GT(a.stats.defense, 0);
    EXPECT_LE(a.stats.defense, 200) << "durability bar";
    EXPECT_FALSE(a.isStackable);
    // The three levels of a slot have consecutive ids, so the id before is the same slot one level
    // lower: 32 is compared with 31. Level 1 is left out because the id before it belongs to
    // another slot or is no armour at all.
    if (c.level > 1) {
      EXPECT_GT(a.stats.defense, Get(c.id - 1).stats.defense) << "better level lasts longer";
    }
  }
}

TEST(ItemContent, MedicinesMatchTheirPictures) {
  const std::vector<std::string> pictures = {
      "Medicinas/BolsaSangre", "Medicinas/Jeringuilla",    "Medicinas/Pastillas",
      "Medicinas/Pizza",       "Medicinas/Burguer",        "Medicinas/Salchichas",
      "Medicinas/Frankfurt",   "Medicinas/Pescado",        "Medicinas/Ampollas",
      "Medicinas/Sandwich",    "Medicinas/Filete",         "Medicinas/Sushi",
      "Medicinas/Bote Pastillas", "Medicinas/Antiestaminico", "Medicinas/Bolsa Patatas",
      "Medicinas/Botiquin",    "Medicinas/Wrap",           "Medicinas/Pollo",
      "Medicinas/Nachos",      "Medicinas/Lata Atun"};
  // The list is in id order from 50, so id 50 reads entry 0 and id 69 reads entry 19. A picture
  // added in the middle would shift every later id.
  for (int id = 50; id <= 69; ++id) {
    SCOPED_TRACE("item " + std::to_string(id));
    const Item& m = Get(id);
    EXPECT_TRUE(m.typeHealth);
    EXPECT_EQ(m.itemImage, pictures[size_t(id - 50)]);
    EXPECT_GT(m.stats.healthRestoration, 0);
    EXPECT_LE(m.stats.healthRestoration, 100) << "healing bar";
    EXPECT_TRUE(m.isStackable);
  }
}

// Which kind of item each loot band draws: a band's ids must all be of the kinds listed.
TEST(ItemContent, LootTablesDrawSensibleItems) {
  // Both ends are included: range(1, 14) gives fourteen ids.
  auto range = [](int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
  };
  auto join = [](std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
  };
  enum Kind { kAmmoOrMoney, kMedicine, kWeaponOrLightArmour, kTopArmour, kWeapon };
  // Light armour means level 1 or 2. Level 3 is left to kTopArmour, so a level-3 piece in a weapon
  // and light armour band fails.
  auto is = [](const Item& it, Kind k) {
    switch (k) {
      case kAmmoOrMoney: return it.typeBalas || it.typeMoney;
      case kMedicine: return it.typeHealth;
      case kWeaponOrLightArmour: return it.typeWeapon || (it.IsArmour() && it.stats.nivel < 3);
      case kTopArmour: return it.IsArmour() && it.stats.nivel == 3;
      case kWeapon: return it.typeWeapon;
    }
    // Every kind returns inside the switch; this line is reached only by a value outside the enum.
    return false;
  };
  struct Band {
    const char* name;
    std::vector<int> ids;
    Kind kind;
  };
  // The parts hold 14, 4, 6 and 6 ids, the 30 checked at the end of the test. The gaps are
  // deliberate members of other bands: 15, 18 to 20 and 23 to 25 belong to band G, and 32, 35, 38
  // and 41 to band F. Together the three bands cover ids 1 to 41 once each.
  const std::vector<int> e_band = join({range(1, 14), {16, 17, 21, 22}, range(26, 31),
                                        {33, 34, 36, 37, 39, 40}});
  const Band bands[] = {
      {"zombie A", join({range(81, 89), range(110, 140), {148, 149}}), kAmmoOrMoney},
      {"zombie B", join({range(42, 49), range(70, 80), range(90, 109)}), kAmmoOrMoney},
      {"zombie C", {53, 54, 55, 56, 57, 59, 60, 61, 64, 66, 67, 68, 69}, kMedicine},
      {"zombie D / house table 1", {50, 51, 52, 58, 62, 63, 65}, kMedicine},
      {"zombie E / house table 2", e_band, kWeaponOrLightArmour},
      {"zombie F / house table 3", {32, 35, 38, 41}, kTopArmour},
      {"zombie G / house table 4", {25, 24, 23, 20, 19, 18, 15}, kWeapon},
      {"medicine container", range(50, 64), kMedicine},
      {"general containers (ids not covered above)", range(141, 147), kAmmoOrMoney},
  };
  for (const Band& b : bands)
    for (int id : b.ids) {
      SCOPED_TRACE(std::string(b.name) + ", item " + std::to_string(id));
      const Item* it = Shipped().FindItemInDatabase(id);
      // A missing record ends the test here, since the next line dereferences it.
      ASSERT_NE(it, nullptr);
      EXPECT_TRUE(is(*it, b.kind));
    }
  EXPECT_EQ(e_band.size(), 30u);
}

TEST(ItemContent, AmmunitionAndMoneyComeInSeveralSizes) {
  // For each ammunition kind, the different quantities its boxes hold. Being a set, it counts two
  // boxes of the same size once.
  std::map<int, std::set<int>> box_sizes;
  std::set<int> money_values;
  for (const Item& it : Shipped().items()) {
    if (it.typeBalas) {
      box_sizes[it.stats.tipoMunicion].insert(it.stats.cantidad);
      EXPECT_TRUE(it.isStackable) << it.id;
    }
    if (it.typeMoney) {
      money_values.insert(it.stats.cantidad);
      EXPECT_TRUE(it.isStackable) << it.id;
    }
  }
  // A kind without a box gets an empty set from operator[], whose size of 0 fails the check.
  for (int kind : kAmmoKinds) EXPECT_GE(box_sizes[kind].size(), 3u) << "kind " << kind;
  EXPECT_GE(money_values.size(), 5u);
  // Every ammunition kind is fired by some weapon, so no box is useless.
  std::set<int> fired;
  for (int id = 1; id <= 29; ++id) fired.insert(Get(id).stats.tipoMunicion);
  // Equality works both ways: a kind no weapon fires fails, and so does a weapon whose kind is not
  // in the list.
  EXPECT_EQ(fired, std::set<int>(kAmmoKinds.begin(), kAmmoKinds.end()));
}

// ---------------------------------------------------------------------------------------------
// Broken documents.

ordered_json ShippedJson() { return ordered_json::parse(ReadFile(ItemsPath())); }

// The reference points into the document, so assigning through it changes the copy about to be
// parsed. An id that is absent throws, which fails the test rather than letting a row pass with
// nothing spoilt.
ordered_json& Rec(ordered_json& doc, int id) {
  for (auto& r : doc)
    if (r["id"] == id) return r;
  throw std::runtime_error("no record " + std::to_string(id));
}

// One way to spoil the shipped document, with the record and the field that the refusal must name.
struct BrokenCase {
  const char* what;
  std::function<void(ordered_json&)> breakIt;
  std::string label;  // how the message names the record
  std::string field;
};

TEST(ItemDatabase, BrokenRecordsAreRefusedNamingFileIdAndField) {
  // Records lie at index id minus 1, so d.erase(16) removes item 17 and d.erase(9) the default
  // pistol, item 10. The label follows what can be read: a usable id gives "item 4", while an id
  // that is text or beyond 32 bits leaves only the position, as in "record 148" for the record of
  // item 149. Armour with no slot flag is reported at typeCasco, and a piece with two at the extra
  // one, typeBotas for the helmet.
  const BrokenCase cases[] = {
      {"weapon without damage", [](auto& d) { Rec(d, 4)["stats"]["damage"] = 0; }, "item 4", "stats.damage"},
      {"damage as text", [](auto& d) { Rec(d, 4)["stats"]["damage"] = "5"; }, "item 4", "stats.damage"},
      {"cadence missing", [](auto& d) { Rec(d, 7)["stats"].erase("cadenciaDisparo"); }, "item 7", "stats.cadenciaDisparo"},
      {"negative reload", [](auto& d) { Rec(d, 3)["stats"]["tiempoCargarArma"] = -1.5; }, "item 3", "stats.tiempoCargarArma"},
      {"fractional magazine", [](auto& d) { Rec(d, 2)["stats"]["balasCargador"] = 2.5; }, "item 2", "stats.balasCargador"},
      {"empty magazine", [](auto& d) { Rec(d, 2)["stats"]["balasCargador"] = 0; }, "item 2", "stats.balasCargador"},
      {"unknown ammunition kind", [](auto& d) { Rec(d, 1)["stats"]["tipoMunicion"] = 6; }, "item 1", "stats.tipoMunicion"},
      {"default pistol carried as rifle", [](auto& d) { Rec(d, 10)["shortGun"] = false; }, "item 10", "shortGun"},
      {"reserved weapon id not a weapon", [](auto& d) { Rec(d, 12)["typeWeapon"] = false; }, "item 12", "typeWeapon"},
      {"weapon id missing", [](auto& d) { d.erase(16); }, "item 17", "id"},
      {"default pistol missing", [](auto& d) { d.erase(9); }, "item 10", "id"},
      {"level-3 piece at level 2", [](auto& d) { Rec(d, 32)["stats"]["nivel"] = 2; }, "item 32", "stats.nivel"},
      {"starter vest at level 2", [](auto& d) { Rec(d, 33)["stats"]["nivel"] = 2; }, "item 33", "stats.nivel"},
      {"starter vest is a helmet",
       [](auto& d) { Rec(d, 33)["typeChaleco"] = false; Rec(d, 33)["typeCasco"] = true; }, "item 33", "typeChaleco"},
      {"armour level 4", [](auto& d) { Rec(d, 31)["stats"]["nivel"] = 4; }, "item 31", "stats.nivel"},
      {"armour level 0", [](auto& d) { Rec(d, 31)["stats"]["nivel"] = 0; }, "item 31", "stats.nivel"},
      {"armour without durability", [](auto& d) { Rec(d, 36)["stats"]["defense"] = 0; }, "item 36", "stats.defense"},
      {"stackable armour", [](auto& d) { Rec(d, 39)["isStackable"] = true; }, "item 39", "isStackable"},
      {"armour id not armour", [](auto& d) { Rec(d, 40)["typeBotas"] = false; }, "item 40", "typeCasco"},
      {"helmet and boots at once", [](auto& d) { Rec(d, 30)["typeBotas"] = true; }, "item 30", "typeBotas"},
      {"medicine that heals nothing", [](auto& d) { Rec(d, 55)["stats"]["healthRestoration"] = 0; }, "item 55", "stats.healthRestoration"},
      {"medicine id not a medicine", [](auto& d) { Rec(d, 60)["typeHealth"] = false; }, "item 60", "typeHealth"},
      {"weapon and medicine at once", [](auto& d) { Rec(d, 5)["typeHealth"] = true; }, "item 5", "typeHealth"},
      {"box of an unknown kind", [](auto& d) { Rec(d, 81)["stats"]["tipoMunicion"] = 8; }, "item 81", "stats.tipoMunicion"},
      {"empty box", [](auto& d) { Rec(d, 90)["stats"]["cantidad"] = 0; }, "item 90", "stats.cantidad"},
      {"money worth less than nothing", [](auto& d) { Rec(d, 70)["stats"]["cantidad"] = -5; }, "item 70", "stats.cantidad"},
      {"duplicate id", [](auto& d) { Rec(d, 149)["id"] = 148; }, "item 148 (record 148)", "id"},
      {"id zero", [](auto& d) { Rec(d, 149)["id"] = 0; }, "item 0", "id"},
      {"id -1", [](auto& d) { Rec(d, 149)["id"] = -1; }, "item -1", "id"},
      {"id as text", [](auto& d) { Rec(d, 149)["id"] = "149"; }, "record 148", "id"},
      {"id beyond 32 bits", [](auto& d) { Rec(d, 149)["id"] = 4294967296LL; }, "record 148", "id"},
      {"flag as a number", [](auto& d) { Rec(d, 120)["isStackable"] = 1; }, "item 120", "isStackable"},
      {"name null", [](auto& d) { Rec(d, 120)["name"] = nullptr; }, "item 120", "name"},
      {"empty name", [](auto& d) { Rec(d, 120)["name"] = ""; }, "item 120", "name"},
      {"misspelt member", [](auto& d) { Rec(d, 121)["healtRestoration"] = 5; }, "item 121", "healtRestoration"},
      {"picture outside the sprites", [](auto& d) { Rec(d, 122)["itemImage"] = "../../secret"; }, "item 122", "itemImage"},
      {"absolute picture path", [](auto& d) { Rec(d, 122)["itemImage"] = "/etc/passwd"; }, "item 122", "itemImage"},
      {"negative price", [](auto& d) { Rec(d, 123)["stats"]["cost"] = -1; }, "item 123", "stats.cost"},
      {"price beyond 32 bits", [](auto& d) { Rec(d, 123)["stats"]["cost"] = 3000000000LL; }, "item 123", "stats.cost"},
      {"critical chance above 1", [](auto& d) { Rec(d, 11)["stats"]["posibilidadCritico"] = 1.5; }, "item 11", "stats.posibilidadCritico"},
      {"float beyond single precision", [](auto& d) { Rec(d, 11)["stats"]["damage"] = 1e300; }, "item 11", "stats.damage"},
      {"stats not an object", [](auto& d) { Rec(d, 124)["stats"] = ordered_json::array(); }, "item 124", "stats"},
      {"stats missing", [](auto& d) { Rec(d, 124).erase("stats"); }, "item 124", "stats"},
      {"record not an object", [](auto& d) { d[130] = 5; }, "record 130", "id"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The document is parsed afresh for each row, so a row's refusal can come only from its own
    // change.
    ordered_json doc = ShippedJson();
    c.breakIt(doc);
    std::string error;
    // Going back through text sends the change down the same road as a real file. The name passed
    // here only has to turn up in the message; nothing is opened.
    auto db = Database::Parse(doc.dump(), "items.json", &error);
    EXPECT_FALSE(db);
    EXPECT_NE(error.find("items.json: " + c.label), std::string::npos) << error;
    // The quotes around the name make it match whole, so "id" cannot be satisfied by a longer
    // field name that contains it.
    EXPECT_NE(error.find("field \"" + c.field + "\""), std::string::npos) << error;
  }
}

TEST(ItemDatabase, BrokenDocumentsAreRefusedWithoutCrashing) {
  // The rows fail at different depths. The first three are not JSON, the next three are JSON but
  // not an array, and the empty array gets as far as the check for the required item 10. The 5000
  // nested brackets are well-formed, so they must survive parsing and be refused because record 0
  // is an array, not an object.
  const struct {
    const char* what;
    std::string text;
    std::string expect;
  } cases[] = {
      {"empty file", "", "not a valid JSON document"},
      {"not JSON", "items: [sword]", "not a valid JSON document"},
      {"cut short", "[{\"id\": 1, ", "not a valid JSON document"},
      {"an object", "{\"items\": []}", "must be a JSON array"},
      {"null", "null", "must be a JSON array"},
      {"a number", "42", "must be a JSON array"},
      {"no records", "[]", "item 10: field \"id\": no record"},
      {"deep nesting", std::string(5000, '[') + std::string(5000, ']'), "record 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(Database::Parse(c.text, "bad.json", &error));
    // Searching backwards from position 0 can match only at the very start, so the message must
    // begin with the file's name.
    EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

TEST(ItemDatabase, DuplicateMemberIsRefused) {
  // The JSON parser alone would keep the second value silently.
  std::string text = ShippedJson().dump();
  // This relies on the dump having no spaces and keeping the file's member order, with id followed
  // by another member. The comma in the needle also keeps it from matching 40 or 41.
  const std::string needle = "\"id\":4,";
  size_t at = text.find(needle);
  // Stops the test when the text is not found, because the insertion below needs a real position.
  ASSERT_NE(at, std::string::npos);
  // The record now has two names, the added one first. Item 4 is at index 3, hence "record 3" in
  // the expected message.
  text.insert(at + needle.size(), "\"name\":\"AK bis\",");
  std::string error;
  EXPECT_FALSE(Database::Parse(text, "items.json", &error));
  EXPECT_NE(error.find("items.json: item 4 (record 3): field \"name\": appears more than once"),
            std::string::npos)
      << error;

  text = ShippedJson().dump();
  at = text.find("\"tipoMunicion\":5,");
  ASSERT_NE(at, std::string::npos);
  // The same fault one level down: the extra member goes inside the stats of the first record with
  // this text, item 1, and the field must be named with its "stats." prefix.
  text.insert(at, "\"tipoMunicion\":7,");
  EXPECT_FALSE(Database::Parse(text, "items.json", &error));
  EXPECT_NE(error.find("item 1 (record 0): field \"stats.tipoMunicion\": appears more than once"),
            std::string::npos)
      << error;
}

TEST(ItemDatabase, EveryFaultIsReportedOnItsOwnLine) {
  ordered_json doc = ShippedJson();
  Rec(doc, 4)["stats"]["damage"] = -1;
  Rec(doc, 90)["stats"]["cantidad"] = 0;
  std::string error;
  EXPECT_FALSE(Database::Parse(doc.dump(), "items.json", &error));
  // Two faults make two lines with one line break between them, so the message has no break at its
  // end. Stopping at the first fault would give none.
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  EXPECT_NE(error.find("item 4"), std::string::npos);
  EXPECT_NE(error.find("item 90"), std::string::npos);
}

TEST(ItemDatabase, MissingFileNamesThePath) {
  std::string error;
  EXPECT_FALSE(Database::Load("/nonexistent/dir/items.json", &error));
  EXPECT_NE(error.find("/nonexistent/dir/items.json"), std::string::npos) << error;
  // The error pointer may be null: the load must still report failure through its result.
  EXPECT_FALSE(Database::Load("/nonexistent/dir/items.json", nullptr));  // no error sink: no crash
}

}  // namespace
}  // namespace rf
