// The survivor: health read at creation, armour absorption, healing, turning and the trigger, the
// two-stage death, and the start-up dependency check.
#include "player/game_fixture.h"

#include "platform/services/app_services.h"

namespace rf::test {
namespace {

using SurvivorTest = GameFixture;

// A stored 0 is replaced by a fixed 100, not by the stored maximum: with 150 stored, the survivor
// starts at 100 of 150. Both keys must be written before LoadScene, since the health is read while
// the scene comes up.
TEST_F(SurvivorTest, StoredHealthZeroStartsAtHundredButMaximumIsKeptAsStored) {
  store().SetFloat(keys::kVidaPlayer, 0.0f);
  store().SetFloat(keys::kMaxVidaPlayer, 150.0f);
  LoadScene(/*withInventory=*/false);
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 100.0f);
  EXPECT_FLOAT_EQ(player()->maxVidaPlayer, 150.0f);
}

TEST_F(SurvivorTest, StoredHealthIsTakenAsIs) {
  store().SetFloat(keys::kVidaPlayer, 37.5f);
  LoadScene(false);
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 37.5f);
}

// One outfit and the result of one hit. health is the exact remainder, while shown is the damage
// text rounded to a whole number: a loss of 8.6 shows as "9" and a loss of 4.3 as "4".
struct ArmourCase {
  const char* what;
  std::vector<std::pair<int, int>> worn;  // slot, item
  float health;                           // after a hit of 10 at 100
  const char* shown;
};

TEST_F(SurvivorTest, HitsGoThroughTheWornArmour) {
  // The level-2 vest takes 0.14 of the hit, so 10 becomes 8.6 and 91.4 remains. The four level-3
  // pieces together take 0.57, so 4.3 gets through and 95.7 remains.
  const ArmourCase cases[] = {
      {"no armour", {}, 90.0f, "10"},
      {"level-2 vest", {{21, kVest2}}, 91.4f, "9"},
      {"four level-3 pieces", {{20, kHelmet3}, {21, kVest3}, {22, kGloves3}, {24, kBoots3}}, 95.7f, "4"},
      {"level-0 vest absorbs nothing", {{21, kVest0}}, 90.0f, "10"},
      {"armour in the spare slot counts for nothing", {{23, kVest2}}, 90.0f, "10"},
  };
  for (const ArmourCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row runs between its own SetUp and TearDown so that worn pieces do not carry over. The
    // framework also calls SetUp before the body and TearDown after it, so both must bear being
    // called twice in a row.
    SetUp();
    LoadScene();
    // Health is set after loading, so each row starts from 100 whatever the store held.
    player()->vidaPlayer = 100;
    for (auto [slot, item] : c.worn) Put(slot, item, 1, 50);
    player()->RecibirAtaque(10);
    EXPECT_NEAR(player()->vidaPlayer, c.health, 1e-4);
    EXPECT_EQ(gui()->hud.cantidadDamageOCuracion->text, c.shown);
    TearDown();
  }
}

TEST_F(SurvivorTest, ArmourLosesTwiceWhatItAbsorbsAndAWornOutPieceGoes) {
  LoadScene(true, /*slotObjects=*/true);
  Put(21, kVest2, 1, 50);
  player()->RecibirAtaque(10);
  // The vest absorbs 1.4 of the 10 and loses twice that, 2.8, so 50 falls to 47.2.
  EXPECT_NEAR(inv()->Record(21)->amountArmour, 47.2f, 1e-4);
  inv()->Record(21)->amountArmour = 1.0f;
  player()->RecibirAtaque(10);  // 1 - 2.8 < 0: the refresh removes the vest
  EXPECT_TRUE(inv()->Record(21)->isEmpty);
}

TEST_F(SurvivorTest, HealingIsCappedAndShowsTheAmountGiven) {
  LoadScene(false);
  player()->vidaPlayer = 90;
  player()->maxVidaPlayer = 100;
  player()->Curar(30);
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 100.0f);
  // The text shows the 30 asked for, although the cap lets only 10 of it raise the health.
  EXPECT_EQ(gui()->hud.cantidadDamageOCuracion->text, "30");
}

// Arguments are x and y, the result is in degrees from the positive x axis. Directions to the left
// count on past 180: (-1, -1) gives 225, not -135, while (1, -1) gives -45.
TEST_F(SurvivorTest, DirectionAngleTable) {
  EXPECT_NEAR(JoystickPlayer::DireccionAngulo(1, 1), 45.0f, 1e-4);
  EXPECT_NEAR(JoystickPlayer::DireccionAngulo(1, -1), -45.0f, 1e-4);
  EXPECT_NEAR(JoystickPlayer::DireccionAngulo(-1, -1), 225.0f, 1e-4);
  EXPECT_NEAR(JoystickPlayer::DireccionAngulo(-1, 1), 135.0f, 1e-4);
  EXPECT_NEAR(JoystickPlayer::DireccionAngulo(-0.5f, 0.866025f), 120.0f, 1e-3);
}

TEST_F(SurvivorTest, AimAlongAnAxisNeitherTurnsNorFires) {
  // The stock of 50 rules out an empty weapon as the reason why nothing is fired in the first
  // half.
  store().SetInt(keys::kBalas9, 50);
  LoadScene();
  GameObject& body = player()->object();
  engine->input().aim = {1, 0};
  Step(30);
  EXPECT_FLOAT_EQ(body.Rotation(), 0.0f);
  EXPECT_EQ(store().GetInt(keys::kBalas9), 50);

  // The same 30 steps with both components non-zero turn the body to 135 degrees and spend
  // cartridges, so it was the axis alone that held back the turn and the shot.
  engine->input().aim = {-0.7f, 0.7f};
  Step(30);
  EXPECT_NEAR(body.Rotation(), 135.0f, 0.5f);
  EXPECT_LT(store().GetInt(keys::kBalas9), 50);
  EXPECT_GT(Count("TestBala"), 0);
}

