// Levels drawn in Tiled: walls, template copies with their place, turn and property overrides, floors
// from tilesets, references between the map and its scene file, and the errors of bad maps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/scene/engine.h"
#include "platform/physics/physics_components.h"
#include "platform/render/sprite_renderer.h"

namespace rf {
namespace {

using Json = nlohmann::json;

// Test behaviour with one field of each kind a map property can fill here: a number, a vector, a
// colour and a reference to another object. The default speed of 1 is what a copy without
// overrides is expected to keep.
class MapProbe : public Behaviour {
 public:
  float speed = 1;
  Vec2 area;
  Color tint;
  ObjectRef target;
  // The strings given here are the names used in JSON and in map properties, so "MapProbe.speed"
  // in a map reaches `speed`. Renaming one means changing the property names and the expected
  // error texts below too.
  static void Describe(TypeBuilder<MapProbe>& t) {
    t.Field("speed", &MapProbe::speed).Field("area", &MapProbe::area).Field("tint", &MapProbe::tint)
        .Field("target", &MapProbe::target);
  }
};
RF_REGISTER_BEHAVIOUR(MapProbe)

// A 10x10 map of 32 px tiles in a temporary assets folder with two templates: "Punto" (a probe) and
// "Caja" (a box collider and a probe at its root).
struct TiledMapTest : ::testing::Test {
  // The process id and the test's name keep runs side by side from sharing a folder. The name can
  // be read in a member initialiser because gtest sets the current test before it constructs the
  // fixture.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("rf_tiled_test_" + std::to_string(::getpid()) + "_" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<Engine> engine;

  // Folders come first because an ofstream does not create missing directories. The templates and
  // the default scene are written before the engine is made over the same root.
  void SetUp() override {
    for (const char* d : {"templates", "scenes", "maps"}) std::filesystem::create_directories(root / d);
    // The tag "Enemy" lets tests count copies of this template with FindAllWithTag, and layer 8
    // shows that a value the map does not override survives.
    Write("templates/Punto.json", R"({"tag":"Enemy","layer":8,"behaviours":[{"type":"MapProbe"}]})");
    Write("templates/Caja.json",
          R"({"behaviours":[{"type":"BoxCollider","isTrigger":true},{"type":"MapProbe"}]})");
    // The default scene has no objects of its own, so what a test finds came from the map. Tests
    // that need more overwrite this file before they load.
    Write("scenes/Nivel.json", R"({"map":"Nivel","objects":[]})");
    EngineDef def;
    def.names.wallClass = "Pared";  // the game's names, as it gives them
    def.names.wallSprite = "Mundo/Pared";
    def.assetsDir = root.string();
    engine = std::make_unique<Engine>(def);
  }
  void TearDown() override {
    // The engine goes before its assets folder is deleted, so it never outlives the files it was
    // given.
    engine.reset();
    std::filesystem::remove_all(root);
  }
  // Replaces the whole file if it exists. The stream is a temporary that closes at the end of the
  // statement, so the text is on disk before the next load reads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

  // The smallest complete map: 10 x 10 cells of 32 px, so 320 px high, with no tilesets. With the
  // default scale a point (x, y) in pixels lands at (x / 32, (320 - y) / 32) in the world. Tests
  // change single keys of the result to make their variations.
  static Json Map(Json layers) {
    // nlohmann::json turns a brace list into an object when each element is a pair starting with a
    // string; otherwise it becomes an array.
    return {{"type", "map"}, {"version", "1.8"}, {"tiledversion", "1.8.2"}, {"orientation", "orthogonal"},
            {"renderorder", "right-down"}, {"infinite", false}, {"width", 10}, {"height", 10},
            {"tilewidth", 32}, {"tileheight", 32}, {"nextlayerid", 9}, {"nextobjectid", 99},
            {"tilesets", Json::array()}, {"layers", std::move(layers)}};
  }
  // Wraps objects in one object layer. The error tests look for its name, 'Cosas', in messages, so
  // the two must change together.
  static Json Objects(Json objects, Json properties = Json::array()) {
    return {{"type", "objectgroup"}, {"id", 2}, {"name", "Cosas"}, {"draworder", "topdown"}, {"opacity", 1},
            {"visible", true}, {"x", 0}, {"y", 0}, {"objects", std::move(objects)}, {"properties", properties}};
  }
  // Builds one map object with its position in pixels, y down. The name is left empty, so a copy
  // takes its template's name unless the test sets one.
  static Json Obj(int id, const char* type, double x, double y, double w = 0, double h = 0) {
    Json o = {{"id", id}, {"name", ""}, {"type", type}, {"x", x}, {"y", y}, {"width", w}, {"height", h},
              {"rotation", 0}, {"visible", true}};
    // Tiled marks an object without extent as a point. With either side above zero the object
    // stays a rectangle, whose x and y are its top-left corner.
    if (w == 0 && h == 0) o["point"] = true;
    return o;
  }
  // One entry of a Tiled "properties" array. The type is Tiled's word for the value: for "object"
  // the value is the numeric id of another map object, not its name.
  static Json Prop(const char* name, const char* type, Json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
  }

