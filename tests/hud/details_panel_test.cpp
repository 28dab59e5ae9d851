// Item details: the three panels with their bars and values, and opening ammunition boxes and money
// from a slot's details control.
#include "i18n/i18n_link.h"
#include "items/hub_fixture.h"

namespace rf::test {
namespace {

using DetailsTest = HubFixture;

// Checks the bars as fractions and the texts as raw values, both from the same item.
TEST_F(DetailsTest, WeaponBarsAndTexts) {
  LoadLevel();
  Put(3, hub::kRifle, 1);
  gui()->MostrarEspecificaciones(3);
  EXPECT_TRUE(Shown("especificacionesArma"));
  struct Bar {
    const char* name;
    float fill;
  };
  // Damage 8.5 of 17 fills 0.5, and 30 rounds of 100 fill 0.3. The two times are turned round so
  // that a quicker weapon has the longer bar: a cadence of 0.1 gives 1 - 0.1 = 0.9, and a reload
  // of 2.5 gives 1 - 2.5 / 10 = 0.75.
  for (const Bar& b : {Bar{"barraEspecificacionesAtaque", 0.5f}, Bar{"barraEspecificacionesCadencia", 0.9f},
                       Bar{"barraEspecificacionesRecarga", 0.75f}, Bar{"barraEspecificacionesBalasCargador", 0.3f}})
    EXPECT_NEAR(Fill(b.name), b.fill, 1e-6) << b.name;
  EXPECT_EQ(Text("datoDaño"), "8.5");
  EXPECT_EQ(Text("datoCadencia"), "0.1");
  EXPECT_EQ(Text("datoRecarga"), "2.5");
  EXPECT_EQ(Text("datoBalasCargador"), "30");
  EXPECT_EQ(Text("datoTipoMunicion"), i18n::AmmoName(7));  // its name, not its code
  EXPECT_EQ(Text("datoNombre"), "Rifle");
  EXPECT_EQ(Text("datoDescripcionArma"), "about Rifle");
  EXPECT_EQ(Obj("imagenArmaEspecificaciones")->Get<UiImage>()->sprite, "Items/Test");
}

TEST_F(DetailsTest, ArmourShowsTheDatabaseDurabilityNotTheWornOne) {
  LoadLevel();
  // The slot's own durability is 12, far from the item's 150, so a panel reading the worn value
  // would show 12 and fail.
  Put(21, hub::kHelmet, 1, 12.0f);
  gui()->MostrarEspecificaciones(21);
  EXPECT_TRUE(Shown("especificacionesArmadura"));
  EXPECT_NEAR(Fill("barraEspecificacionesDuracionArmadura"), 0.75f, 1e-6);
  // Level 2 fills two thirds of the bar, so level 3 is a full one.
  EXPECT_NEAR(Fill("barraEspecificacionesNivelArmadura"), 2.0f / 3.0f, 1e-6);
  EXPECT_EQ(Text("datoDurabilidad"), "150");
  EXPECT_EQ(Text("datoNivel"), "2");
  EXPECT_EQ(Text("datoNombreArmadura"), "Casco");
}

TEST_F(DetailsTest, OpeningAnAmmunitionBoxAddsOneUnitsCartridges) {
  LoadLevel();
  // The starting count is read rather than assumed, so the test holds whatever ammunition the
  // level begins with.
  const int before = store().GetInt(keys::kBalas7);
  Put(5, hub::kAmmo7, 3, 30.0f);
  gui()->MostrarEspecificaciones(5);
  // Opening the details of a box consumes it at once, without a panel. One box of the three is
  // used, so 30 rounds are added and not 90, and the store, the gun and the text on screen must
  // agree.
  EXPECT_EQ(store().GetInt(keys::kBalas7), before + 30);
  EXPECT_EQ(DispararArmaEquipada::sharedInstance->municion7, before + 30);
  EXPECT_EQ(Text("TextoBalas7"), std::to_string(before + 30));
  EXPECT_EQ(inv()->Record(5)->amount, 2);
  // A box of a kind no gun fires is used up without adding anything.
  Put(6, hub::kOddAmmo, 1, 10.0f);
  gui()->MostrarEspecificaciones(6);
  EXPECT_TRUE(inv()->Record(6)->isEmpty);
  EXPECT_EQ(store().GetInt(keys::kBalas7), before + 30);
}

TEST_F(DetailsTest, OpeningMoneyAddsTheWholePartToStoreAndInventory) {
  LoadLevel();
  store().SetInt(keys::kDinero, 100);
  // The fraction is dropped, not rounded: 100 + 49.9 gives 149, where rounding would give 150.
  Put(2, hub::kMoney, 1, 49.9f);
  gui()->MostrarEspecificaciones(2);
  EXPECT_EQ(store().GetInt(keys::kDinero), 149);
  // Only the store was given the 100, yet the inventory's own count must end at the same total, or
  // a later save could write back a different sum.
  EXPECT_EQ(inv()->dinero, 149);
  EXPECT_EQ(Text("TextoDinero"), "149");
  EXPECT_TRUE(inv()->Record(2)->isEmpty);
}

TEST_F(DetailsTest, EmptySlotsAndPlainItemsChangeNothingAndPanelsStack) {
  LoadLevel();
  Put(1, hub::kPlain, 4);
  // Slot 0 was never filled, and slot 1 holds an item with no details; neither call may open a
  // panel or use up a unit.
  gui()->MostrarEspecificaciones(0);
  gui()->MostrarEspecificaciones(1);
  EXPECT_EQ(inv()->Record(1)->amount, 4);
  for (const char* p : {"especificacionesArma", "especificacionesArmadura", "especificacionesCuracion"})
    EXPECT_FALSE(Shown(p)) << p;
  Put(3, hub::kRifle, 1);
  Put(4, hub::kBlood, 2);
  gui()->MostrarEspecificaciones(3);
  // Opening a second panel leaves the first one up, and a single close call then has to hide both.
  gui()->MostrarEspecificaciones(4);
  EXPECT_TRUE(Shown("especificacionesArma"));
  EXPECT_TRUE(Shown("especificacionesCuracion"));
  EXPECT_NEAR(Fill("barraEspecificacionesCuracion"), 0.6f, 1e-6);
  EXPECT_EQ(Text("datoCuracion"), "60");
  gui()->CerrarEspecificaciones();
  EXPECT_FALSE(Shown("especificacionesArma"));
  EXPECT_FALSE(Shown("especificacionesCuracion"));
}

TEST_F(DetailsTest, TheSlotsDetailsControlIsATapOnTheSlot) {
  LoadLevel();
  gui()->AbrirMenuMochila();
  Put(7, hub::kRifle, 1);
  GameObject* slot = inv()->FindSlot(7) ? &inv()->FindSlot(7)->object() : nullptr;
  ASSERT_TRUE(slot);
  ASSERT_TRUE(slot->Get<UiButton>());
  // Presses the slot's own button instead of calling the details method, so the link from slot 7
  // to its details is what is tested.
  slot->Get<UiButton>()->OnPress();
  EXPECT_TRUE(Shown("especificacionesArma"));
}

}  // namespace
}  // namespace rf::test
