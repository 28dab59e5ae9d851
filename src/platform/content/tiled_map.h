#pragma once
// Level layouts drawn in Tiled (JSON map format, Tiled 1.8 and later) turned into scene-file object
// entries, which the scene loader then builds like any other. The conventions (units, axes, layers,
// object classes, properties) are in assets/maps/README.md.
//
//   std::vector<MapEntry> entries;
//   TiledMapDef def{.file = path, .findTemplate = ..., .readTileset = ...};
//   if (!ReadTiledMap(doc, def, entries, &error)) ...  // error names the file, the map object and the field
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/template.h"

namespace rf {

/// The world area a map covers (world units).
struct MapBounds {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct TiledMapDef {
  /// The map's file, named at the start of every error message.
  std::string file;
  /// Looks a template up by name; null with *error when there is none. Required.
  std::function<const Template*(std::string_view name, std::string* error)> findTemplate;
  /// Reads an external tileset (`source` exactly as the map writes it, relative to the map's folder)
  /// into `out`; false with *error otherwise. Null: maps with external tilesets are refused.
  std::function<bool(const std::string& source, nlohmann::json& out, std::string* error)> readTileset;
  /// Receives the map's area when the map reads well. Optional.
  MapBounds* bounds = nullptr;
  /// The class of wall objects (the game's name; empty: a map has no walls): each becomes a static box
  /// with its picture, tagged and named with the class unless it says otherwise.
  std::string wallClass;
  /// The wall picture when neither the wall nor its layer names one.
  std::string wallSprite;
  /// Which of the map's variants to build: layers (usually groups) with the layer property
  /// `variant` are built only when it names them; the others always. A map with variants needs one.
  std::string variant;
};

/// One object entry made from the map, in scene-file form (see assets/README.md).
struct MapEntry {
  nlohmann::json entry;
  /// Names the map object in error messages: "map object 7 'Door' (layer 'Doors')".
  std::string label;
  /// A further id the object answers to ("#7" for Tiled object 7); empty for floor layers.
  std::string alias;
};

/// World units per map pixel unless the map says otherwise (map property "pixelsPerUnit").
inline constexpr float kDefaultPixelsPerUnit = 32.0f;
/// Depth of tile layers and of walls and sprites of object layers without a "depth" property.
inline constexpr float kDefaultFloorDepth = 5.0f;
inline constexpr float kDefaultObjectLayerDepth = 1.0f;

/// Turns a parsed Tiled map into object entries, appended to `out` in layer order (bottom layer
/// first). Any fault of the map — wrong kinds, unsupported features, an object class that is neither
/// the wall class nor a template, an unknown property — returns false with *error naming `def.file`, the
/// map object and the field; `out` is then unspecified. Never throws. Fields of behaviours are
/// checked later, when the scene loader builds the entries (its errors use MapEntry::label).
bool ReadTiledMap(const nlohmann::json& doc, const TiledMapDef& def, std::vector<MapEntry>& out, std::string* error);

}  // namespace rf
