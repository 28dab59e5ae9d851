// The survivor and the zombies as the game ships them, in a level: how fast they walk, pick-ups that
// land within reach, the health a save gives back, and what is drawn above what.
#include "flow/flow_fixture.h"

#include "enemies/zombie1_movement.h"
#include "enemies/zombie_test_support.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/object.h"
#include "player/proyectil.h"

namespace rf::test {
namespace {

struct LevelPlay : FlowFixture {
  /// The first level of the small game, the survivor standing at `at`, and its drawing and contacts settled.
  void EnterFirstLevel(Vec2 at = {0, 0}) {
    store().SetInt(keys::kPartidaBorrada, 1);
    store().SetInt(keys::kTutorial, 1);
    Enter(kSceneFirstLevel);
    player()->object().SetPosition(at);
    Step();
  }
  GameObject* Spawn(const char* templ, Vec2 at) {
    std::string err;
    const Template* t = engine->FindTemplate(templ, &err);
    EXPECT_NE(t, nullptr) << err;
    return t ? engine->Instantiate(*t, at, 0) : nullptr;
  }
};

// A commanded walk arrives where it was sent within the step, whatever the body's damping.
TEST_F(LevelPlay, TheSurvivorWalksHisSpeedInUnitsPerSecond) {
  EnterFirstLevel();
  engine->input().move = {0.8f, 0.6f};  // full deflection, off the axes (so the turn frees the body)
  Step();                                // the first step of walking
  const Vec2 from = player()->object().Position();
  Step(50);
  EXPECT_NEAR((player()->object().Position() - from).Length(), player()->speed, 0.02f) << "one second";
  EXPECT_FLOAT_EQ(player()->speed, 4.0f) << "as the template sets it";
}

TEST_F(LevelPlay, AChasingZombieWalksItsSpeedInUnitsPerSecond) {
  EnterFirstLevel();
  GameObject* z = Spawn("Zombie", {7, 0});
  ASSERT_TRUE(z);
  Step(3);  // started, seen by the camera, chasing
  auto& zombie = *z->Get<Zombie1Movement>();
  ASSERT_TRUE(zombie.activo);
  const float from = z->Position().x;
  Step(50);
  EXPECT_NEAR(from - z->Position().x, zombie.speedZombie, 0.02f) << "one second";
  EXPECT_FLOAT_EQ(zombie.speedZombie, 2.2f);
}

// Money and cartridges dropped right at the survivor touch both of his colliders in the same step.
TEST_F(LevelPlay, LootDroppedWithinReachIsTakenOnce) {
  EnterFirstLevel();
  const int money = Int(keys::kDinero), nine = Int(keys::kBalas9);
  ASSERT_TRUE(Spawn("Loot 73", {0.5f, 0}));    // 50 in notes
  ASSERT_TRUE(Spawn("Loot 81", {0, -0.3f}));   // ten 9 mm cartridges
  Step(3);
  EXPECT_EQ(Int(keys::kDinero), money + 50);
  EXPECT_EQ(inv()->dinero, money + 50);
  EXPECT_EQ(Int(keys::kBalas9), nine + 10);
  EXPECT_EQ(testing_support::CountNamed(*engine, "Loot 73"), 0u);
}

// A save with an inventory but without a usable maximum health once made every medicine fatal.
TEST_F(LevelPlay, TheSavedHealthComesBackWithAUsableMaximum) {
  struct Case {
    const char* what;
    bool hasMax;
    float storedMax, storedHealth;
    float max, health;
  } cases[] = {
      {"no maximum stored", false, 0, 60, 100, 60},
      {"a maximum of 0 stored", true, 0, 60, 100, 60},
      {"health above the maximum", true, 120, 150, 120, 120},
      {"as stored", true, 150, 90, 150, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartMenu();
    store().SetInt(keys::kPartidaBorrada, 1);
    store().SetInt(keys::kTutorial, 1);
    store().SetString(keys::kInventory, "");  // a saved game (damaged: its slots start empty)
    store().SetFloat(keys::kVidaPlayer, c.storedHealth);
    if (c.hasMax) store().SetFloat(keys::kMaxVidaPlayer, c.storedMax);
    else store().DeleteKey(keys::kMaxVidaPlayer);
    store().SetInt(keys::kFaseAJugar, kSceneRoad);
    engine->RequestSceneLoad(*SceneName(kSceneRoad));
    Settle();
    ASSERT_TRUE(player());
    EXPECT_FLOAT_EQ(player()->maxVidaPlayer, c.max);
    EXPECT_FLOAT_EQ(player()->vidaPlayer, c.health);
    player()->Curar(30);
    EXPECT_FLOAT_EQ(player()->vidaPlayer, std::min(c.health + 30, c.max)) << "medicine heals";
  }
}

// Smaller depth draws on top: the living over what lies on the floor.
TEST_F(LevelPlay, TheLivingAreDrawnOverLootCorpsesAndBlood) {
  testing_support::ScriptedRandom rnd;
  engine->SetRandom(&rnd);
  EnterFirstLevel();
  GameObject* loot = Spawn("Loot 57", {0.2f, 0});
  GameObject* bullet = Spawn("Bala", {0, 0.2f});
  ASSERT_TRUE(loot && bullet);
  rnd.script = {0};  // the first blood decal
  bullet->Get<Proyectil>()->DejarSangreSuelo();
  GameObject* blood = engine->Find("Sangre1");
  GameObject* walker = Spawn("Zombie", {1, 0});
  GameObject* fallen = Spawn("Zombie", {-1, 0});
  ASSERT_TRUE(blood && walker && fallen);
  // Blood is a mark: drawn into the floor at the end of the frame, its object then goes.
  const float bloodDepth = blood->Depth();
  EXPECT_TRUE(blood->Get<SpriteRenderer>()->mark);
  Step();
  rnd.script = {85, 1};  // the fallen one's drop: "Loot 53", food that waits for the take control
  fallen->Get<Zombie1Movement>()->RecibirDamageBomba(50);
  Step();
  GameObject* dropped = engine->Find("Loot 53");
  ASSERT_TRUE(dropped);
  const float survivor = player()->object().Depth();
  EXPECT_FLOAT_EQ(walker->Depth(), survivor);
  for (GameObject* under : {loot, dropped, fallen}) EXPECT_GT(under->Depth(), survivor) << under->name;
  EXPECT_GT(bloodDepth, survivor) << "blood";
  EXPECT_LT(dropped->Depth(), fallen->Depth()) << "a drop shows on its corpse";
  EXPECT_LT(fallen->Depth(), bloodDepth) << "corpses lie on the blood";
  for (size_t i = 0; i < fallen->children().size(); ++i)
    EXPECT_FALSE(fallen->Child(i)->activeSelf()) << "a corpse shows no bar: " << fallen->Child(i)->name;
}

}  // namespace
}  // namespace rf::test
