// The boss: the zombie's behaviour with a harder bite from further away, a spit on a timer, a health
// bar relative to its maximum, no drops, and no resting off screen.
#include <gtest/gtest.h>

#include "core/scene_table.h"
#include "core/engine_names.h"
#include "enemies/boss1.h"
#include "enemies/escupitajo_boss1.h"
#include "enemies/zombie_test_support.h"
#include "hud/guis.h"
#include "platform/render/animator.h"
#include "platform/scene/object.h"
#include "platform/render/sprite_renderer.h"

namespace rf {
namespace {

using testing_support::CountNamed;
using testing_support::LoadScene;
using testing_support::ScriptedRandom;

class BossBiteProbe : public Behaviour {
 public:
  std::vector<float> hits;
  void Hit(float d) { hits.push_back(d); }
  static void Describe(TypeBuilder<BossBiteProbe>& t) { t.Message("RecibirAtaque", &BossBiteProbe::Hit); }
};
RF_REGISTER_BEHAVIOUR(BossBiteProbe)

// The boss at (0, 0) facing +y, its spit point one unit ahead; the spit template is written inline.
std::string BossScene(Vec2 player, const std::string& more = "") {
  return R"({"objects":[
    {"name":"boss","tag":"Enemy","layer":8,"behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider","radius":0.6},
      {"type":"Animator"},{"type":"Boss1","anim":"boss","speedZombie":2,"speedZombieDeambular":1,"_bar":"fill",
       "lapoObject":"Lapo","transformLapo":"boca"}],
     "children":[{"name":"boca","position":[0,1]},
       {"name":"frame","active":false,"behaviours":[{"type":"SpriteRenderer"}],
        "children":[{"name":"fill","behaviours":[{"type":"SpriteRenderer"}]}]}]},
    {"name":"player","tag":"Player","layer":9,"position":[)" +
         std::to_string(player.x) + "," + std::to_string(player.y) +
         R"(],"behaviours":[{"type":"Rigidbody","bodyType":"static"},{"type":"CircleCollider","radius":0.4},
      {"type":"BossBiteProbe"}]})" +
         more + "]}";
}

struct BossTest : ::testing::Test {
  std::unique_ptr<Engine> engine;
  ScriptedRandom rnd;
  void Build(Vec2 player, float step = 0.02f, const std::string& more = "") {
    EngineDef def = GameEngineDef();
    def.fixedStep = step;
    engine = std::make_unique<Engine>(def);
    engine->SetRandom(&rnd);
    LoadScene(*engine, BossScene(player, more));
    engine->Frame(step);
  }
  Boss1& B() { return *engine->Find("boss")->Get<Boss1>(); }
  Animator& Anim() { return *engine->Find("boss")->Get<Animator>(); }
  std::vector<float>& Hits() { return engine->Find("player")->Get<BossBiteProbe>()->hits; }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Frame(engine->fixedStep());
  }
};

TEST_F(BossTest, TheSpitArmsOnlyAboveFiveSecondsAndLeavesHalfASecondAfterThePose) {
  // 0.25 s steps add up exactly: a timer set to 4.75 reads exactly 5 at the next sighting.
  Build({0, 6}, 0.25f);
  Boss1& b = B();
  b.timeDisparar = 4.75f;
  const float y0 = b.object().Position().y;
  Step();
  EXPECT_EQ(b.timeDisparar, 5.0f);
  EXPECT_FALSE(b.disparo) << "exactly 5 arms nothing";
  Step();
  EXPECT_TRUE(b.disparo) << "above 5 the sighting arms the spit";
  EXPECT_GT(b.object().Position().y, y0) << "and still chases";
  EXPECT_FALSE(Anim().GetBool("AtaqueLapo"));

  const Vec2 before = b.object().Position();
  Step();  // the next sighting spits, and does nothing else
  EXPECT_TRUE(Anim().GetBool("AtaqueLapo"));
  EXPECT_FALSE(b.disparo);
  EXPECT_EQ(b.timeDisparar, 0.0f);
  EXPECT_EQ(b.object().Position().x, before.x);
  EXPECT_EQ(b.object().Position().y, before.y);
  EXPECT_EQ(CountNamed(*engine, "Lapo"), 0u);
  Step(2);  // 0.5 s later
  EXPECT_EQ(CountNamed(*engine, "Lapo"), 1u);
  EXPECT_FALSE(Anim().GetBool("AtaqueLapo"));
}

