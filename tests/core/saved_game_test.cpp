// The shared saved-game writes: the new game's values.
#include "player/game_fixture.h"

#include "core/saved_game.h"

namespace rf::test {
namespace {

using SavedGameTest = GameFixture;

// Fills a store with leftovers of an earlier game, calls NewGameStore on it and reads back the
// result. The mark for the intro survives, other leftovers are removed or reset, and the starting
// ammunition and money are written.
TEST_F(SavedGameTest, NewGameClearsEverythingAndWritesTheStartingValues) {
  store().SetInt(keys::kLanguage, 3);
  store().SetString(keys::kInventory, "{}");
  store().SetInt(keys::kFase4, 1);
  store().SetInt(keys::kIntroVista, 1);
  NewGameStore(store());
  EXPECT_EQ(store().GetInt(keys::kIntroVista), 1) << "the opening lines stay seen";
  EXPECT_FALSE(store().HasKey(keys::kLanguage));
  EXPECT_FALSE(store().HasKey(keys::kInventory));
  EXPECT_EQ(store().GetInt(keys::kBalas9), 400);
  EXPECT_EQ(store().GetInt(keys::kBalas7), 600);
  EXPECT_EQ(store().GetInt(keys::kBalas5), 500);
  EXPECT_EQ(store().GetInt(keys::kBalas50), 30);
  EXPECT_EQ(store().GetInt(keys::kDinero), 125);
  EXPECT_EQ(store().GetInt(keys::kPartidaBorrada), 1);
  // Keys are numbered from 1 to kFaseCount inclusive. Each must exist, so the new game has to
  // write them rather than just delete the old ones.
  for (int n = 1; n <= keys::kFaseCount; ++n) EXPECT_TRUE(store().HasKey(keys::FaseKey(n)));
  EXPECT_EQ(store().GetInt(keys::kFase4), 0);
  EXPECT_TRUE(store().HasKey(keys::kBalasMisil));
  EXPECT_FALSE(store().HasKey(keys::kArmaEquipadaActual));
}

}  // namespace
}  // namespace rf::test