  // Saves the map under the name the default scene refers to, then loads that scene, so the map is
  // read through the scene file as in the game. It returns the engine's own result and leaves the
  // error text in `err`.
  bool Load(const Json& map, std::string* err) {
    Write("maps/Nivel.tmj", map.dump(1));
    return engine->LoadSceneNow("Nivel", err);
  }
  // ASSERT_TRUE returns from this helper alone, so the calling test runs on after a failed load.
  // That is why tests check a found pointer with ASSERT_NE before they use it.
  void LoadOk(const Json& map) {
    std::string err;
    ASSERT_TRUE(Load(map, &err)) << err;
  }
};

void ExpectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << "x";
  EXPECT_NEAR(got.y, want.y, 1e-4) << "y";
}

TEST_F(TiledMapTest, WallsBecomeStaticBoxesTaggedParedWithTheWallPictureStretched) {
  Json wide = Obj(1, "Pared", 32, 64, 96, 32);  // Tiled 1.8 "type"
  // Covers x 288 to 320 and the full 320 px of height, a strip along the map's right edge.
  Json tall = Obj(2, "", 288, 0, 32, 320);      // Tiled 1.9+ "class"
  // Without "type", the class can come from nowhere but the "class" key, so the test would fail if
  // the loader read only the older key.
  tall.erase("type");
  tall["class"] = "Pared";
  tall["properties"] = Json::array({Prop("sprite", "string", "Mundo/ParedLadrillo")});
  LoadOk(Map({Objects({wide, tall})}));
  engine->Frame(0.02f);

  // The order matters: walls[0] must be the wide one, the first in the map, and walls[1] the tall
  // one.
  auto walls = engine->FindAllWithTag("Pared");
  ASSERT_EQ(walls.size(), 2u);
  GameObject* w = walls[0];
  EXPECT_EQ(w->name, "Pared");
  // Layer 0 is the one the raycast below looks for, since its mask 1u has just bit 0 set.
  EXPECT_EQ(w->layer, 0);
  EXPECT_EQ(w->Get<Rigidbody>(), nullptr);  // a static body of its own
  ExpectNear(w->Position(), {2.5f, 7.5f});  // centre (80, 80) px of a 320 px high map
  ExpectNear(w->Get<BoxCollider>()->size, {3, 1});
  EXPECT_EQ(w->Get<SpriteRenderer>()->sprite, "Mundo/Pared");
  ExpectNear(w->Get<SpriteRenderer>()->size, {3, 1});
  EXPECT_FLOAT_EQ(w->Depth(), 1.0f);
  EXPECT_EQ(walls[1]->Get<SpriteRenderer>()->sprite, "Mundo/ParedLadrillo");

  // The wall starts at 32 px, so its left face is at x = 1 and it spans y 7 to 8. A ray from x = 0
  // at height 7.5 meets it after 1 unit.
  auto hit = Raycast(*engine, {0, 7.5f}, {1, 0}, 20, 1u);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, w);
  EXPECT_NEAR(hit->distance, 1.0f, 1e-3);
}

