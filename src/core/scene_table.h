#pragma once
// The scene table: the playable scenes by number.
//
// A scene number is the argument of the scene change, the value stored under "FaseAJugar"
// and the in-level interface's `faseActual` once it starts; everything that differs per level
// keys on it. The world map is a scene without a number.

#include <array>
#include <optional>
#include <string_view>

namespace rf {

inline constexpr int kSceneFirstLevel = 0;         ///< "SampleScene"
inline constexpr int kSceneHouse = 1;              ///< "Casa2", the hub
inline constexpr int kSceneSupermarket = 2;        ///< "Supermercado_2"
inline constexpr int kSceneRoad = 3;               ///< "Carretera_3", road with an office
inline constexpr int kSceneHousingEstate = 4;      ///< "Urbanizacion_4"
inline constexpr int kSceneSchool = 5;             ///< "Colegio_5"
inline constexpr int kSceneSupermarketBoss = 6;    ///< "Supermercado_2v2", second visit with the boss
inline constexpr int kSceneSupermarketFinal = 7;   ///< "Supermercado_2v3", third visit

/// Name of the world map scene, which has no scene number.
inline constexpr std::string_view kWorldMapSceneName = "Mapa General";

/// One row of the scene table.
struct SceneEntry {
  int number;             ///< scene number, also the "FaseAJugar" value and `faseActual`
  std::string_view name;  ///< the scene's name as loaded
};

/// The numbered scenes, indexed by their number.
inline constexpr std::array<SceneEntry, 8> kSceneTable = {{
    {kSceneFirstLevel, "SampleScene"},
    {kSceneHouse, "Casa2"},
    {kSceneSupermarket, "Supermercado_2"},
    {kSceneRoad, "Carretera_3"},
    {kSceneHousingEstate, "Urbanizacion_4"},
    {kSceneSchool, "Colegio_5"},
    {kSceneSupermarketBoss, "Supermercado_2v2"},
    {kSceneSupermarketFinal, "Supermercado_2v3"},
}};

/// True for a scene number of the table (0 to 7). Pure.
bool IsSceneNumber(int number);

/// The name of scene `number`, or nullopt when the table has no such number. The view
/// refers to static storage. Pure; callable at any time.
std::optional<std::string_view> SceneName(int number);

/// The number of the scene called `name`, or nullopt for a name not in the table (names are
/// compared exactly; the world map has no number and also yields nullopt). Pure.
std::optional<int> SceneNumber(std::string_view name);

/// True for a scene the game may load by name: a numbered scene or the world map. Pure.
bool IsKnownSceneName(std::string_view name);

}  // namespace rf