TEST_F(BossTest, ABossKilledWhileSpittingStillSpitsAndDiesOnceWithoutLoot) {
  Build({0, 6}, 0.02f, R"(,{"name":"GUIS","behaviours":[{"type":"GUIS"}]})");
  GUIS& gui = *GUIS::sharedInstance.get();
  gui.faseActual = kSceneHouse;  // keep the scene: no level end
  EXPECT_EQ(gui.hud.numEnemysInt, 1);
  Boss1& b = B();
  b.disparo = true;
  Step();
  ASSERT_TRUE(Anim().GetBool("AtaqueLapo"));
  b.RecibirDamageBomba(40);
  Step(5);
  EXPECT_TRUE(Anim().GetBool("Morir"));
  EXPECT_EQ(gui.hud.numEnemysInt, 0);
  Step(25);
  EXPECT_EQ(CountNamed(*engine, "Lapo"), 1u) << "the spit leaves from a dead boss";
  EXPECT_EQ(gui.hud.numEnemysInt, 0) << "the count is lowered once";
  EXPECT_EQ(rnd.extraDraws, 0) << "no loot draw";
  EXPECT_GT(b.timeDisparar, 0.5f) << "the spit timer runs on in death";
}

TEST_F(BossTest, ActsAndSpitsOffScreen) {
  Build({0, 6});
  // Never made visible: the common zombie would stand still here.
  B().timeDisparar = 5.5f;
  const float y0 = B().object().Position().y;
  Step(3);
  EXPECT_GT(B().object().Position().y, y0);
  Step(30);
  EXPECT_EQ(CountNamed(*engine, "Lapo"), 1u);
}

TEST_F(BossTest, BitesTenFromThreeUnitsAway) {
  Build({0, 2.5f});  // beyond a common zombie's 1.7
  Step(30);
  ASSERT_FALSE(Hits().empty());
  for (float h : Hits()) EXPECT_FLOAT_EQ(h, 10.0f);
  EXPECT_FLOAT_EQ(B().object().Position().y, 0.0f) << "in range it bites instead of walking";
}

TEST_F(BossTest, TheBarShowsHealthAgainstTheMaximum) {
  Build({20, 20});
  SpriteRenderer& bar = *engine->FindIncludingInactive("fill")->Get<SpriteRenderer>();
  B().HealthChange(0);
  EXPECT_FALSE(bar.object().ActiveInHierarchy()) << "hidden at full health";
  B().RecibirDamageBomba(15);
  EXPECT_TRUE(bar.object().ActiveInHierarchy());
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(B().amount, 0.5f);
}

// ----------------------------------------------------------------- the spit

struct SpitCase {
  const char* what;
  const char* tag;
  bool vanishes;
};

TEST_F(BossTest, TheSpitFliesUpItsAxisAndStopsAtWallsAndTheSurvivor) {
  const SpitCase cases[] = {
      {"a wall", "Pared", true},
      {"the survivor", "Player", true},
      {"a zombie", "Enemy", false},
      {"a pick-up", "Loot", false},
  };
  for (const SpitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Build({20, 20});
    std::string err;
    const Template* lapo = engine->FindTemplate("Lapo", &err);
    ASSERT_NE(lapo, nullptr) << err;
    GameObject* spit = engine->Instantiate(*lapo, {0, 0}, 90.0f);  // turned left: flies toward -x
    Step(5);
    ASSERT_FALSE(spit->IsDestroyed());
    EXPECT_LT(spit->Position().x, -0.1f);
    EXPECT_NEAR(spit->Position().y, 0.0f, 1e-3f);
    GameObject* other = engine->CreateObject("other");
    other->SetTag(c.tag);
    spit->Get<EscupitajoBoss1>()->OnTriggerEnter(*other);
    Step();  // a spit that hit is destroyed by the end of the step: `spit` may dangle from here on
    EXPECT_EQ(CountNamed(*engine, "Lapo") == 0, c.vanishes);
  }
}

}  // namespace
}  // namespace rf
