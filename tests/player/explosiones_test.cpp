// The explosive prop: a bullet sets it off once, arming the scene's blast area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/physics_components.h"
#include "platform/render/animator.h"
#include "player/blast_fixture.h"
#include "player/damage_explosion.h"
#include "player/explosiones.h"

namespace rf {
namespace {

using test::BombProbe;
using test::Enemy;
using ExplosivePropTest = test::BlastTest;

TEST_F(ExplosivePropTest, PropGoesOffOnceArmingTheSceneBlastArea) {
  // The zombie gets a dynamic body because the blast area is static. The prop's template supplies
  // the area, as the scene text declares none.
  Load(R"({"objects":[{"template":"BarrilExplosivo","position":[0,0]},)" + Enemy("z1", {1.5f, 0}, true) + R"(,
    {"name":"bala","tag":"Bala","position":[-3,0],"behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider","isTrigger":true,"radius":0.1}]}]})");
  Step();
  Explosiones& prop = *engine.Find("BarrilExplosivo")->Get<Explosiones>();
  DamageExplosion& area = *DamageExplosion::sharedInstance.get();
  EXPECT_FALSE(area.explosionado);
  EXPECT_EQ(area.i, 1);
  // At 20 units a second the bullet covers 0.4 a step, so from x = -3 it reaches the prop well
  // within the 20 steps allowed.
  engine.Find("bala")->Get<Rigidbody>()->SetVelocity({20, 0});
  for (int i = 0; i < 20 && !prop.explosionado; ++i) Step();
  ASSERT_TRUE(prop.explosionado);
  EXPECT_TRUE(area.explosionado);
  EXPECT_FALSE(engine.FindIncludingInactive("Barril")->activeSelf());
  EXPECT_TRUE(engine.Find("BarrilExplosivo")->Get<Animator>()->GetBool("Explota"));
  // Arming only sets a flag; the hit on the zombie arrives during the following steps.
  Step(3);
  EXPECT_EQ(Hits("z1"), 1);
  prop.OnTriggerEnter(*engine.Find("bala"));  // a second touch does nothing
  EXPECT_EQ(Hits("z1"), 1);
  // With the 3 steps before, this is 43 steps or 0.86 s, past the end of the animation.
  Step(40);
  EXPECT_FALSE(engine.FindIncludingInactive("BarrilExplosivo")->activeSelf()) << "the animation is hidden after 0.6 s";
  EXPECT_EQ(Hits("z1"), 1);
}

}  // namespace
}  // namespace rf
