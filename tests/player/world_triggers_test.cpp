// Camera follow and the world triggers; spawners and zombie-counting areas.
#include <gtest/gtest.h>

#include "core/scene_table.h"
#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "platform/store/settings_store.h"

#include "enemies/contador_zombies.h"
#include "enemies/spawn_zombies.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/physics/physics_components.h"
#include "player/camera_follow.h"
#include "hud/guis.h"
#include "player/destructor_techo.h"
#include "player/escaleras.h"
#include "player/trampa_zombie.h"

namespace rf {
namespace {

// A full engine with the game's definitions, into which each test loads a scene from JSON.
struct SceneTest : ::testing::Test {
  Engine engine{GameEngineDef()};
  void Load(const char* text) {
    std::string err;
    ASSERT_TRUE(engine.LoadSceneJson(nlohmann::json::parse(text), "Test", &err)) << err;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.fixedStep());
  }
  // Finds inactive objects too, since many tests look at things that have been switched off. The
  // name must exist, because the result is dereferenced.
  GameObject& Obj(const char* n) { return *engine.FindIncludingInactive(n); }
};

TEST_F(SceneTest, CameraClosesThirtyPercentOfTheGapPerStep) {
  Load(R"({"objects":[{"name":"player","position":[10,0]},
    {"name":"cam","depth":-10,"behaviours":[{"type":"ViewCamera"},{"type":"CameraFollow","follow":"player"}]}]})");
  Step();
  // 30 percent of the gap of 10 is closed, leaving 7; the next step takes 30 percent of that 7 and
  // leaves 4.9.
  EXPECT_NEAR(Obj("player").Position().x - Obj("cam").Position().x, 7.0f, 1e-4);
  Step();
  EXPECT_NEAR(Obj("player").Position().x - Obj("cam").Position().x, 4.9f, 1e-4);
  // Following changes only the position in the plane; depth and rotation stay as the scene set
  // them.
  EXPECT_FLOAT_EQ(Obj("cam").Depth(), -10.0f);
  EXPECT_FLOAT_EQ(Obj("cam").Rotation(), 0.0f);
}

// One scene for the stairs, roof and trap tests. The tests call OnTriggerEnter by hand, so most
// objects need no collider. The roof names three pieces but has numeroTechos 2, which is why t3
// must stay.
const char* kTriggerScene = R"({"objects":[
  {"name":"cam","depth":-10,"behaviours":[{"type":"ViewCamera"}]},
  {"name":"destino","position":[40,5],"depth":-3},
  {"name":"stairs","behaviours":[{"type":"BoxCollider","isTrigger":true},{"type":"Escaleras","destino":"destino","camara":"cam","player":"player"}]},
  {"name":"t1"},{"name":"t2"},{"name":"t3"},{"name":"abierta","active":false},{"name":"cerrada"},{"name":"flecha"},
  {"name":"roof","behaviours":[{"type":"DestructorTecho","techo":"t1","techo2":"t2","techo3":"t3","puertaAbierta":"abierta",
     "puertaCerrada":"cerrada","flecha":"flecha","numeroTechos":2,"numFlecha":1}]},
  {"name":"grupo"},
  {"name":"trap","behaviours":[{"type":"TrampaZombie","grupoZombies":"grupo"}]},
  {"name":"player","tag":"Player"},{"name":"zombie","tag":"Enemy"},{"name":"bala","tag":"Bala"}]})";

TEST_F(SceneTest, StairsMoveCameraAndSurvivorTogetherAndIgnoreOthers) {
  Load(kTriggerScene);
  Step();
  auto& stairs = *Obj("stairs").Get<Escaleras>();
  stairs.OnTriggerEnter(Obj("zombie"));
  stairs.OnTriggerEnter(Obj("bala"));
  EXPECT_FLOAT_EQ(Obj("zombie").Position().x, 0.0f);
  EXPECT_FLOAT_EQ(Obj("cam").Position().x, 0.0f);
  stairs.OnTriggerEnter(Obj("player"));
  EXPECT_FLOAT_EQ(Obj("cam").Position().x, 40.0f);
  // The camera takes over the depth of the destination as well, going from -10 to -3.
  EXPECT_FLOAT_EQ(Obj("cam").Depth(), -3.0f);
  EXPECT_FLOAT_EQ(Obj("player").Position().x, 40.0f);
  EXPECT_FLOAT_EQ(Obj("player").Position().y, 5.0f);
}

TEST_F(SceneTest, RoofOpensOnceAndTheArrowHidesOnEveryEntry) {
  Load(kTriggerScene);
  Step();
  auto& roof = *Obj("roof").Get<DestructorTecho>();
  roof.OnTriggerEnter(Obj("zombie"));
  EXPECT_TRUE(Obj("t1").activeSelf()) << "zombies never open doors";
  roof.OnTriggerEnter(Obj("player"));
  EXPECT_FALSE(Obj("t1").activeSelf());
  EXPECT_FALSE(Obj("t2").activeSelf());
  EXPECT_TRUE(Obj("t3").activeSelf());
  EXPECT_TRUE(Obj("abierta").activeSelf());
  EXPECT_FALSE(Obj("cerrada").activeSelf());
  // The pieces are put back by hand so that a second opening would be noticed: t1 and the closed
  // door must now stay as they are, and only the arrow may react.
  Obj("t1").SetActive(true);
  Obj("cerrada").SetActive(true);
  Obj("flecha").SetActive(true);
  roof.OnTriggerEnter(Obj("player"));
  EXPECT_TRUE(Obj("t1").activeSelf()) << "the door opens once";
  EXPECT_TRUE(Obj("cerrada").activeSelf());
  EXPECT_FALSE(Obj("flecha").activeSelf()) << "the arrow hides on every entry";
}

