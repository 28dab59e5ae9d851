// Loot drops of a dying zombie: bands, tables, the copy at the body, unset fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "enemies/loot_table.h"
#include "core/engine_names.h"
#include "enemies/zombie1_movement.h"
#include "enemies/zombie_test_support.h"
#include "platform/content/asset_paths.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "player/girar_loot.h"
#include "support/temp_path.h"

namespace rf {
namespace {

using testing_support::CountNamed;
using testing_support::LoadScene;
using testing_support::ScriptedRandom;

struct DrawCase {
  int r, k, field;  // field 0: nothing
};

TEST(LootTable, BandBoundariesAndTableEnds) {
  const DrawCase cases[] = {
      {1, 1, 0},     {25, 1, 0},                        // no band
      {26, 1, 81},   {60, 9, 89},   {26, 10, 110}, {60, 40, 140}, {26, 41, 148}, {60, 42, 149},  // A
      {61, 1, 42},   {80, 8, 49},   {61, 9, 70},   {80, 19, 80},  {61, 20, 90},  {80, 39, 109},  // B
      {81, 1, 53},   {90, 6, 59},   {90, 13, 69},                                              // C
      {91, 1, 50},   {94, 4, 58},   {94, 7, 65},                                               // D
      {95, 1, 1},    {98, 14, 14},  {95, 15, 16},  {98, 17, 21},  {95, 19, 26},  {98, 24, 31},
      {95, 25, 33},  {98, 30, 40},                                                             // E
      {99, 1, 32},   {99, 4, 41},   {99, 5, 0},    {99, 7, 0},                                  // F
      {100, 1, 25},  {100, 7, 15},  {100, 8, 0},   {100, 39, 0},                                // G
  };
  for (const DrawCase& c : cases)
    EXPECT_EQ(loot::TemplateField(c.r, c.k), c.field) << "r=" << c.r << " k=" << c.k;

  const std::pair<int, int> sizes[] = {{25, 0}, {26, 42}, {60, 42}, {61, 39}, {80, 39}, {81, 13}, {90, 13},
                                       {91, 7}, {94, 7},  {95, 30}, {98, 30}, {99, 7},  {100, 39}, {0, 0}, {101, 0}};
  for (auto [r, n] : sizes) EXPECT_EQ(loot::TableDrawSize(r), n) << "r=" << r;
}

TEST(LootTable, EveryExistingFieldIsUsedByExactlyOneEntry) {
  std::map<int, int> uses;
  for (int r : {26, 61, 81, 91, 95, 99, 100})
    for (int k = 1; k <= loot::TableDrawSize(r); ++k)
      if (int f = loot::TemplateField(r, k)) ++uses[f];
  ASSERT_EQ(uses.size(), 142u);
  for (int f : loot::ExistingFields()) EXPECT_EQ(uses[f], 1) << "loot" << f;
}

struct LootDropTest : ::testing::Test {
  Engine engine{GameEngineDef()};
  ScriptedRandom rnd;
  void SetUp() override { engine.SetRandom(&rnd); }
  // A shipped zombie (with all 142 drop templates) at (2, 3) turned by 30 degrees, killed.
  Zombie1Movement& KillShippedZombie() {
    LoadScene(engine, R"J({"objects":[{"template":"Zombie","name":"Zombie (1)","position":[2,3],"rotation":30}]})J");
    engine.Frame(engine.fixedStep());
    Zombie1Movement& z = *engine.Find("Zombie (1)")->Get<Zombie1Movement>();
    z.RecibirDamageBomba(100);
    return z;
  }
};

TEST_F(LootDropTest, CopyOfTheChosenTemplateLiesAtTheBodyWithItsRotation) {
  Zombie1Movement& z = KillShippedZombie();
  Vec2 at = z.object().Position();
  float rot = z.object().Rotation();
  rnd.script = {100, 1};  // band G, first entry: loot25
  engine.Frame(engine.fixedStep());
  GameObject* drop = engine.Find("Loot 25");
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->tag, "Loot");
  EXPECT_NEAR(drop->Position().x, at.x, 1e-4);
  EXPECT_NEAR(drop->Position().y, at.y, 1e-4);
  // Created with the body's rotation, then turned once by its spinner in the same frame.
  EXPECT_NEAR(drop->Rotation(), rot + GirarLoot::kSpeed * engine.fixedStep(), 1e-3);
  EXPECT_EQ(drop->Parent(), nullptr) << "a free object, not attached to the corpse";
  EXPECT_EQ(rnd.extraDraws, 0);
}

TEST_F(LootDropTest, NoBandDrawsOnceAndDropsNothing) {
  KillShippedZombie();
  size_t before = engine.objectCount();
  rnd.script = {25};
  engine.Frame(engine.fixedStep());
  EXPECT_EQ(engine.objectCount(), before);
  EXPECT_EQ(rnd.extraDraws, 0) << "no table draw without a band";
}

TEST_F(LootDropTest, EntryWithoutTemplateDropsNothing) {
  KillShippedZombie();
  size_t before = engine.objectCount();
  rnd.script = {99, 5};  // band F, k = 5: an entry without a template
  engine.Frame(engine.fixedStep());
  EXPECT_EQ(engine.objectCount(), before);
}

// A field the zombie leaves unset drops the item's own pick-up; where that cannot be made (a content
// folder without the item database) nothing drops and the death goes on.
TEST(LootDrop, UnsetTemplateFieldDropsTheItemsOwnPickUp) {
  const std::string empty = test::TempPath("no_content");
  std::filesystem::create_directories(empty);
  const struct {
    const char* what;
    std::string assets;
    size_t dropped;
  } cases[] = {{"the game's content", DefaultAssetsDir(), 1}, {"a folder without items.json", empty, 0}};
  for (const auto& c : cases) {
    EngineDef def = GameEngineDef();
    def.assetsDir = c.assets;
    Engine other(def);
    ScriptedRandom r2;
    other.SetRandom(&r2);
    LoadScene(other, R"({"objects":[{"name":"z","tag":"Enemy","behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider"},{"type":"Zombie1Movement"}]}]})");
    other.Frame(other.fixedStep());
    other.Find("z")->Get<Zombie1Movement>()->RecibirDamageBomba(100);
    size_t n = other.objectCount();
    r2.script = {26, 1};  // loot81, not set on this zombie
    other.Frame(other.fixedStep());
    EXPECT_EQ(other.objectCount(), n + c.dropped) << c.what;
    EXPECT_EQ(CountNamed(other, "Loot 81"), c.dropped) << c.what;
    EXPECT_TRUE(other.Find("z")->Get<Zombie1Movement>()->muerto1Vez) << c.what;
  }
}

}  // namespace
}  // namespace rf