TEST_F(TiledMapTest, TemplateObjectsTakePositionRotationNameAndProperties) {
  // Pixel (64, 32) becomes (64 / 32, (320 - 32) / 32) = (2, 9). Tiled's clockwise 90 becomes -90,
  // because world angles grow anticlockwise.
  Json boss = Obj(3, "Punto", 64, 32);
  boss["name"] = "Jefe";
  boss["rotation"] = 90;  // clockwise in Tiled
  // A name with a dot sets a field of that behaviour, while a bare "tag" sets the object's own.
  // The vector is written as JSON text inside a string property.
  boss["properties"] = Json::array({Prop("MapProbe.speed", "float", 2.5), Prop("tag", "string", "Boss"),
                                    Prop("MapProbe.area", "string", "[3, 4]"),
                                    Prop("MapProbe.tint", "color", "#80ff0000")});
  // At y = 320 the point is on the map's lower edge, so its world height is (320 - 320) / 32 = 0.
  Json plain = Obj(4, "Punto", 0, 320);
  // With y down, a clockwise quarter turn takes (x, y) to (-y, x). The half size (32, 16) becomes
  // (-16, 32) from the corner, which is (-0.5, 9) in the world. The collider's size stays 2 x 1,
  // as the turn is in the object's rotation.
  Json box = Obj(5, "Caja", 0, 0, 64, 32);
  box["rotation"] = 90;  // turns about its top-left corner
  // This template has no box collider, so "sizeFields" names the field that takes the rectangle's
  // size: 64 x 96 px gives (2, 3).
  Json sized = Obj(6, "Punto", 32, 32, 64, 96);
  sized["properties"] = Json::array({Prop("sizeFields", "string", "MapProbe.area")});
  LoadOk(Map({Objects({boss, plain, box, sized})}));

  GameObject* b = engine->Find("Jefe");
  ASSERT_NE(b, nullptr);
  ExpectNear(b->Position(), {2, 9});
  EXPECT_FLOAT_EQ(b->Rotation(), -90);
  EXPECT_EQ(b->tag, "Boss");
  EXPECT_EQ(b->layer, 8);  // the template's
  EXPECT_FLOAT_EQ(b->Get<MapProbe>()->speed, 2.5f);
  ExpectNear(b->Get<MapProbe>()->area, {3, 4});
  EXPECT_NEAR(b->Get<MapProbe>()->tint.r, 1.0f, 1e-3);
  EXPECT_NEAR(b->Get<MapProbe>()->tint.a, 128 / 255.0f, 1e-3);

  // Both `plain` and `sized` end up named "Punto". Find is expected to give the one that comes
  // first in the map.
  GameObject* p = engine->Find("Punto");  // no name in the map: the template's
  ASSERT_NE(p, nullptr);
  ExpectNear(p->Position(), {0, 0});  // the map's bottom-left corner
  EXPECT_FLOAT_EQ(p->Get<MapProbe>()->speed, 1.0f);

  GameObject* c = engine->Find("Caja");
  ASSERT_NE(c, nullptr);
  ExpectNear(c->Position(), {-0.5f, 9});  // corner (0,0) + the half size (32,16) turned 90° clockwise
  ExpectNear(c->Get<BoxCollider>()->size, {2, 1});  // a rectangle sizes the root's box by default
  EXPECT_TRUE(c->Get<BoxCollider>()->isTrigger);

  // Two and not three, because the boss replaced its template's tag. They come in map order, so
  // probes[1] is the sized copy.
  auto probes = engine->FindAllWithTag("Enemy");
  ASSERT_EQ(probes.size(), 2u);
  ExpectNear(probes[1]->Get<MapProbe>()->area, {2, 3});  // sizeFields
}

TEST_F(TiledMapTest, MapPixelsBecomeWorldUnitsWithYUp) {
  // The same object at pixel (64, 32) is loaded under different map properties. At 64 px a unit it
  // lands at (64 / 64, 288 / 64) = (1, 4.5) and the map measures 320 / 64 = 5 units a side. An
  // origin of (10, -5) is added after scaling: (2, 9) becomes (12, 4).
  struct Case {
    Json mapProperties;
    Vec2 want;
    Vec2 areaMin, areaMax;  // the scene's bounds: the whole 10 x 10 map of 32 px cells
  } cases[] = {
      {Json::array(), {2, 9}, {0, 0}, {10, 10}},  // 32 px a unit, origin at the map's bottom-left corner
      {Json::array({Prop("pixelsPerUnit", "float", 64)}), {1, 4.5f}, {0, 0}, {5, 5}},
      {Json::array({Prop("origin", "string", "[10, -5]")}), {12, 4}, {10, -5}, {20, 5}},
  };
  // The cases share one engine, so each load also has to replace the scene of the case before; a
  // leftover object would show the wrong position.
  for (auto& c : cases) {
    Json map = Map({Objects({Obj(1, "Punto", 64, 32)})});
    map["properties"] = c.mapProperties;
    LoadOk(map);
    ASSERT_NE(engine->Find("Punto"), nullptr);
    ExpectNear(engine->Find("Punto")->Position(), c.want);
    auto area = engine->SceneBounds();
    ASSERT_TRUE(area);
    ExpectNear(area->min, c.areaMin);
    ExpectNear(area->max, c.areaMax);
  }
}

