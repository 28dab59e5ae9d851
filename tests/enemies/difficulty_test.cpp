// The difficulty the player chose, played in the shipped road and the boss's supermarket: a bite, the
// boss's spit, a chasing zombie's pace and a spawner's rhythm on Easy, Normal and Hard. Normal is the
// game as designed (a bite of 4, the template's 2.2 units a second, the spawner's own seconds); a
// change in the settings reaches the zombies already walking.
#include <gtest/gtest.h>

#include <cmath>

#include "core/difficulty.h"
#include "core/engine_names.h"
#include "core/game_options.h"
#include "enemies/escupitajo_boss1.h"
#include "enemies/zombie1_movement.h"
#include "enemies/spawn_zombies.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "player/joystick_player.h"

namespace rf {
namespace {

struct Level {
  Difficulty difficulty;
  float damage, speed, spawnInterval;  // what it should do to Normal's numbers
};
constexpr Level kLevels[] = {
    {Difficulty::kFacil, 0.5f, 0.85f, 1.5f},
    {Difficulty::kNormal, 1.0f, 1.0f, 1.0f},
    {Difficulty::kDificil, 1.5f, 1.15f, 0.75f},
};

struct DifficultyFixture : ::testing::Test {
  std::unique_ptr<Engine> engine;

  // The shipped scene with the difficulty stored as the settings store it.
  void Play(const char* scene, Difficulty d) {
    engine = std::make_unique<Engine>(GameEngineDef());
    GameOptions o;
    o.difficulty = d;
    SaveOptions(engine->store(), o);
    SetLogToStderr(false);
    std::string err;
    const bool loaded = engine->LoadSceneNow(scene, &err);
    SetLogToStderr(true);
    ASSERT_TRUE(loaded) << err;
    engine->Frame(engine->fixedStep());
  }
  JoystickPlayer& survivor() { return *JoystickPlayer::sharedInstance.get(); }
  // The first zombie of the scene that is not the boss, awake.
  Zombie1Movement& AZombie() {
    for (GameObject* o : engine->FindAllWithTag("Enemy"))
      if (auto* z = o->Get<Zombie1Movement>(); z && o->name.rfind("Zombie", 0) == 0) return *z;
    ADD_FAILURE() << "no zombie";
    static Zombie1Movement none;
    return none;
  }
};

TEST_F(DifficultyFixture, EachLevelScalesBitesSpitPaceAndSpawnsAndNormalIsTheDesign) {
  for (const Level& l : kLevels) {
    SCOPED_TRACE(int(l.difficulty));
    Play("Carretera_3", l.difficulty);
    ASSERT_TRUE(JoystickPlayer::sharedInstance);

    // A bite: the timer at its threshold, the next bite step bites.
    Zombie1Movement& z = AZombie();
    const float before = survivor().vidaPlayer;
    z.time = Zombie1Movement::coolDownTime;
    z.AtacarAPlayer();
    EXPECT_FLOAT_EQ(before - survivor().vidaPlayer, Zombie1Movement::kBiteDamage * l.damage);

    // The pace of a chase: a zombie set four units from the survivor on the open road, in sight.
    const Vec2 me = survivor().object().Position();
    z.object().SetPosition(me + Vec2{4, 0});
    z.OnBecameVisible();
    engine->Frame(engine->fixedStep());
    const Vec2 from = z.object().Position();
    for (int i = 0; i < 10; ++i) engine->Frame(engine->fixedStep());
    const float walked = Distance(from, z.object().Position());
    EXPECT_NEAR(walked, 10 * engine->fixedStep() * z.speedZombie * l.speed, 1e-3f);
    EXPECT_FLOAT_EQ(z.speedZombie, 2.2f) << "the template's own pace on every level";

    // A spawner's rhythm: the time between two of its zombies.
    SpawnZombies* spawner = nullptr;
    for (GameObject* o : engine->AllObjects())
      if (auto* s = o->Get<SpawnZombies>(); s && s->activado && s->tiempoRespawn > 0) spawner = s;
    ASSERT_NE(spawner, nullptr);
    int spawns = 0, firstAt = 0, secondAt = 0;
    float last = spawner->time();
    for (int step = 1; spawns < 2 && step < 10000; ++step) {
      spawner->OnFixedStep(engine->fixedStep());
      if (spawner->time() < last) (++spawns == 1 ? firstAt : secondAt) = step;
      last = spawner->time();
    }
    ASSERT_EQ(spawns, 2);
    EXPECT_NEAR((secondAt - firstAt) * engine->fixedStep(), spawner->tiempoRespawn * l.spawnInterval,
                1.5 * engine->fixedStep());

    // The boss's spit, in the supermarket where the boss waits.
    Play("Supermercado_2v2", l.difficulty);
    const Template* lapo = engine->FindTemplate("Lapo");
    ASSERT_NE(lapo, nullptr);
    GameObject* spit = engine->Instantiate(*lapo, survivor().object().Position() + Vec2{0, 3}, 0);
    ASSERT_NE(spit, nullptr);
    const float health = survivor().vidaPlayer;
    spit->Get<EscupitajoBoss1>()->OnTriggerEnter(survivor().object());
    EXPECT_FLOAT_EQ(health - survivor().vidaPlayer, EscupitajoBoss1::kDano * l.damage);
  }
}

// Changing the difficulty in the settings mid-level: the zombies walking already bite as the new one
// says, without a new scene.
TEST_F(DifficultyFixture, AChangeInTheSettingsReachesTheZombiesAlreadyWalking) {
  Play("Carretera_3", Difficulty::kNormal);
  GameOptions o = LoadOptions(engine->store());
  o.difficulty = Difficulty::kFacil;
  SaveOptions(engine->store(), o);
  Zombie1Movement& z = AZombie();
  const float before = survivor().vidaPlayer;
  z.time = Zombie1Movement::coolDownTime;
  z.AtacarAPlayer();
  EXPECT_FLOAT_EQ(before - survivor().vidaPlayer, Zombie1Movement::kBiteDamage * 0.5f);
}

TEST(Difficulty, AStoreWithoutOrWithAStrangeValueIsNormal) {
  auto store = SettingsStore::InMemory();
  EXPECT_EQ(StoredDifficulty(*store), Difficulty::kNormal);
  for (int v : {-1, 3, 99}) {
    store->SetInt(option_keys::kDificultad, v);
    EXPECT_EQ(StoredDifficulty(*store), Difficulty::kNormal) << v;
  }
  store->SetString(option_keys::kDificultad, "hard");
  EXPECT_EQ(StoredDifficulty(*store), Difficulty::kNormal);
  const DifficultyScale normal = ScaleOf(Difficulty::kNormal);
  EXPECT_EQ(normal.damage, 1.0f);
  EXPECT_EQ(normal.speed, 1.0f);
  EXPECT_EQ(normal.spawnInterval, 1.0f);
}

}  // namespace
}  // namespace rf