TEST_F(SurvivorTest, WalkingAlongAnAxisSetsTheFlagButNeitherTurnsNorReleasesTheFreeze) {
  LoadScene();
  Step();  // standing still: frozen
  ASSERT_EQ(player()->rbPlayer->Constraints(), BodyConstraints::Frozen);
  engine->input().move = {1, 0};
  Step(5);
  EXPECT_TRUE(player()->anim->GetBool("Andar"));
  // The turn is what frees the body, and a direction with a zero component does not turn it, so
  // the walking flag is on while the constraints stay frozen.
  EXPECT_EQ(player()->rbPlayer->Constraints(), BodyConstraints::Frozen);
  EXPECT_FLOAT_EQ(player()->object().Rotation(), 0.0f);
  engine->input().move = {0, 0};
  Step();
  EXPECT_FALSE(player()->anim->GetBool("Andar"));
}

TEST_F(SurvivorTest, FirstDeathPausesAndOpensTheDeathScreen) {
  LoadScene();
  player()->vidaPlayer = -5;
  Step();
  // Health below zero is brought back to exactly 0 before the death screen shows.
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 0.0f);
  EXPECT_EQ(engine->timeScale, 0.0f);
  EXPECT_TRUE(gui()->death.pantallaMuerte->activeSelf());
  // muertoYa stays false here; it is set by the second death, once revivido is true.
  EXPECT_FALSE(player()->muertoYa);
}

TEST_F(SurvivorTest, SecondDeathInTheFirstLevelReloadsItAtOnce) {
  store().SetInt(keys::kFaseAJugar, 0);
  LoadScene();
  Put(3, kFood, 4);
  player()->revivido = true;
  player()->vidaPlayer = 0;
  engine->input().move = {0, 0};
  // The fixed step is called directly, not through Step(), because a whole frame would also carry
  // out the scene change. This way the emptied slot and the pending load can still be seen.
  player()->OnFixedStep(engine->fixedStep());
  EXPECT_TRUE(player()->muertoYa);
  EXPECT_EQ(engine->timeScale, 0.0f);
  EXPECT_TRUE(inv()->Record(3)->isEmpty);
  EXPECT_TRUE(engine->sceneLoadPending());
  Step();
  EXPECT_EQ(engine->activeSceneName(), "SampleScene");
}

TEST_F(SurvivorTest, SecondDeathElsewherePlaysTheDeathAndGoesHomeAfterThreeSeconds) {
  store().SetInt(keys::kFaseAJugar, 3);
  store().SetInt(keys::kVariableFase, 1);
  LoadScene();
  Put(3, kFood, 4);
  player()->revivido = true;
  player()->vidaPlayer = 0;
  Step();
  EXPECT_TRUE(player()->muertoYa);
  EXPECT_TRUE(player()->anim->GetBool("Morir"));
  EXPECT_FALSE(gui()->hud.canvasGeneral->activeSelf());
  EXPECT_TRUE(inv()->Record(3)->isEmpty);
  EXPECT_EQ(store().GetInt(keys::kVariableFase), 0);
  // Time keeps running, unlike in the first level, because the death animation and the wait before
  // going home need it.
  EXPECT_EQ(engine->timeScale, 1.0f);
  // With the step that triggered the death this makes 2.82 s, still short of the three seconds;
  // the 15 steps below bring it to 3.12 s.
  Step(140);  // 2.8 s
  EXPECT_EQ(engine->activeSceneName(), "Test");
  Step(15);
  EXPECT_EQ(engine->activeSceneName(), "Casa2");
  EXPECT_EQ(store().GetInt(keys::kFaseAJugar), 1);
}

TEST_F(SurvivorTest, PostureFollowsTheEquippedWeapon) {
  LoadScene();
  player()->InformarArmaEquipada(kRifle);
  EXPECT_TRUE(player()->tipoArmaRifle);
  EXPECT_TRUE(player()->anim->GetBool("EquipadoRifle"));
  EXPECT_FALSE(player()->anim->GetBool("EquipadoCorta"));
  player()->InformarArmaEquipada(kOddWeapon);  // neither flag: unchanged
  player()->InformarArmaEquipada(999);         // unknown: unchanged
  EXPECT_TRUE(player()->tipoArmaRifle);
  EXPECT_FALSE(player()->tipoArmaCorta);
}

// Reports the failure from inside the call itself, so the test has no later callback to wait for.
class FailingPlatform : public AppPlatform {
 public:
  void CheckDependenciesAsync(std::function<void(DependencyStatus)> done) override {
    done(DependencyStatus::kUnavailableMissing);
  }
};

TEST_F(SurvivorTest, AFailedDependencyCheckIsLoggedWithItsStatus) {
  FailingPlatform failing;
  // Must be set before LoadScene, which triggers the check, and cleared afterwards, because the
  // pointer refers to a local object.
  SetAppPlatform(&failing);
  LoadScene(false);
  SetAppPlatform(nullptr);
  int lines = 0;
  for (auto& l : log) lines += l.find("UnavailableMissing") != std::string::npos;
  // Exactly one line: the status must be neither lost nor logged twice.
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace rf::test
