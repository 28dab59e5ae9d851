// The zombie-counting area (and the switch area that wakes a group, OnOffZombies).
#include <gtest/gtest.h>

#include "enemies/contador_zombies.h"
#include "platform/physics/physics_components.h"
#include "support/json_scene_fixture.h"

namespace rf {
namespace {

using ContadorZombiesTest = test::JsonSceneTest;

// Moves bodies in and out of a trigger area and reads the count that ContadorZombies keeps,
// stepping the engine after each change so that the contacts are updated first. The count runs 2,
// 1, 0, 1 as one zombie's collider goes off and the other leaves and returns. The bullet serves
// both behaviours: it starts inside the switch area and ends inside the counting area.
TEST_F(ContadorZombiesTest, CountingAreaTracksLivingEnemiesThroughRealContacts) {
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
  // The body stays where it is, so the count can fall only because the collider went off, not
  // because of a move.
  Obj("z1").Get<CircleCollider>()->SetEnabled(false);  // died inside
  Step();
  EXPECT_EQ(c.numeroZombies, 1);
  Obj("z2").SetPosition({20, 20});  // walked out
  Step();
  EXPECT_EQ(c.numeroZombies, 0);
  Obj("z2").SetPosition({0, 0});  // and back in
  Step();
  EXPECT_EQ(c.numeroZombies, 1);
  // The area reaches from -2 to 2 on both axes, so the bullet is well inside it and only its tag
  // keeps it out of the count.
  Obj("bala").SetPosition({0, 1});  // a bullet does not count; it left the switch area
  Step();
  EXPECT_EQ(c.numeroZombies, 1);
  EXPECT_TRUE(Obj("group").activeSelf()) << "a bullet in the switch area switched the group on";
}

}  // namespace
}  // namespace rf
