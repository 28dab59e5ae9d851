// The stand-alone explosion sequence: it runs when the scene raises it, then hides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/blast_fixture.h"
#include "player/damage_explosion.h"
#include "player/explosion_misil.h"

namespace rf {
namespace {

using ExplosionSequenceTest = test::BlastTest;

TEST_F(ExplosionSequenceTest, StandAloneSequenceRunsWhenRaised) {
  // The blast area stays at the origin while the sequence plays at (5,5), so the link between them
  // is not one of contact.
  Load(R"({"objects":[{"name":"area","behaviours":[{"type":"CircleCollider","isTrigger":true,"radius":1},{"type":"DamageExplosion"}]},
    {"template":"Explosion","position":[5,5]}]})");
  Step();
  ExplosionMisil& ex = *engine.Find("Explosion")->Get<ExplosionMisil>();
  Step(5);
  EXPECT_FALSE(engine.Find("area")->Get<DamageExplosion>()->explosionado) << "nothing until the scene raises it";
  // The flag is the whole trigger, and one step is enough for the sequence to pass it on to the
  // area.
  ex.explosionado = true;
  Step();
  EXPECT_TRUE(engine.Find("area")->Get<DamageExplosion>()->explosionado);
  // 40 steps of 0.02 s make 0.8 s, beyond the 0.6 s sequence, which also lowers its own flag.
  Step(40);
  EXPECT_FALSE(engine.FindIncludingInactive("Explosion")->activeSelf());
  EXPECT_FALSE(ex.explosionado);
}

}  // namespace
}  // namespace rf
