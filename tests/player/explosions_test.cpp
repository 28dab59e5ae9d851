// Rockets and explosive props: the 0.6 s sequence, log lines, once-per-target damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_database.h"
#include "core/engine_names.h"
#include "items/inventory_equipo.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "player/damage_explosion.h"
#include "player/explosiones.h"
#include "player/explosion_misil.h"
#include "player/explosions.h"
#include "player/proyectil_misil.h"
#include "player/joystick_player.h"

namespace rf {
namespace {

// Stands in for a zombie's health: it counts the blast messages an object receives and keeps the
// last damage, so a test can tell one hit from several.
class BombProbe : public Behaviour {
 public:
  int hits = 0;
  float last = 0;
  void Hit(float d) {
    ++hits;
    last = d;
  }
  // The blast reaches Hit through this message name, so a change of the name here would leave the
  // counters at zero.
  static void Describe(TypeBuilder<BombProbe>& t) { t.Message("RecibirDamageBomba", &BombProbe::Hit); }
};
// Registration lets the scene JSON create the probe by its type name.
RF_REGISTER_BEHAVIOUR(BombProbe)

// Zombie stand-ins; `moving` gives them a dynamic body (needed next to static blast areas).
std::string Enemy(const char* name, Vec2 at, bool moving = false) {
  // Builds the JSON text of one object with no comma after it, so the caller writes the
  // separators. The name goes in unescaped and must hold no quotes.
  return std::string(R"({"name":")") + name + R"(","tag":"Enemy","layer":8,"position":[)" + std::to_string(at.x) + "," +
         std::to_string(at.y) + "],\"behaviours\":[" +
         (moving ? R"({"type":"Rigidbody"},)" : "") + R"({"type":"CircleCollider","radius":0.3},{"type":"BombProbe"}]})";
}

// Each test gets its own engine on the shipped definitions, and the captured log lets it check the
// lines an explosion writes as well as its effects.
struct ExplosionTest : ::testing::Test {
  Engine engine{GameEngineDef()};
  std::vector<std::string> log;
  void SetUp() override {
    SetLogToStderr(false);
    SetLogCapture([this](std::string_view l) { log.emplace_back(l); });
  }
  void TearDown() override {
    // The capture must be removed here: members are destroyed in reverse order, so log goes before
    // engine, and a line written by the dying engine would otherwise land in a dead vector.
    SetLogCapture(nullptr);
    SetLogToStderr(true);
  }
  void Load(const std::string& text) {
    std::string err;
    ASSERT_TRUE(engine.LoadSceneJson(nlohmann::json::parse(text), "Test", &err)) << err;
  }
  void Step(int n = 1) {
    // Each frame is given exactly one fixed step, which lets the tests treat step counts as time:
    // 30 steps are 0.6 s.
    for (int i = 0; i < n; ++i) engine.Frame(engine.fixedStep());
  }
  // Inactive objects are searched too, so a count can be read whatever state the target is in. The
  // name must exist and carry a BombProbe.
  int Hits(const char* n) { return engine.FindIncludingInactive(n)->Get<BombProbe>()->hits; }
};

TEST_F(ExplosionTest, RocketHitsEachZombieInsideOnceAndTheShooterOnceThroughArmour) {
  // Turned by -90 degrees, the rocket flies along +x at 10 units a second, or 0.2 a step. The
  // wall's near face is at 1.6 - 0.25 = 1.35, so the 30 steps allowed below are plenty.
  Load(R"({"objects":[
    {"template":"Misil","position":[0,0],"rotation":-90,"set":{"ProyectilMisil":{"speedBala":10,"damage":30}}},
    {"name":"wall","tag":"Pared","position":[1.6,0],"behaviours":[{"type":"BoxCollider","size":[0.5,10]}]},
    )" + Enemy("z1", {1, 1.2f}) + "," + Enemy("z2", {1, -1.2f}) + "," + Enemy("z3", {-0.5f, 0}) + "," +
       Enemy("late", {30, 0}) + R"(,
    {"name":"player","tag":"Player","layer":9,"position":[-0.6,-1],"behaviours":[{"type":"CircleCollider","radius":0.4},{"type":"JoystickPlayer"}]},
    {"name":"inv","behaviours":[{"type":"InventoryEquipo"}]}]})");
  Step();
  // A level-2 vest absorbs 0.14 of every hit.
  const Item* vest = GameDatabase().FindItemInDatabase(34);
  ASSERT_TRUE(vest && vest->typeChaleco && vest->stats.nivel == 2);
  // Slot 21 holds the vest. Its record is written directly, so the test does not depend on picking
  // up or equipping.
  SlotInfo& worn = *InventoryEquipo::sharedInstanceInv->Record(21);
  worn.isEmpty = false;
  worn.itemId = 34;
  worn.amount = 1;
  worn.amountArmour = 50;
  JoystickPlayer& player = *JoystickPlayer::sharedInstance.get();
  // Health is read before the impact, since the checks below measure the loss from it.
  float health = player.vidaPlayer;

