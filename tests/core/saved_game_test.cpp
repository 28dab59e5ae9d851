// The shared saved-game writes: new game values, the progress save and the scene-change save.
#include "player/game_fixture.h"

#include "core/saved_game.h"

namespace rf::test {
namespace {

using SavedGameTest = GameFixture;

TEST_F(SavedGameTest, NewGameClearsEverythingAndWritesTheStartingValues) {
  store().SetInt(keys::kLanguage, 3);
  store().SetString(keys::kInventory, "{}");
  store().SetInt(keys::kFase4, 1);
  NewGameStore(store());
  EXPECT_FALSE(store().HasKey(keys::kLanguage));
  EXPECT_FALSE(store().HasKey(keys::kInventory));
  EXPECT_EQ(store().GetInt(keys::kBalas9), 400);
  EXPECT_EQ(store().GetInt(keys::kBalas7), 600);
  EXPECT_EQ(store().GetInt(keys::kBalas5), 500);
  EXPECT_EQ(store().GetInt(keys::kBalas50), 30);
  EXPECT_EQ(store().GetInt(keys::kDinero), 125);
  EXPECT_EQ(store().GetInt(keys::kPartidaBorrada), 1);
  for (int n = 1; n <= keys::kFaseCount; ++n) EXPECT_TRUE(store().HasKey(keys::FaseKey(n)));
  EXPECT_EQ(store().GetInt(keys::kFase4), 0);
  EXPECT_TRUE(store().HasKey(keys::kBalasMisil));
  EXPECT_FALSE(store().HasKey(keys::kArmaEquipadaActual));
}

TEST_F(SavedGameTest, ProgressAndSceneChangeSavesTakeTheSceneValues) {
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

  SceneChangeSaveBeforeLoad(store());
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kVidaPlayer), 42.5f);
  EXPECT_EQ(store().GetInt(keys::kVariableFase), 0);
  EXPECT_NE(store().GetString(keys::kInventory).find(R"("itemId":60,"amount":2)"), std::string::npos);
  SceneChangeSaveAfterLoad(store(), 4);
  EXPECT_EQ(store().GetInt(keys::kFaseAJugar), 4);
}

}  // namespace
}  // namespace rf::test