TEST_F(TiledMapTest, TileLayersBecomeFloorSpritesFromImageCollectionsAndSpriteProperties) {
  // Saved beside the map, since the map's "source" is given relative to its own folder. The sprite
  // name expected below is the image path after "sprites/" without its extension.
  Write("maps/Suelos.tsj", Json({{"type", "tileset"}, {"name", "Suelos"}, {"tilewidth", 32}, {"tileheight", 32},
                                 {"columns", 0}, {"tilecount", 1},
                                 {"tiles", {{{"id", 0}, {"image", "../sprites/Mundo/Suelo/Cesped.png"},
                                             {"imagewidth", 32}, {"imageheight", 32}}}}})
                                .dump());
  // Tile 0 gets its sprite from the image path. Tile 1's image is not under a sprites folder, so
  // its "sprite" property has to supply the name.
  Json embedded = {{"firstgid", 1}, {"name", "Mundo"}, {"tilewidth", 32}, {"tileheight", 32}, {"columns", 0},
                   {"tiles",
                    {{{"id", 0}, {"image", "../sprites/Mundo/Suelo/Asfalto.png"}, {"imagewidth", 32},
                      {"imageheight", 32}},
                     {{"id", 1},
                      {"image", "madera.png"},
                      {"imagewidth", 64},
                      {"imageheight", 64},
                      {"properties", {Prop("sprite", "string", "Mundo/Suelo/Madera")}}}}}};
  // A tileset covers gids from its firstgid upwards, and the tile's own id is the gid less
  // firstgid. Gid 10 is therefore tile 0 here, not tile 9 of the embedded set.
  Json external = {{"firstgid", 10}, {"source", "Suelos.tsj"}};
  // Cells run row by row from the top left, so index = row * 10 + column. A gid of 0 is an empty
  // cell.
  std::vector<uint32_t> data(100, 0);
  data[0] = 1;                // top-left cell
  data[99] = 2;               // bottom-right cell, a 64 px picture
  // Tiled keeps flips in the gid's highest bits, the top one for horizontal. The loader must take
  // the flag off before it looks for a tileset, or this gid would be above two thousand million.
  // Index 11 is column 1, row 1.
  data[11] = 10u | 0x80000000u;  // flipped horizontally
  Json floor = {{"type", "tilelayer"}, {"id", 1}, {"name", "Suelo"}, {"width", 10}, {"height", 10},
                {"data", data}, {"properties", {Prop("depth", "int", 7)}}};
  Json map = Map({floor});
  map["tilesets"] = {embedded, external};
  LoadOk(map);

  GameObject* layer = engine->Find("Suelo");
  ASSERT_NE(layer, nullptr);
  // One child for each filled cell; the 97 empty ones make no object.
  ASSERT_EQ(layer->children().size(), 3u);
  // Children are named "column,row", counted from the top-left cell as in Tiled. The centre of
  // cell 0,0 is pixel (16, 16), so (0.5, 9.5) in the world.
  GameObject* first = layer->FindChild("0,0");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Get<SpriteRenderer>()->sprite, "Mundo/Suelo/Asfalto");
  ExpectNear(first->Position(), {0.5f, 9.5f});
  EXPECT_FLOAT_EQ(first->Depth(), 7.0f);
  GameObject* big = layer->FindChild("9,9");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->Get<SpriteRenderer>()->sprite, "Mundo/Suelo/Madera");
  // The picture keeps its own size, 64 / 32 = 2 units, instead of shrinking to the cell. Cell 9,9
  // has its bottom-left corner at (9, 0), and half the size added to that gives the centre (10,
  // 1).
  ExpectNear(big->Get<SpriteRenderer>()->size, {2, 2});
  ExpectNear(big->Position(), {10, 1});  // drawn up and right from its cell's bottom-left corner
  GameObject* grass = layer->FindChild("1,1");
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->Get<SpriteRenderer>()->sprite, "Mundo/Suelo/Cesped");
  EXPECT_TRUE(grass->Get<SpriteRenderer>()->flipX);
}

