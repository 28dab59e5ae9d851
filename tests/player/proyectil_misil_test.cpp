// The rocket: its blast hurts each zombie inside once and the shooter once, through armour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_database.h"
#include "items/inventory_equipo.h"
#include "player/blast_fixture.h"
#include "player/joystick_player.h"
#include "player/proyectil_misil.h"

namespace rf {
namespace {

using test::BombProbe;
using test::Enemy;
using RocketTest = test::BlastTest;

TEST_F(RocketTest, RocketHitsEachZombieInsideOnceAndTheShooterOnceThroughArmour) {
  // Rotated by -90 the rocket flies along +x into the wall at x = 1.6. Three zombies and the
  // survivor stand near that path, while "late" waits at x = 30, far outside the blast.
  Load(R"({"objects":[
    {"template":"Misil","position":[0,0],"rotation":-90,"set":{"ProyectilMisil":{"speedBala":10,"damage":30}}},
    {"name":"wall","tag":"Pared","position":[1.6,0],"behaviours":[{"type":"BoxCollider","size":[0.5,10]}]},
    )" + Enemy("z1", {1, 1.2f}) + "," + Enemy("z2", {1, -1.2f}) + "," + Enemy("z3", {-0.5f, 0}) + "," +
       Enemy("late", {30, 0}) + R"(,
    {"name":"player","tag":"Player","layer":9,"position":[-0.6,-1],"behaviours":[{"type":"CircleCollider","radius":0.4},{"type":"JoystickPlayer"}]},
    {"name":"inv","behaviours":[{"type":"InventoryEquipo"}]}]})");
  // The inventory and the survivor are reached through shared instances, so the scene runs a frame
  // before they are used.
  Step();
  // A level-2 vest absorbs 0.14 of every hit.
  const Item* vest = GameDatabase().FindItemInDatabase(34);
  ASSERT_TRUE(vest && vest->typeChaleco && vest->stats.nivel == 2);
  SlotInfo& worn = *InventoryEquipo::sharedInstanceInv->Record(21);
  // The vest is written straight into the worn slot, without going through the equipping code.
  worn.isEmpty = false;
  worn.itemId = 34;
  worn.amount = 1;
  worn.amountArmour = 50;
  JoystickPlayer& player = *JoystickPlayer::sharedInstance.get();
  float health = player.vidaPlayer;

  ProyectilMisil& rocket = *engine.Find("Misil")->Get<ProyectilMisil>();
  // The loop stops at the very step of the explosion; 30 steps are only a limit in case the rocket
  // never hits.
  for (int i = 0; i < 30 && !rocket.explosionado; ++i) Step();
  ASSERT_TRUE(rocket.explosionado);
  EXPECT_EQ(rocket.i, 3);
  Step(5);
  EXPECT_EQ(Hits("z1") + Hits("z2") + Hits("z3"), 3);
  EXPECT_EQ(Hits("z1"), 1);
  EXPECT_FLOAT_EQ(engine.Find("z1")->Get<BombProbe>()->last, 30);
  EXPECT_TRUE(rocket.danyoRecibidoZombie);
  // Of the 30 damage the vest absorbs 4.2, so the survivor loses 25.8.
  EXPECT_NEAR(player.vidaPlayer, health - 30 * (1 - 0.14f), 1e-3);

  // One unit from the rocket is close enough to touch the blast, but this zombie comes after the
  // explosion and must stay unhurt.
  engine.Find("late")->SetPosition(engine.Find("Misil")->Position() + Vec2{0, 1});  // arrives later
  Step(10);
  EXPECT_EQ(Hits("late"), 0);
  EXPECT_EQ(Hits("z1") + Hits("z2") + Hits("z3"), 3) << "no more hits while they stay";
  EXPECT_NEAR(player.vidaPlayer, health - 30 * (1 - 0.14f), 1e-3) << "the survivor is hurt once";

  Step(30);
  EXPECT_FALSE(engine.FindIncludingInactive("Misil")->activeSelf()) << "hidden when the 0.6 s are over";
  // The filter keeps order and repeats, so a second explosion or a line out of turn would fail the
  // comparison.
  std::vector<std::string> want{"explosiono", "true true", "true false"};
  std::vector<std::string> got;
  for (auto& l : log)
    if (l == "explosiono" || l == "true true" || l == "true false") got.push_back(l);
  EXPECT_EQ(got, want);
}

TEST_F(RocketTest, RocketIgnoresCratesOfOtherTags) {
  Load(R"({"objects":[
    {"template":"Misil","position":[0,0],"rotation":-90,"set":{"ProyectilMisil":{"speedBala":10}}},
    {"name":"crate","tag":"Untagged","position":[1.2,0],"behaviours":[{"type":"BoxCollider","size":[0.5,3]}]}]})");
  // At speed 10 this is time enough to pass through the crate at x = 1.2, so the rocket has met it
  // and not gone off.
  Step(20);
  EXPECT_FALSE(engine.Find("Misil")->Get<ProyectilMisil>()->explosionado);
}

}  // namespace
}  // namespace rf
