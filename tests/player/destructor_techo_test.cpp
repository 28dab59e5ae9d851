// The roof over a building that opens when the survivor walks in.
#include <gtest/gtest.h>

#include "player/destructor_techo.h"
#include "support/json_scene_fixture.h"

namespace rf {
namespace {

using DestructorTechoTest = test::JsonSceneTest;

// Three roofs are wired but numeroTechos is 2, so t1 and t2 should vanish while t3 stays. The open
// door starts inactive, which makes its appearance something the test can see.
const char* kRoofScene = R"({"objects":[
  {"name":"t1"},{"name":"t2"},{"name":"t3"},{"name":"abierta","active":false},{"name":"cerrada"},{"name":"flecha"},
  {"name":"roof","behaviours":[{"type":"DestructorTecho","techo":"t1","techo2":"t2","techo3":"t3","puertaAbierta":"abierta",
     "puertaCerrada":"cerrada","flecha":"flecha","numeroTechos":2,"numFlecha":1}]},
  {"name":"player","tag":"Player"},{"name":"zombie","tag":"Enemy"}]})";

TEST_F(DestructorTechoTest, RoofOpensOnceAndTheArrowHidesOnEveryEntry) {
  Load(kRoofScene);
  Step();
  auto& roof = *Obj("roof").Get<DestructorTecho>();
  // The handler is called directly because no object here has a collider, so stepping would never
  // produce a contact.
  roof.OnTriggerEnter(Obj("zombie"));
  EXPECT_TRUE(Obj("t1").activeSelf()) << "zombies never open doors";
  roof.OnTriggerEnter(Obj("player"));
  EXPECT_FALSE(Obj("t1").activeSelf());
  EXPECT_FALSE(Obj("t2").activeSelf());
  EXPECT_TRUE(Obj("t3").activeSelf());
  EXPECT_TRUE(Obj("abierta").activeSelf());
  EXPECT_FALSE(Obj("cerrada").activeSelf());
  // Undoing the first opening by hand is what makes the second entry tell: a roof that opened
  // twice would hide t1 and cerrada again.
  Obj("t1").SetActive(true);
  Obj("cerrada").SetActive(true);
  Obj("flecha").SetActive(true);
  roof.OnTriggerEnter(Obj("player"));
  EXPECT_TRUE(Obj("t1").activeSelf()) << "the door opens once";
  EXPECT_TRUE(Obj("cerrada").activeSelf());
  EXPECT_FALSE(Obj("flecha").activeSelf()) << "the arrow hides on every entry";
}

}  // namespace
}  // namespace rf