// A map is refused by the memory its level would take, before it is built; what costs is what the
// cells hold, so a large map of mostly empty cells loads. (A 2000x2000 floor once took 7.7 GB.)
TEST_F(TiledMapTest, AMapIsRefusedByTheMemoryItWouldTakeAndEmptyCellsCostNothing) {
  Json tileset = {{"firstgid", 1}, {"name", "Mundo"}, {"tilewidth", 32}, {"tileheight", 32}, {"columns", 0},
                  {"tiles", {{{"id", 0}, {"image", "../sprites/Mundo/Suelo/Asfalto.png"}}}}};
  // Builds a square floor with `tiles` filled cells spread evenly over it. Cell i goes to index i
  // * size / tiles: 50 tiles on 400 x 400 land 3200 cells apart, and 160000 tiles fill it
  // completely. The result is distinct indices as long as `tiles` is not above the number of
  // cells.
  auto floor = [&](int side, int tiles) {
    std::vector<uint32_t> data(std::size_t(side) * std::size_t(side), 0);
    for (int i = 0; i < tiles; ++i) data[std::size_t(i) * data.size() / std::size_t(tiles)] = 1;
    Json map = Map({{{"type", "tilelayer"}, {"id", 1}, {"name", "Suelo"}, {"data", data}}});
    // The layer gives no width or height of its own, so the map's must match the length of the
    // data.
    map["width"] = map["height"] = side;
    map["tilesets"] = {tileset};
    return map;
  };
  std::string err;
  EXPECT_FALSE(Load(floor(400, 400 * 400), &err));
  // 312 MB over 160000 tiles is about 2 KB a tile. The text depends on the engine's estimate for
  // one tile, so a change to that estimate changes this number.
  EXPECT_NE(err.find("Nivel.tmj: layer 'Suelo': the map would take about 312 MB to load (160000 tiles"),
            std::string::npos) << err;
  EXPECT_NE(err.find("more than the 256 MB a map may take"), std::string::npos) << err;
  // The same 160000 cells with 50 filled pass, which shows that the limit is not on the map's
  // area.
  LoadOk(floor(400, 50));
  ASSERT_NE(engine->Find("Suelo"), nullptr);
  EXPECT_EQ(engine->Find("Suelo")->children().size(), 50u);
}

TEST_F(TiledMapTest, SceneFileAndMapObjectsReferToEachOther) {
  // Hud finds its target by name. Flow uses "#4", the Tiled id of a map object, which also reaches
  // objects that have no name in the map.
  Write("scenes/Nivel.json", R"({"map":"Nivel","objects":[
    {"name":"Hud","behaviours":[{"type":"MapProbe","target":"Jefe"}]},
    {"name":"Flow","behaviours":[{"type":"MapProbe","target":"#4"}]}]})");
  Json boss = Obj(3, "Punto", 64, 32);
  boss["name"] = "Jefe";
  // Jefe points at Hud while Hud points at Jefe. Neither can be linked until both exist, so
  // references have to be resolved after the objects of the map and of the scene file are made.
  boss["properties"] = Json::array({Prop("MapProbe.target", "string", "Hud")});
  Json minion = Obj(4, "Punto", 96, 32);
  // An "object" property holds the bare id, here 3 for Jefe.
  minion["properties"] = Json::array({Prop("MapProbe.target", "object", 3)});
  LoadOk(Map({Objects({boss, minion})}));

  GameObject* jefe = engine->Find("Jefe");
  GameObject* hud = engine->Find("Hud");
  ASSERT_TRUE(jefe && hud);
  EXPECT_EQ(hud->Get<MapProbe>()->target.get(), jefe);
  EXPECT_EQ(jefe->Get<MapProbe>()->target.get(), hud);
  GameObject* minionObj = engine->Find("Punto");
  EXPECT_EQ(minionObj->Get<MapProbe>()->target.get(), jefe);
  EXPECT_EQ(engine->Find("Flow")->Get<MapProbe>()->target.get(), minionObj);
  // The map's objects come first.
  EXPECT_EQ(engine->AllObjects().front(), jefe);
}

