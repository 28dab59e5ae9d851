// The common zombie: sight, chase and bite, walking back, wandering, bumps, damage, death.
#include <gtest/gtest.h>

#include "core/scene_table.h"
#include "core/engine_names.h"

#include "core/game_database.h"
#include "core/settings_keys.h"
#include "enemies/zombie1_movement.h"
#include "enemies/zombie_test_support.h"
#include "platform/render/animator.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "platform/render/sprite_renderer.h"
#include "hud/guis.h"

namespace rf {

namespace {

using testing_support::CountNamed;
using testing_support::LoadScene;
using testing_support::ScriptedRandom;

// Drives the common zombie in fixed steps or by direct calls and checks its public timers, flags,
// body and animator. Scenes are JSON text joined from ZombieEntry and PlayerEntry; ZombieTest owns
// the engine and gives it a scripted random source, while BiteProbe takes the survivor's place and
// records the damage sent to it. A scene is loaded and stepped once before a test touches the
// zombie, and the zombie must then be made visible before it looks around or wanders.
class BiteProbe : public Behaviour {
 public:
  int bites = 0;
  float last = 0;
  void Hit(float d) {
    ++bites;
    last = d;
  }
  // The zombie bites by sending this message name, so the probe receives the damage without a real
  // player behaviour in the scene.
  static void Describe(TypeBuilder<BiteProbe>& t) { t.Message("RecibirAtaque", &BiteProbe::Hit); }
};
// Registration lets the scene text create the probe by its type name.
RF_REGISTER_BEHAVIOUR(BiteProbe)

std::string ZombieEntry(const char* name, Vec2 at, const std::string& extra = "") {
  // The extra text is pasted in after the last field of Zombie1Movement, so it must begin with a
  // comma, as in ,"maxVidaZombie":1000.
  return std::string(R"({"name":")") + name + R"(","tag":"Enemy","layer":8,"position":[)" + std::to_string(at.x) + "," +
         std::to_string(at.y) +
         R"(],"behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider","radius":0.4},{"type":"Animator"},
            {"type":"Zombie1Movement","speedZombie":2,"speedZombieDeambular":1)" +
         extra + "}]}";
}

// The static body keeps the survivor where the test put it, so the distances stay as written.
std::string PlayerEntry(Vec2 at) {
  return R"({"name":"player","tag":"Player","layer":9,"position":[)" + std::to_string(at.x) + "," + std::to_string(at.y) +
         R"(],"behaviours":[{"type":"Rigidbody","bodyType":"static"},{"type":"CircleCollider","radius":0.4},{"type":"BiteProbe"}]})";
}

struct ZombieTest : ::testing::Test {
  Engine engine{GameEngineDef()};
  // Draws are answered from the script in order. Those made after it runs out are counted in
  // extraDraws, which is how a test shows that nothing more was drawn.
  ScriptedRandom rnd;
  void SetUp() override { engine.SetRandom(&rnd); }
  // Takes entries already separated by commas; an optional entry therefore brings its own leading
  // comma.
  void Scene(const std::string& entries) { LoadScene(engine, R"({"objects":[)" + entries + "]}"); }
  // The lookup is dereferenced unchecked, so the named zombie must be in the loaded scene.
  Zombie1Movement& Z(const char* name = "zombie") { return *engine.Find(name)->Get<Zombie1Movement>(); }
  BiteProbe& Bites() { return *engine.Find("player")->Get<BiteProbe>(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.fixedStep());
  }
  // First frame: starts; then the zombie is made visible.
  void StartVisible(const char* name = "zombie") {
    Step();
    Z(name).OnBecameVisible();
  }
};

// ----------------------------------------------------------------- sight

struct SightCase {
  const char* label;
  // The zombie stands at the origin, so this is also the distance between the two.
  float playerX;
  bool wallBetween;
  bool seen;
  // Biting implies seen: a row with this set needs seen set as well.
  bool biting;
};

class ZombieSight : public ZombieTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(ZombieSight, RayOfElevenUnitsAgainstWallsAndSurvivor) {
  const SightCase& c = GetParam();
  std::string wall = c.wallBetween
                         ? R"(,{"name":"wall","tag":"Pared","layer":0,"position":[3,0],"behaviours":[{"type":"BoxCollider","size":[0.5,6]}]})"
                         : "";
  // The wall covers x from 2.75 to 3.25. The survivor at 6 is within sight range, so only the wall
  // can hide it.
  Scene(ZombieEntry("zombie", {0, 0}) + "," + PlayerEntry({c.playerX, 0}) + wall);
  StartVisible();
  rnd.script = {2, 0, 0, 0};  // a wander plan if unseen: idle
  Step();
  Zombie1Movement& z = Z();
  // The flag goes up while the survivor is in sight, not when sight is lost, so the walk back can
  // begin as soon as the survivor disappears.
  EXPECT_EQ(z.acabaDePerderPlayer, c.seen) << c.label;
  EXPECT_EQ(z.atacando, c.biting) << c.label;
  EXPECT_EQ(z.enMovimiento, !c.seen) << c.label;  // a sighting drops the plan, no sighting draws one
  EXPECT_EQ(z.object().Get<Animator>()->GetBool("Atacar"), c.biting) << c.label;
  // One step at speed 2 covers 0.04 units, so 0.02 leaves a margin and still proves movement.
  if (c.seen && !c.biting) {
    EXPECT_GT(z.object().Position().x, 0.02f) << c.label << ": chasing moves";
  }
}

// The bite range excludes its limit: 1.7 is chased, 1.69 is bitten. At 11.5 the survivor's near
// edge, with a radius of 0.4, is at 11.1 and so still beyond the ray.
INSTANTIATE_TEST_SUITE_P(Cases, ZombieSight,
                         ::testing::Values(SightCase{"exactly 1.7 away is chased", 1.7f, false, true, false},
                                           SightCase{"just inside bite range", 1.69f, false, true, true},
                                           SightCase{"10.5 away is seen", 10.5f, false, true, false},
                                           SightCase{"beyond 11 is unseen", 11.5f, false, false, false},
                                           SightCase{"a wall on layer 0 hides", 6.0f, true, false, false}));

TEST_F(ZombieTest, OffScreenZombieNeitherLooksNorMoves) {
  Scene(ZombieEntry("zombie", {0, 0}) + "," + PlayerEntry({3, 0}));
  // OnBecameVisible is not called here. The survivor at 3 would otherwise be seen, and with an
  // empty script even one wander draw would show in extraDraws.
  Step(5);
  EXPECT_FALSE(Z().acabaDePerderPlayer);
  EXPECT_FALSE(Z().enMovimiento);
  EXPECT_EQ(rnd.extraDraws, 0);
  EXPECT_FLOAT_EQ(Z().object().Position().x, 0.0f);
}

// ----------------------------------------------------------------- bite timer

TEST_F(ZombieTest, BiteTimerBitesOnTheStepThatFindsItAtThreshold) {
  Scene(ZombieEntry("zombie", {0, 0}) + "," + PlayerEntry({1, 0}));
  Step();
  Zombie1Movement& z = Z();
  // Direct: the step that brings the timer to 0.3 does not bite; the next one does.
  z.time = 0.29f;
  // The timer is compared before the step is added: 0.29 is below 0.3, so this call only raises it
  // to about 0.31 and the next one bites.
  z.AtacarAPlayer();
  EXPECT_EQ(Bites().bites, 0);
  EXPECT_GE(z.time, Zombie1Movement::coolDownTime);
  z.AtacarAPlayer();
  EXPECT_EQ(Bites().bites, 1);
  EXPECT_FLOAT_EQ(Bites().last, 4.0f);
  EXPECT_EQ(z.time, 0.0f);
  // A timer left at 0.3 or more (zombie came back into range) bites on its first step in range.
  z.time = 0.35f;
  z.AtacarAPlayer();
  EXPECT_EQ(Bites().bites, 2);
}

TEST_F(ZombieTest, BitesInRangeStartAtZeroAndRepeatEveryThreshold) {
  Scene(ZombieEntry("zombie", {0, 0}) + "," + PlayerEntry({1, 0}));
  StartVisible();
  std::vector<int> biteSteps;
  for (int i = 1; i <= 60; ++i) {
    int before = Bites().bites;
    Step();
    if (Bites().bites != before) biteSteps.push_back(i);
  }
  // The timer starts at 0 and needs at least 15 steps of 0.02 s to reach 0.3; the bite comes on the
  // step after that, and the cycle repeats with the same length.
  ASSERT_GE(biteSteps.size(), 3u);
  // Adding 0.02 fifteen times in floats may end just under 0.3. One more step is then needed,
  // which moves the bite from step 16 to 17.
  EXPECT_GE(biteSteps[0], 16);
  EXPECT_LE(biteSteps[0], 17);
  // A bite leaves the timer at exactly 0, the value it started from, so the same additions and the
  // same rounding repeat.
  EXPECT_EQ(biteSteps[1] - biteSteps[0], biteSteps[0]);
  EXPECT_EQ(biteSteps[2] - biteSteps[1], biteSteps[0]);
  EXPECT_FLOAT_EQ(Z().object().Position().x, 0.0f) << "a biting zombie does not move";
}

// ----------------------------------------------------------------- walking back and wandering

TEST_F(ZombieTest, WalkingBackStopsAtExactlyPointSix) {
  Scene(ZombieEntry("zombie", {0, 0}));
  Step();
  Zombie1Movement& z = Z();
  z.acabaDePerderPlayer = true;
  // The zombie is at the origin, so the target's x is the distance still to walk.
  z.target = {0.61f, 0};
  z.VolverABuscarPlayer();
  EXPECT_TRUE(z.acabaDePerderPlayer) << "0.61 away still walks";
  z.target = {0.6f, 0};
  z.VolverABuscarPlayer();
  EXPECT_FALSE(z.acabaDePerderPlayer) << "0.6 away stops";
  // Arriving must also freeze the body; clearing the flag alone would leave it free to be pushed.
  EXPECT_EQ(z.object().Get<Rigidbody>()->Constraints(), BodyConstraints::Frozen);
}

TEST_F(ZombieTest, WanderArrivalComparesTheFloatDistanceInDoublePrecision) {
  Scene(ZombieEntry("zombie", {0, 0}));
  Step();
  Zombie1Movement& z = Z();
  Animator& anim = *z.object().Get<Animator>();
  z.enMovimiento = true;
  z.numAzar = 0;
  z.targetDeambular = {0.1f, 0};  // a float 0.1 is slightly above the double 0.1
  z.Deambular();
  // As a float, 0.1 is about 0.1000000015, which is greater than the double 0.1, so the zombie has
  // not arrived. A float comparison that accepts equality would stop it here.
  EXPECT_TRUE(anim.GetBool("Andando"));
  EXPECT_EQ(z.object().Get<Rigidbody>()->Constraints(), BodyConstraints::Free) << "still walking";
  z.targetDeambular = {0.09f, 0};
  z.Deambular();
  EXPECT_FALSE(anim.GetBool("Andando"));
  EXPECT_EQ(z.object().Get<Rigidbody>()->Constraints(), BodyConstraints::Frozen) << "arrived";
}

TEST_F(ZombieTest, WanderPlanDrawsItsFourValuesAndPausesTheDrawnSeconds) {
  Scene(ZombieEntry("zombie", {0, 0}));
  StartVisible();
  rnd.script = {1, 0, 3, -5};  // walk, pause 0 s, to (+3, -5)
  Step();
  Zombie1Movement& z = Z();
  EXPECT_TRUE(z.enMovimiento);
  EXPECT_EQ(z.a, 3);
  EXPECT_EQ(z.b, -5);
  EXPECT_FLOAT_EQ(z.targetDeambular.x, 3.0f);
  EXPECT_FLOAT_EQ(z.targetDeambular.y, -5.0f);
  // 400 steps are 8 s, while the walk takes about 5.83 s or 292 steps, which leaves ample time for
  // the next plan to be drawn.
  Step(400);  // 5.83 units at 1 unit/s: arrives, pauses 0 s, draws again (the range minimums)
  // One new plan takes four draws. More are allowed, since a plan drawn from the minimums may
  // itself end before the steps do.
  EXPECT_GE(rnd.extraDraws, 4);
}

TEST_F(ZombieTest, IdlePlanStandsUntilDropped) {
  Scene(ZombieEntry("zombie", {0, 0}));
  StartVisible();
  // The first value, 2, picks standing still. The offsets of 4 that follow must not pull the
  // zombie away from x 0.
  rnd.script = {2, 3, 4, 4};
  Step(50);
  EXPECT_TRUE(Z().enMovimiento);
  EXPECT_EQ(rnd.extraDraws, 0) << "the idle plan is kept";
  EXPECT_FLOAT_EQ(Z().object().Position().x, 0.0f);
}

// ----------------------------------------------------------------- bumps

struct BumpCase {
  const char* label;
  const char* otherTag;
  bool atacando;
  // False for the start of a contact, true for one that goes on. It selects the limit for giving
  // up the walk back: 2 on the start, 4 while touching.
  bool stay;
  // chocar leads to dropping the wander plan at 0.7, buscar to giving up the walk back; a contact
  // that counts advances both by one step of 0.02.
  float chocar, buscar;            // timers before
  float chocarAfter, buscarAfter;  // timers after
  bool planKept, walkBackKept;
};

class ZombieBump : public ZombieTest, public ::testing::WithParamInterface<BumpCase> {};

// Calls the contact handlers directly. The other object has only a tag, so no physics contact can
// add to the timers.
TEST_P(ZombieBump, TimersAndThresholds) {
  const BumpCase& c = GetParam();
  Scene(ZombieEntry("zombie", {0, 0}) + R"(,{"name":"other","tag":")" + c.otherTag + R"("})");
  Step();
  Zombie1Movement& z = Z();
  z.atacando = c.atacando;
  // Both flags start set, whatever the row, so that losing either one shows.
  z.enMovimiento = true;
  z.acabaDePerderPlayer = true;
  z.timeEsperaChocar = c.chocar;
  z.timeEsperaBuscarPlayer = c.buscar;
  GameObject& other = *engine.Find("other");
  if (c.stay) z.OnCollisionStay(other);
  else z.OnCollisionEnter(other);
  EXPECT_NEAR(z.timeEsperaChocar, c.chocarAfter, 1e-5) << c.label;
  EXPECT_NEAR(z.timeEsperaBuscarPlayer, c.buscarAfter, 1e-5) << c.label;
  EXPECT_EQ(z.enMovimiento, c.planKept) << c.label;
  EXPECT_EQ(z.acabaDePerderPlayer, c.walkBackKept) << c.label;
}

// A timer at its limit returns to 0 and clears only its own flag: 0.7 and 0 become 0 and 0.02, the
// plan goes and the walk back stays. A buscar of 3 lies between the two limits, so it gives up on
// contact start but merely grows to 3.02 while touching. Biting shields a zombie from bumps with
// other zombies, not from walls.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZombieBump,
    ::testing::Values(BumpCase{"wall advances both", "Pared", false, false, 0, 0, 0.02f, 0.02f, true, true},
                      BumpCase{"wall while biting still counts", "Pared", true, false, 0, 0, 0.02f, 0.02f, true, true},
                      BumpCase{"zombie while biting is ignored", "Enemy", true, false, 0.5f, 1, 0.5f, 1, true, true},
                      BumpCase{"zombie not biting counts", "Enemy", false, true, 0.5f, 1, 0.52f, 1.02f, true, true},
                      BumpCase{"other tags are ignored", "Loot", false, false, 0.5f, 1, 0.5f, 1, true, true},
                      BumpCase{"bump timer at 0.7 drops the plan", "Pared", false, false, 0.7f, 0, 0, 0.02f, false, true},
                      BumpCase{"give-up at 2 on contact start", "Pared", false, false, 0, 3, 0.02f, 0, true, false},
                      BumpCase{"give-up needs 4 while touching", "Pared", false, true, 0, 3, 0.02f, 3.02f, true, true},
                      BumpCase{"give-up at 4 while touching", "Pared", false, true, 0, 4, 0.02f, 0, true, false}));

// ----------------------------------------------------------------- damage, bar, death

TEST_F(ZombieTest, BulletDamageIsTheWeaponEquippedAtContact) {
  const Database& db = GameDatabase();
  const Item* rifle = db.FindItemInDatabase(1);
  const Item* pistol = db.FindItemInDatabase(kDefaultWeaponId);
  ASSERT_TRUE(rifle && pistol);
  // With equal damage the final check could not tell which weapon was used.
  ASSERT_NE(rifle->stats.damage, pistol->stats.damage);
  // Health of 1000 keeps the zombie alive after the hit, so the exact loss can be read.
  Scene(ZombieEntry("zombie", {3, 0}, R"(,"maxVidaZombie":1000)") +
        R"(,{"name":"bala","tag":"Bala","layer":11,"behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider","isTrigger":true,"radius":0.1}]})");
  engine.store().SetInt(keys::kArmaEquipadaActual, 1);  // fired with the rifle
  Step();
  engine.Find("bala")->Get<Rigidbody>()->SetVelocity({20, 0});
  // At 20 units a second the bullet moves 0.4 a step, so it is near 0.8 here and touches the
  // zombie only from about 2.5. The weapon therefore changes before contact, and the ten steps
  // after that carry it into the zombie.
  Step(2);
  engine.store().SetInt(keys::kArmaEquipadaActual, kDefaultWeaponId);  // changed while in flight
  Step(10);
  EXPECT_FLOAT_EQ(Z().vidaZombie, 1000 - pistol->stats.damage);
}

TEST_F(ZombieTest, UnknownWeaponLeavesHealth) {
  Scene(ZombieEntry("zombie", {0, 0}));
  Step();
  engine.store().SetInt(keys::kArmaEquipadaActual, 999);
  Z().RecibirDamage();
  // 10 is the health of a zombie whose entry sets no maximum. A weapon id that is not in the
  // database must take nothing from it.
  EXPECT_FLOAT_EQ(Z().vidaZombie, 10);
}

TEST_F(ZombieTest, HealthBarUsesTheFixedScaleTen) {
  Scene(ZombieEntry("zombie", {0, 0}, R"(,"_bar":"fill")") +
        R"(,{"name":"fill","active":false,"behaviours":[{"type":"SpriteRenderer"}]})");
  Step();
  Zombie1Movement& z = Z();
  SpriteRenderer& bar = *engine.FindIncludingInactive("fill")->Get<SpriteRenderer>();
  z.HealthChange(z.vidaZombie);
  EXPECT_FALSE(bar.object().activeSelf()) << "health 10 shows no bar";
  // Sent by name, the way other objects deliver bomb damage: 10 - 5 leaves 5, and 5 / 10 fills
  // half the bar.
  z.object().SendMessage("RecibirDamageBomba", 5);
  EXPECT_TRUE(bar.object().activeSelf());
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);
}

// The shipped zombie keeps its bar in a hidden frame: a hurt zombie must show the frame and the fill.
TEST_F(ZombieTest, TheShippedZombieShowsItsWholeBarOnceHurt) {
  Scene(R"({"template":"Zombie","name":"zombie","position":[0,0]})");
  Step();
  GameObject* frame = engine.FindIncludingInactive("BarraVida");
  GameObject* fill = engine.FindIncludingInactive("BarraVidaRelleno");
  ASSERT_TRUE(frame && fill);
  EXPECT_FALSE(frame->ActiveInHierarchy());
  Z().RecibirDamageBomba(3);
  EXPECT_TRUE(frame->ActiveInHierarchy());
  // Checked through the hierarchy because the fill's own flag could be on while a hidden parent
  // still keeps it from being drawn.
  EXPECT_TRUE(fill->ActiveInHierarchy());
  // 10 - 3 leaves 7, which is 0.7 on the scale of ten.
  EXPECT_FLOAT_EQ(fill->Get<SpriteRenderer>()->fillAmount, 0.7f);
}

TEST_F(ZombieTest, DeathOffScreenIsProcessedOnceAndDropsOnce) {
  Scene(ZombieEntry("zombie", {2, 1}, R"(,"loot149":"Loot 149")") +
        R"(,{"name":"GUIS","behaviours":[{"type":"GUIS"}]})");
  GUIS& gui = *GUIS::sharedInstance.get();
  EXPECT_EQ(gui.hud.numEnemysInt, 1);
  Step();
  gui.faseActual = kSceneHouse;  // no level end: the scene must stay for the checks below
  Zombie1Movement& z = Z();
  // The zombie was never made visible, so what follows shows that death does not wait for it to be
  // on screen.
  ASSERT_FALSE(z.activo);
  z.RecibirDamageBomba(12);
  // Damage only lowers the health; the death and its drop are handled in the next step, so the
  // script can still be set here.
  rnd.script = {26, 42};  // band A, last entry: loot149
  Step();
  EXPECT_EQ(gui.hud.numEnemysInt, 0);
  EXPECT_TRUE(z.muerto1Vez);
  // A corpse with its collider off no longer blocks anyone, and an area that counts zombies by
  // contact loses it.
  EXPECT_FALSE(z.object().Get<CircleCollider>()->enabled());
  EXPECT_TRUE(z.object().Get<Animator>()->GetBool("Morir"));
  EXPECT_EQ(CountNamed(engine, "Loot 149"), 1u);
  // Health stays below zero during these steps, so only muerto1Vez keeps the count and the drop
  // from being handled again.
  Step(20);
  EXPECT_EQ(gui.hud.numEnemysInt, 0);
  EXPECT_EQ(CountNamed(engine, "Loot 149"), 1u);
  EXPECT_EQ(rnd.extraDraws, 0) << "no second drop roll";
  EXPECT_EQ(z.object().Get<Rigidbody>()->Constraints(), BodyConstraints::Frozen);
}

}  // namespace
}  // namespace rf
