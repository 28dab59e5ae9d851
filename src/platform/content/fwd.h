#pragma once
// Names of the content room's types, for headers that only point at them.

namespace rf {

class FileSceneBuilder;
struct SceneBuilderDef;
class SceneLoader;
struct MapBounds;
struct MapEntry;
struct TiledMapDef;

}  // namespace rf