// tests/platform/data/tiled/Prueba.tmj was opened and saved by Tiled 1.8.2: a 10x6 map of 64 px tiles
// at 64 px a unit, an external image-collection tileset, walls by layer default, a turned wall, a
// template copy with properties of every kind, a sized rectangle and a tile placed as scenery.
TEST_F(TiledMapTest, AMapSavedByTiledLoads) {
  // The map and its tileset go into the same folder of the temporary assets, so a relative
  // reference between them still holds.
  for (const char* f : {"Prueba.tmj", "Mundo.tsj"})
    std::filesystem::copy_file(std::filesystem::path(REFUGIO_SOURCE_DIR) / "tests/platform/data/tiled" / f,
                               root / "maps" / f);
  // This scene has no "objects" key at all, so the map alone must be enough. LoadSceneNow is
  // called directly because Load would write a map of its own.
  Write("scenes/Nivel.json", R"({"map":"Prueba"})");
  std::string err;
  ASSERT_TRUE(engine->LoadSceneNow("Nivel", &err)) << err;

  GameObject* floor = engine->Find("Suelo");
  ASSERT_NE(floor, nullptr);
  // 10 x 6 cells, none of them empty.
  EXPECT_EQ(floor->children().size(), 60u);
  EXPECT_EQ(floor->FindChild("7,0")->Get<SpriteRenderer>()->sprite, "Mundo/Suelo/Madera");
  EXPECT_TRUE(floor->FindChild("8,0")->Get<SpriteRenderer>()->flipX);

  auto walls = engine->FindAllWithTag("Pared");
  ASSERT_EQ(walls.size(), 2u);
  // The map is 6 units high, so a centre at 5.75 with a height of 0.5 puts this wall along the
  // whole top edge.
  ExpectNear(walls[0]->Position(), {5, 5.75f});
  ExpectNear(walls[0]->Get<BoxCollider>()->size, {10, 0.5f});
  GameObject* corner = engine->Find("Esquina");
  ASSERT_NE(corner, nullptr);
  // The wall is 128 x 32 px with its corner at (320, 128), turned 45 degrees clockwise about that
  // corner. The half size (64, 16) turns into ((64 - 16), (64 + 16)) times sqrt(0.5), hence the 48
  // and 80. With the map 384 px high the centre is about (5.53, 3.12).
  ExpectNear(corner->Position(), {(320 + 48 * std::sqrt(0.5f)) / 64, (384 - 128 - 80 * std::sqrt(0.5f)) / 64});
  EXPECT_FLOAT_EQ(corner->Rotation(), -45);
  EXPECT_EQ(corner->Get<SpriteRenderer>()->sprite, "Mundo/ParedLadrillo");

  GameObject* boss = engine->Find("Jefe");
  GameObject* door = engine->Find("Puerta");
  ASSERT_TRUE(boss && door);
  ExpectNear(boss->Position(), {1.5f, 3.5f});
  EXPECT_EQ(boss->tag, "Boss");
  EXPECT_FLOAT_EQ(boss->Get<MapProbe>()->speed, 2.5f);
  EXPECT_EQ(boss->Get<MapProbe>()->target.get(), door);
  // A rectangle's position is its centre: the door covers x 3 to 4 and y 0 to 2.
  ExpectNear(door->Position(), {3.5f, 1});
  ExpectNear(door->Get<BoxCollider>()->size, {1, 2});

  GameObject* car = engine->Find("Coche");
  ASSERT_NE(car, nullptr);
  // Tiled anchors a tile object at its bottom-left corner, unlike a rectangle. Here that corner is
  // (7, 1), and half of 1 x 1.75 added to it gives the centre.
  ExpectNear(car->Position(), {7.5f, 1.875f});
  ExpectNear(car->Get<SpriteRenderer>()->size, {1, 1.75f});
}

