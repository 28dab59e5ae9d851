// The saves made when the scene changes, from the scene's gun, inventory and survivor.
#include "player/game_fixture.h"

#include "flow/flow_link.h"

namespace rf::test {
namespace {

using SceneChangeSaveTest = GameFixture;

// The saves run in the order of a scene change: progress, then the save before the load, then the
// one after it. The scene values differ from the seeded store, so reading 77 in place of 10 shows
// that the gun's count was written.
TEST_F(SceneChangeSaveTest, ProgressAndSceneChangeSavesTakeTheSceneValues) {
  store().SetInt(keys::kBalas9, 10);
  store().SetInt(keys::kVariableFase, 1);
  LoadScene();
  gun()->municion9 = 77;
  gun()->municionMisil = 3;
  inv()->dinero = 999;
  player()->maxVidaPlayer = 150;
  player()->vidaPlayer = 42.5f;
  Put(0, kFood, 2);
  ProgressSaveFromScene(store());
  EXPECT_EQ(store().GetInt(keys::kBalas9), 77);
  EXPECT_EQ(store().GetInt(keys::kBalasMisil), 3);
  EXPECT_EQ(store().GetInt(keys::kDinero), 999);
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kMaxVidaPlayer), 150.0f);

  // This save writes the current health and the inventory and puts the task back from 1 to 0. The
  // scene number waits for the save after the load.
  SceneChangeSaveBeforeLoad(store());
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kVidaPlayer), 42.5f);
  EXPECT_EQ(store().GetInt(keys::kVariableFase), 0);
  EXPECT_NE(store().GetString(keys::kInventory).find(R"("itemId":60,"amount":2)"), std::string::npos);
  SceneChangeSaveAfterLoad(store(), 4);
  EXPECT_EQ(store().GetInt(keys::kFaseAJugar), 4);
}

// No scene is loaded here, so there is no gun, inventory or survivor to read. A save that wrote 0
// for an absent object would wipe the stored progress, for example 321 money.
TEST_F(SceneChangeSaveTest, WithoutTheSceneObjectsTheStoredValuesAreWrittenBackUnchanged) {
  store().SetInt(keys::kBalas9, 10);
  store().SetInt(keys::kBalasGasolina, 4);
  store().SetInt(keys::kDinero, 321);
  store().SetFloat(keys::kMaxVidaPlayer, 120.0f);
  store().SetFloat(keys::kVidaPlayer, 55.0f);
  ProgressSaveFromScene(store());
  SceneChangeSaveBeforeLoad(store());
  EXPECT_EQ(store().GetInt(keys::kBalas9), 10);
  EXPECT_EQ(store().GetInt(keys::kBalasGasolina), 4);
  EXPECT_EQ(store().GetInt(keys::kDinero), 321);
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kMaxVidaPlayer), 120.0f);
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kVidaPlayer), 55.0f);
  // Without an inventory the key is not created at all, rather than written as an empty list.
  EXPECT_FALSE(store().HasKey(keys::kInventory));
}

}  // namespace
}  // namespace rf::test
