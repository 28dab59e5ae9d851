// The gun: magazine against the stored total, timed reloads, rocket trigger time, equipping, and the
// equipped medicine.
#include "player/game_fixture.h"

namespace rf::test {
namespace {

struct GunTest : GameFixture {
  // Holds the trigger (aim deflected) for `steps` physics steps.
  void Hold(int steps) {
    engine->input().aim = {0.7f, 0.7f};
    Step(steps);
    engine->input().aim = {0, 0};
  }
  void Equip(int id) {
    gun()->InformarArmaEquipada(id);
    player()->InformarArmaEquipada(id);
  }
};

TEST_F(GunTest, AShortTotalLimitsTheMagazineAndNoReloadStartsWhenItRunsOut) {
  store().SetInt(keys::kBalas7, 12);
  LoadScene();
  Equip(kRifle);
  EXPECT_EQ(gun()->cargador, 12);
  Hold(200);  // 4 s at a 0.1 s cadence: more than enough for 12 shots
  EXPECT_EQ(store().GetInt(keys::kBalas7), 0);
  EXPECT_EQ(gun()->municion7, 0);
  EXPECT_EQ(gun()->cargador, 0);
  EXPECT_EQ(Count("TestBala"), 12);
  EXPECT_FALSE(gun()->animRecargar->activeSelf());
  EXPECT_EQ(gun()->cargadorText->text, "0");
}

TEST_F(GunTest, ManualReloadRefillsAfterTheReloadTimeLessTheTimerStart) {
  store().SetInt(keys::kBalas7, 100);
  LoadScene();
  Equip(kRifle);
  gun()->cargador = 5;
  gun()->Recargar();
  Step(10);
  EXPECT_TRUE(gun()->animRecargar->activeSelf());
  EXPECT_GT(gun()->redondaCargador->fillAmount, 0.0f);
  EXPECT_LT(gun()->redondaCargador->fillAmount, 1.0f);
  Step(80);  // 1.8 s: still reloading (2.0 - 0.1 = 1.9 s of steps)
  EXPECT_EQ(gun()->cargador, 0);
  Step(10);
  EXPECT_EQ(gun()->cargador, 30);
  EXPECT_FALSE(gun()->animRecargar->activeSelf());
  EXPECT_EQ(store().GetInt(keys::kBalas7), 100);
}

TEST_F(GunTest, EveryShotSpendsOneStoredCartridgeSoPickUpsCountFromTheNextShot) {
  store().SetInt(keys::kBalas9, 20);
  LoadScene();
  Hold(16);  // the first cadence period, then one shot
  ASSERT_EQ(store().GetInt(keys::kBalas9), 19);
  ASSERT_EQ(Count("TestBala"), 1);
  store().SetInt(keys::kBalas9, 119);  // a pick-up adds to the stored total
  Hold(40);
  const int shots = Count("TestBala") - 1;
  ASSERT_GT(shots, 0);
  EXPECT_EQ(store().GetInt(keys::kBalas9), 119 - shots);
  EXPECT_EQ(gun()->currentAmmunition, 119 - shots);
}

TEST_F(GunTest, ARocketWeaponFiresAboutEverySixTenthsOfASecond) {
  store().SetInt(keys::kBalasMisil, 10);
  LoadScene();
  Equip(kLauncher);
  ASSERT_TRUE(gun()->esMisil);
  engine->input().aim = {0.7f, 0.7f};
  std::vector<int> shotSteps;
  int last = 10;
  for (int s = 0; s < 200; ++s) {
    Step();
    int now = store().GetInt(keys::kBalasMisil);
    if (now != last) shotSteps.push_back(s);
    last = now;
  }
  ASSERT_GE(shotSteps.size(), 4u);
  for (size_t i = 1; i < shotSteps.size(); ++i) {
    float gap = float(shotSteps[i] - shotSteps[i - 1]) * engine->fixedStep();
    EXPECT_NEAR(gap, 0.6f, 0.061f);
  }
  EXPECT_EQ(Count("TestMisil"), int(shotSteps.size()));
  EXPECT_EQ(Count("TestBala"), 0);
}

TEST_F(GunTest, ARocketAfterBulletsNeedsNoWaitForItsFirstShot) {
  store().SetInt(keys::kBalas9, 200);
  store().SetInt(keys::kBalasMisil, 5);
  LoadScene();
  Hold(400);  // some 27 pistol shots, each growing the trigger timer by one step
  Equip(kLauncher);
  Step(20);  // cadence of the launcher has passed
  Hold(1);
  EXPECT_EQ(store().GetInt(keys::kBalasMisil), 4);
}

TEST_F(GunTest, UnknownAndOddWeaponsAreHandledAsTheirFaults) {
  store().SetInt(keys::kBalas9, 30);
  LoadScene();
  Equip(999);  // stored, nothing else
  EXPECT_EQ(store().GetInt(keys::kArmaEquipadaActual), 999);
  EXPECT_EQ(gun()->currentAmmunition, 30);
  Equip(kOddWeapon);  // kind 99: keeps the pistol's ammunition, shots spend nothing
  Hold(30);
  EXPECT_EQ(store().GetInt(keys::kBalas9), 30);
}

TEST_F(GunTest, AbsentWeaponKeyMinusOneBecomesTheDefaultPistol) {
  store().SetInt(keys::kArmaEquipadaActual, -1);
  store().SetString(keys::kInventory, "");  // saved inventory (damaged): it does not equip for us
  LoadScene(false);
  EXPECT_EQ(gun()->armaEquipadaId, kPistol);
  EXPECT_EQ(store().GetInt(keys::kArmaEquipadaActual), kPistol);
}

TEST_F(GunTest, MedicineIsUsedOnlyBelowFullHealthAndTheLastUnitUnequips) {
  LoadScene();
  Put(25, kMedicine, 2);
  gun()->InformarMedicinaEquipada(kMedicine);
  player()->vidaPlayer = player()->maxVidaPlayer = 100;
  gun()->UsarMedicinaEquipada();
  EXPECT_EQ(inv()->Record(25)->amount, 2);

  player()->vidaPlayer = 50;
  gun()->UsarMedicinaEquipada();
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 80.0f);
  EXPECT_EQ(inv()->Record(25)->amount, 1);
  player()->vidaPlayer = 90;
  gun()->UsarMedicinaEquipada();
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 100.0f);
  EXPECT_TRUE(inv()->Record(25)->isEmpty);
  EXPECT_EQ(store().GetInt(keys::kMedicinaEquipadaActual), -1);
  player()->vidaPlayer = 10;
  gun()->UsarMedicinaEquipada();  // none equipped
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 10.0f);
}

}  // namespace
}  // namespace rf::test