TEST_F(TiledMapTest, BadMapsAreErrorsNamingTheMapTheObjectAndTheField) {
  // Puts one object, renamed 'Malo', alone in the layer 'Cosas', so the messages can be checked
  // for the object's id, name and layer.
  auto withProps = [](Json o, Json props) {
    o["name"] = "Malo";
    o["properties"] = std::move(props);
    return Map({Objects({std::move(o)})});
  };
  Json base64 = Map({{{"type", "tilelayer"}, {"name", "Suelo"}, {"width", 10}, {"height", 10},
                      {"encoding", "base64"}, {"data", "AAAA"}}});
  Json shortData = Map({{{"type", "tilelayer"}, {"name", "Suelo"}, {"width", 10}, {"height", 10},
                         {"data", {1, 2}}}});
  // Index 5 is column 5 of row 0, the "5,0" in the expected message. Gid 3 belongs to nothing, as
  // the map has no tilesets.
  std::vector<uint32_t> cells(100, 0);
  cells[5] = 3;
  Json noTileset = Map({{{"type", "tilelayer"}, {"name", "Suelo"}, {"width", 10}, {"height", 10}, {"data", cells}}});
  Json outside = Map({{{"type", "tilelayer"}, {"name", "Suelo"}, {"width", 10}, {"height", 10}, {"data", cells}}});
  // Two steps up from the maps folder leave the assets root, so the path must be refused for where
  // it points.
  outside["tilesets"] = {{{"firstgid", 1}, {"source", "../../secret.tsj"}}};
  Json noLayers = Map(Json::array());
  noLayers.erase("layers");
  Json layersNotArray = Map(Json::array());
  layersNotArray["layers"] = 5;
  Json noWidth = Map(Json::array());
  noWidth["width"] = "ten";
  Json iso = Map(Json::array());
  iso["orientation"] = "isometric";

  // Each case breaks one thing, and every text in `expect` must appear in the error. The texts are
  // fragments, so the wording around them may change freely.
  struct Case {
    const char* what;
    Json map;       // null: `text` is the file
    const char* text;
    std::vector<const char*> expect;
  } cases[] = {
      {"unknown template", withProps(Obj(7, "Zombee", 0, 0), Json::array()), nullptr,
       {"map object 7 'Malo' (layer 'Cosas')", "class 'Zombee'", "no template 'Zombee'"}},
      {"unknown field", withProps(Obj(7, "Punto", 0, 0), {Prop("MapProbe.speeed", "float", 2)}), nullptr,
       {"map object 7 'Malo'", "unknown field 'speeed' of MapProbe"}},
      {"unknown behaviour", withProps(Obj(7, "Punto", 0, 0), {Prop("Nada.x", "int", 1)}), nullptr,
       {"map object 7 'Malo'", "no behaviour 'Nada'"}},
      {"field of the wrong kind", withProps(Obj(7, "Punto", 0, 0), {Prop("MapProbe.speed", "string", "fast")}),
       nullptr, {"map object 7 'Malo'", "field 'speed' of MapProbe: expected a number"}},
      {"unknown property", withProps(Obj(7, "Punto", 0, 0), {Prop("speed", "float", 2)}), nullptr,
       {"map object 7 'Malo'", "unknown property 'speed'"}},
      {"reference to no object", withProps(Obj(7, "Punto", 0, 0), {Prop("MapProbe.target", "object", 99)}),
       nullptr, {"map object 7 'Malo'", "MapProbe.target: no object '#99'"}},
      {"bad colour", withProps(Obj(7, "Punto", 0, 0), {Prop("MapProbe.tint", "color", 5)}), nullptr,
       {"property 'MapProbe.tint'", "colour"}},
      {"wall without a size", withProps(Obj(7, "Pared", 0, 0), Json::array()), nullptr,
       {"map object 7 'Malo'", "needs a width and a height"}},
      {"object without a class", withProps(Obj(7, "", 0, 0), Json::array()), nullptr,
       {"map object 7 'Malo'", "no class"}},
      {"not JSON", nullptr, "{\"layers\": [", {"not valid JSON"}},
      {"missing layers", noLayers, nullptr, {"\"layers\""}},
      {"layers not an array", layersNotArray, nullptr, {"\"layers\""}},
      {"width not a number", noWidth, nullptr, {"field 'width'"}},
      {"not orthogonal", iso, nullptr, {"orthogonal"}},
      {"base64 tiles", base64, nullptr, {"layer 'Suelo'", "CSV"}},
      {"too few cells", shortData, nullptr, {"layer 'Suelo' field 'data'", "2 cells"}},
      {"gid of no tileset", noTileset, nullptr, {"layer 'Suelo' cell 5,0", "no tileset"}},
      {"tileset outside the assets", outside, nullptr, {"tileset '../../secret.tsj'", "inside the assets"}},
      {"a map that is an array", Json::array({1, 2}), nullptr, {"not a Tiled map"}},
  };
  // A good scene is loaded first, so that there is something a failed load could damage.
  LoadOk(Map({Objects({Obj(1, "Punto", 0, 0)})}));
  const size_t loaded = engine->objectCount();
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A case with `text` writes it as it is, which allows a file that is not JSON; the others
    // write their `map`.
    Write("maps/Nivel.tmj", c.text ? std::string(c.text) : c.map.dump());
    std::string err;
    EXPECT_FALSE(engine->LoadSceneNow("Nivel", &err));
    // The error gives the map's full path even where the fault lies in a tileset reference or a
    // single property.
    EXPECT_NE(err.find((root / "maps" / "Nivel.tmj").string()), std::string::npos) << err;
    for (const char* e : c.expect) EXPECT_NE(err.find(e), std::string::npos) << err;
    EXPECT_EQ(engine->objectCount(), loaded);  // the scene loaded before stays as it was
    // The count alone could match by chance, so the earlier object is looked up as well.
    EXPECT_NE(engine->Find("Punto"), nullptr);
  }
}

