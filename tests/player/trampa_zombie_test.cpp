// The zombie trap: a hidden group that shows when the survivor walks in.
#include <gtest/gtest.h>

#include "player/trampa_zombie.h"
#include "support/json_scene_fixture.h"

namespace rf {
namespace {

using TrampaZombieTest = test::JsonSceneTest;

const char* kTrapScene = R"({"objects":[
  {"name":"grupo"},
  {"name":"trap","behaviours":[{"type":"TrampaZombie","grupoZombies":"grupo"}]},
  {"name":"player","tag":"Player"},{"name":"bala","tag":"Bala"}]})";

TEST_F(TrampaZombieTest, TrapHidesItsGroupAtStartAndShowsItForTheSurvivorOnly) {
  Load(kTrapScene);
  Step();
  EXPECT_FALSE(Obj("grupo").activeSelf());
  auto& trap = *Obj("trap").Get<TrampaZombie>();
  trap.OnTriggerEnter(Obj("bala"));
  EXPECT_FALSE(Obj("grupo").activeSelf());
  trap.OnTriggerEnter(Obj("player"));
  EXPECT_TRUE(Obj("grupo").activeSelf());
}

}  // namespace
}  // namespace rf
