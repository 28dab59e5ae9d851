/*
 * Checks that scene numbers 0 to 7 and their names convert into each other, and that both
 * directions refuse anything else. The world map is the exception: it is a known name without a
 * number, so a known name does not guarantee one.
 */
#include "core/scene_table.h"

#include <gtest/gtest.h>

#include <string>

namespace rf {
namespace {

TEST(SceneTable, NumbersAndNamesMapBothWays) {
  const struct {
    int number;
    const char* name;
  } rows[] = {{0, "SampleScene"},    {1, "Casa2"},          {2, "Supermercado_2"},
              {3, "Carretera_3"},    {4, "Urbanizacion_4"}, {5, "Colegio_5"},
              {6, "Supermercado_2v2"}, {7, "Supermercado_2v3"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(SceneName(r.number), std::string_view(r.name));
    EXPECT_EQ(SceneNumber(r.name), r.number);
    EXPECT_TRUE(IsKnownSceneName(r.name));
    EXPECT_TRUE(IsSceneNumber(r.number));
  }
  EXPECT_EQ(kSceneHouse, 1);
  EXPECT_EQ(SceneName(kSceneSupermarketFinal), "Supermercado_2v3");
}

TEST(SceneTable, RefusesWhatIsNotInTheTable) {
  for (int n : {-1, 8, 100}) {
    EXPECT_FALSE(SceneName(n)) << n;
    EXPECT_FALSE(IsSceneNumber(n)) << n;
  }
  // These are near misses: wrong case, a trailing space, a bare prefix. They pass only if names
  // are compared whole and exactly.
  for (const char* name : {"", "samplescene", "Casa2 ", "Casa", "Supermercado_2v4", "Escena1"}) {
    EXPECT_FALSE(SceneNumber(name)) << name;
    EXPECT_FALSE(IsKnownSceneName(name)) << name;
  }
  // The world map is loadable but has no scene number.
  EXPECT_FALSE(SceneNumber(kWorldMapSceneName));
  EXPECT_TRUE(IsKnownSceneName("Mapa General"));
}

}  // namespace
}  // namespace rf