TEST_F(TiledMapTest, SceneFilesNameOnlyMapsInTheMapsFolder) {
  // The first name would climb out of the maps folder, the second is not a string, and the third
  // is well formed but has no file. The error must name the scene file, since that is where the
  // reference stands.
  struct Case {
    const char* scene;
    const char* expect;
  } cases[] = {
      {R"({"map":"../scenes/Nivel","objects":[]})", "field 'map'"},
      {R"({"map":7})", "field 'map'"},
      {R"({"map":"Ninguno"})", "no map 'Ninguno'"},
  };
  for (auto& c : cases) {
    Write("scenes/Nivel.json", c.scene);
    std::string err;
    EXPECT_FALSE(engine->LoadSceneNow("Nivel", &err));
    EXPECT_NE(err.find("Nivel.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
}

// Visits of one place share one map: each visit's layers sit in a group with the layer property
// "variant", and the scene names the variant it is ("mapVariant"); the layers outside the groups
// are everyone's.
TEST_F(TiledMapTest, AVariantBuildsTheSharedLayersAndItsOwn) {
  // Makes a Tiled group layer. The variant is read from its property; the group's name, such as
  // "Visita 1", plays no part in the choice.
  auto group = [](const char* name, const char* variant, Json layers) {
    return Json{{"type", "group"}, {"id", 5}, {"name", name}, {"layers", std::move(layers)},
                {"properties", Json::array({Prop("variant", "string", variant)})}};
  };
  Json shared = Objects(Json::array({Obj(1, "Punto", 32, 32)}));
  shared["name"] = "Paredes";
  Json first = Objects(Json::array({Obj(2, "Punto", 64, 64)}));
  // Named so that each variant's object can be told from the shared one, which keeps the
  // template's name.
  first["objects"][0]["name"] = "Primera";
  Json second = Objects(Json::array({Obj(3, "Punto", 96, 96)}));
  second["objects"][0]["name"] = "Segunda";
  const Json map = Map(Json::array({shared, group("Visita 1", "uno", Json::array({first})),
                                    group("Visita 2", "dos", Json::array({second}))}));
  Write("scenes/Nivel.json", R"({"map":"Nivel","mapVariant":"dos","objects":[]})");
  LoadOk(map);
  // Looking among inactive objects too proves that the other variant was not built, rather than
  // built and switched off.
  EXPECT_EQ(engine->FindIncludingInactive("Primera"), nullptr);
  ASSERT_NE(engine->FindIncludingInactive("Segunda"), nullptr);
  ExpectNear(engine->FindIncludingInactive("Segunda")->Position(), {3, 7});
  EXPECT_EQ(engine->FindAllWithTag("Enemy").size(), 2u) << "the shared layer's object and the variant's";

  // In turn: no variant chosen, one the map lacks, a map with no variants at all, a value that is
  // not a string, and a variant nested inside another.
  struct Case {
    const char* scene;
    Json map;
    const char* says;
  } cases[] = {
      {R"({"map":"Nivel","objects":[]})", map, "the map has variants ('uno', 'dos'); the scene must name one"},
      {R"({"map":"Nivel","mapVariant":"tres"})", map, "no layer has the variant 'tres' (the map has 'uno', 'dos')"},
      {R"({"map":"Nivel","mapVariant":"uno"})", Map(Json::array({shared})), "no layer has the variant 'uno'"},
      {R"({"map":"Nivel","mapVariant":3})", map, "field 'mapVariant'"},
      {R"({"map":"Nivel","mapVariant":"uno"})",
       Map(Json::array({group("Visita 1", "uno", Json::array({group("Dentro", "dos", Json::array())}))})),
       "layer 'Dentro' property 'variant': a variant's layers hold no other variant"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Write("scenes/Nivel.json", c.scene);
    std::string err;
    EXPECT_FALSE(Load(c.map, &err));
    // The prefix with its dot matches both Nivel.json and Nivel.tmj, because some of these errors
    // may name the scene and others the map.
    EXPECT_NE(err.find("Nivel."), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace rf