  ProyectilMisil& rocket = *engine.Find("Misil")->Get<ProyectilMisil>();
  for (int i = 0; i < 30 && !rocket.explosionado; ++i) Step();
  ASSERT_TRUE(rocket.explosionado);
  EXPECT_EQ(rocket.i, 3);
  Step(5);
  EXPECT_EQ(Hits("z1") + Hits("z2") + Hits("z3"), 3);
  EXPECT_EQ(Hits("z1"), 1);
  EXPECT_FLOAT_EQ(engine.Find("z1")->Get<BombProbe>()->last, 30);
  EXPECT_TRUE(rocket.danyoRecibidoZombie);
  // The vest leaves 30 * 0.86 = 25.8 of damage. A second hit would take 51.6, far outside the
  // tolerance.
  EXPECT_NEAR(player.vidaPlayer, health - 30 * (1 - 0.14f), 1e-3);

  // Only 5 steps have passed since the impact, and 10 more make 0.3 s, so the zombie arrives while
  // the 0.6 s sequence is still running and must still go unhurt.
  engine.Find("late")->SetPosition(engine.Find("Misil")->Position() + Vec2{0, 1});  // arrives later
  Step(10);
  EXPECT_EQ(Hits("late"), 0);
  EXPECT_EQ(Hits("z1") + Hits("z2") + Hits("z3"), 3) << "no more hits while they stay";
  EXPECT_NEAR(player.vidaPlayer, health - 30 * (1 - 0.14f), 1e-3) << "the survivor is hurt once";

  // This brings the total to 45 steps, or 0.9 s, since the impact.
  Step(30);
  EXPECT_FALSE(engine.FindIncludingInactive("Misil")->activeSelf()) << "hidden when the 0.6 s are over";
  // Other log lines are filtered out, then the vectors are compared whole, so a repeated line or a
  // changed order fails as well as a lost one.
  std::vector<std::string> want{"explosiono", "true true", "true false"};
  std::vector<std::string> got;
  for (auto& l : log)
    if (l == "explosiono" || l == "true true" || l == "true false") got.push_back(l);
  EXPECT_EQ(got, want);
}

TEST_F(ExplosionTest, RocketIgnoresCratesOfOtherTags) {
  Load(R"({"objects":[
    {"template":"Misil","position":[0,0],"rotation":-90,"set":{"ProyectilMisil":{"speedBala":10}}},
    {"name":"crate","tag":"Untagged","position":[1.2,0],"behaviours":[{"type":"BoxCollider","size":[0.5,3]}]}]})");
  // 20 steps would carry the rocket 4 units, while the crate's near face is at 0.95, so it has had
  // time to meet the crate.
  Step(20);
  EXPECT_FALSE(engine.Find("Misil")->Get<ProyectilMisil>()->explosionado);
}

TEST_F(ExplosionTest, PropGoesOffOnceArmingTheSceneBlastArea) {
  // Enemy is asked for a moving body here, as the prop and its blast area stand still.
  Load(R"({"objects":[{"template":"BarrilExplosivo","position":[0,0]},)" + Enemy("z1", {1.5f, 0}, true) + R"(,
    {"name":"bala","tag":"Bala","position":[-3,0],"behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider","isTrigger":true,"radius":0.1}]}]})");
  Step();
  Explosiones& prop = *engine.Find("BarrilExplosivo")->Get<Explosiones>();
  DamageExplosion& area = *DamageExplosion::sharedInstance.get();
  EXPECT_FALSE(area.explosionado);
  EXPECT_EQ(area.i, 1);
  engine.Find("bala")->Get<Rigidbody>()->SetVelocity({20, 0});
  // The loop stops at the step of the touch, so the checks below see the prop just after it goes
  // off.
  for (int i = 0; i < 20 && !prop.explosionado; ++i) Step();
  ASSERT_TRUE(prop.explosionado);
  EXPECT_TRUE(area.explosionado);
  EXPECT_FALSE(engine.FindIncludingInactive("Barril")->activeSelf());
  EXPECT_TRUE(engine.Find("BarrilExplosivo")->Get<Animator>()->GetBool("Explota"));
  Step(3);
  EXPECT_EQ(Hits("z1"), 1);
  // The bullet is passed in by hand to repeat the touch whatever has become of its flight.
  prop.OnTriggerEnter(*engine.Find("bala"));  // a second touch does nothing
  EXPECT_EQ(Hits("z1"), 1);
  Step(40);
  EXPECT_FALSE(engine.FindIncludingInactive("BarrilExplosivo")->activeSelf()) << "the animation is hidden after 0.6 s";
  // The count is read again after the prop is hidden, to show that the end of the sequence deals
  // no second hit.
  EXPECT_EQ(Hits("z1"), 1);
}

TEST_F(ExplosionTest, StandAloneSequenceRunsWhenRaised) {
  Load(R"({"objects":[{"name":"area","behaviours":[{"type":"CircleCollider","isTrigger":true,"radius":1},{"type":"DamageExplosion"}]},
    {"template":"Explosion","position":[5,5]}]})");
  Step();
  ExplosionMisil& ex = *engine.Find("Explosion")->Get<ExplosionMisil>();
  Step(5);
  EXPECT_FALSE(engine.Find("area")->Get<DamageExplosion>()->explosionado) << "nothing until the scene raises it";
  // Nothing touches the sequence in this scene; raising the flag by hand plays the scene's part.
  ex.explosionado = true;
  Step();
  EXPECT_TRUE(engine.Find("area")->Get<DamageExplosion>()->explosionado);
  Step(40);
  EXPECT_FALSE(engine.FindIncludingInactive("Explosion")->activeSelf());
  // The component is still readable through ex because the object is only deactivated, not
  // destroyed.
  EXPECT_FALSE(ex.explosionado);
}

}  // namespace
}  // namespace rf