TEST_F(SceneTest, TrapHidesItsGroupAtStartAndShowsItForTheSurvivorOnly) {
  Load(kTriggerScene);
  Step();
  // The scene file leaves the group active; the trap itself hides it when it starts.
  EXPECT_FALSE(Obj("grupo").activeSelf());
  auto& trap = *Obj("trap").Get<TrampaZombie>();
  trap.OnTriggerEnter(Obj("bala"));
  EXPECT_FALSE(Obj("grupo").activeSelf());
  trap.OnTriggerEnter(Obj("player"));
  EXPECT_TRUE(Obj("grupo").activeSelf());
}

// ----------------------------------------------------------------- spawning and counting

TEST_F(SceneTest, SpawnerCreatesOnTheFirstStepPastItsPeriodAndRaisesTheCount) {
  engine.store().SetInt(keys::kFaseAJugar, kSceneHouse);  // no level end while no zombie is out yet
  Load(R"({"objects":[{"name":"GUIS","behaviours":[{"type":"GUIS"}]},
    {"name":"spawner","position":[3,4],"rotation":45,"behaviours":[{"type":"SpawnZombies","zombie1":"Zombie","tiempoRespawn":3}]},
    {"name":"off","behaviours":[{"type":"SpawnZombies","zombie1":"Zombie","tiempoRespawn":3,"activado":false}]}]})");
  auto& sp = *Obj("spawner").Get<SpawnZombies>();
  int spawns = 0;
  // 320 steps of 0.02 s are 6.4 s, room for two periods of just over 3 s but not for a third.
  for (int i = 0; i < 320; ++i) {
    // Time and zombie count are read before the step, because the step that spawns also sets the
    // time back to 0.
    float before = sp.time();
    size_t zombies = engine.FindAllWithTag("Enemy").size();
    Step();
    if (engine.FindAllWithTag("Enemy").size() > zombies) {
      ++spawns;
      EXPECT_LE(before, 3.0f);
      // Checking both sides of the limit finds the exact step without relying on a step number,
      // which rounding in the summed time could shift.
      EXPECT_GT(before + engine.fixedStep(), 3.0f) << "the first step at which the time exceeds 3";
      EXPECT_EQ(sp.time(), 0.0f);
    }
  }
  EXPECT_EQ(spawns, 2);
  EXPECT_EQ(GUIS::sharedInstance->hud.numEnemysInt, 2);
  GameObject* z = engine.FindAllWithTag("Enemy").front();
  // The new zombie takes both position and rotation from its spawner.
  EXPECT_FLOAT_EQ(z->Position().x, 3.0f);
  EXPECT_NEAR(z->Rotation(), 45.0f, 1e-3);
  // Only a spawn resets the time, so past 6 s the switched-off spawner cannot have created
  // anything.
  EXPECT_GT(Obj("off").Get<SpawnZombies>()->time(), 6.0f) << "an inactive spawner's time keeps growing";
}

TEST_F(SceneTest, CountingAreaTracksLivingEnemiesThroughRealContacts) {
  // The area lies around the origin with z1 and z2 inside. The bullet starts in the switch area at
  // x = 10, and z3 stands at (8, 8), outside the counting area, so switching its group on does not
  // change the count.
  Load(R"({"objects":[
    {"name":"area","behaviours":[{"type":"BoxCollider","isTrigger":true,"size":[4,4]},{"type":"ContadorZombies"}]},
    {"name":"z1","tag":"Enemy","position":[0.5,0],"behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider","radius":0.3}]},
    {"name":"z2","tag":"Enemy","position":[-0.5,0],"behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider","radius":0.3}]},
    {"name":"bala","tag":"Bala","position":[10,0],"behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider","isTrigger":true,"radius":0.1}]},
    {"name":"group","active":false,"children":[{"name":"z3","tag":"Enemy","position":[8,8],
      "behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider","radius":0.3}]}]},
    {"name":"onoff","position":[10,0],"behaviours":[{"type":"BoxCollider","isTrigger":true,"size":[1,1]},{"type":"OnOffZombies","GOZombie":"group"}]}]})");
  Step(2);
  ContadorZombies& c = *ContadorZombies::sharedInstance.get();
  EXPECT_EQ(c.numeroZombies, 2);
  // The zombie does not move here: losing its collider must end the contact and lower the count
  // just as walking out does.
  Obj("z1").Get<CircleCollider>()->SetEnabled(false);  // died inside
  Step();
  EXPECT_EQ(c.numeroZombies, 1);
  Obj("z2").SetPosition({20, 20});  // walked out
  Step();
  EXPECT_EQ(c.numeroZombies, 0);
  Obj("z2").SetPosition({0, 0});  // and back in
  Step();
  EXPECT_EQ(c.numeroZombies, 1);
  // The bullet is now inside the counting area, where its tag keeps it out of the count.
  Obj("bala").SetPosition({0, 1});  // a bullet does not count; it left the switch area
  Step();
  EXPECT_EQ(c.numeroZombies, 1);
  // The bullet has already left the switch area by now, so the group also stays on afterwards.
  EXPECT_TRUE(Obj("group").activeSelf()) << "a bullet in the switch area switched the group on";
}

}  // namespace
}  // namespace rf
