// The spawner: a zombie on the first step past its period, counted by the HUD.
#include <gtest/gtest.h>

#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "enemies/spawn_zombies.h"
#include "hud/guis.h"
#include "platform/store/settings_store.h"
#include "support/json_scene_fixture.h"

namespace rf {
namespace {

using SpawnZombiesTest = test::JsonSceneTest;

// Steps a scene with one running and one inactive spawner and watches the number of enemies. Each
// time it grows, the spawner's time from before the step shows whether the zombie came on the
// right step, and its time afterwards must be back at 0.
TEST_F(SpawnZombiesTest, SpawnerCreatesOnTheFirstStepPastItsPeriodAndRaisesTheCount) {
  engine.store().SetInt(keys::kFaseAJugar, kSceneHouse);  // no level end while no zombie is out yet
  Load(R"({"objects":[{"name":"GUIS","behaviours":[{"type":"GUIS"}]},
    {"name":"spawner","position":[3,4],"rotation":45,"behaviours":[{"type":"SpawnZombies","zombie1":"Zombie","tiempoRespawn":3}]},
    {"name":"off","behaviours":[{"type":"SpawnZombies","zombie1":"Zombie","tiempoRespawn":3,"activado":false}]}]})");
  auto& sp = *Obj("spawner").Get<SpawnZombies>();
  int spawns = 0;
  // At 0.02 s a step this is 6.4 s, enough for two periods of 3 s but not for a third.
  for (int i = 0; i < 320; ++i) {
    // Read before the step, since a spawn sets the time back to 0 and the value that triggered it
    // would be lost.
    float before = sp.time();
    size_t zombies = engine.FindAllWithTag("Enemy").size();
    Step();
    if (engine.FindAllWithTag("Enemy").size() > zombies) {
      ++spawns;
      EXPECT_LE(before, 3.0f);
      EXPECT_GT(before + engine.fixedStep(), 3.0f) << "the first step at which the time exceeds 3";
      EXPECT_EQ(sp.time(), 0.0f);
    }
  }
  EXPECT_EQ(spawns, 2);
  // The loop counts steps in which zombies appeared, so two in one step would count once there;
  // the HUD's count must agree.
  EXPECT_EQ(GUIS::sharedInstance->hud.numEnemysInt, 2);
  GameObject* z = engine.FindAllWithTag("Enemy").front();
  EXPECT_FLOAT_EQ(z->Position().x, 3.0f);
  EXPECT_NEAR(z->Rotation(), 45.0f, 1e-3);
  EXPECT_GT(Obj("off").Get<SpawnZombies>()->time(), 6.0f) << "an inactive spawner's time keeps growing";
}

}  // namespace
}  // namespace rf
