#include "platform/content/tiled_map.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace rf {

namespace {

using Json = nlohmann::json;

// Every fault of the map unwinds to ReadTiledMap as one of these; the text already names the place.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Never returning lets the code after a check rely on it, as the helpers below do when they
// dereference an iterator.
[[noreturn]] void Throw(const std::string& msg) { throw Fault(msg); }

constexpr uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u, kFlipHex = 0x10000000u;
constexpr uint32_t kGidMask = ~(kFlipH | kFlipV | kFlipD | kFlipHex);
constexpr int64_t kMaxCells = 1 << 22;  // 2048 x 2048 tiles: far beyond any level, keeps bad files bounded
// A map is refused by the memory its level would take, counted by what its cells and objects hold: an
// empty cell costs nothing, a tile becomes an object with its picture (entry, object and renderer,
// about 2 KB measured), a map object may be a whole template copy. The largest shipped level takes a
// few MB; a bad or runaway map is stopped before it is built.
constexpr int64_t kTileBytes = 2048;
constexpr int64_t kObjectBytes = 8192;
constexpr int64_t kMaxMapBytes = int64_t(256) << 20;

// These properties go to the top level of an entry instead of into "set". The unknown-property
// message in Object repeats the list, so change both together.
const char* kObjectKeyProps[] = {"tag", "layer", "active", "id", "depth"};

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// A missing key gives `def`, but a key that is present with null or text is an error.
double Num(const Json& o, const char* key, double def, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) return def;
  if (!it->is_number() || !std::isfinite(it->get<double>())) Throw(where + " field '" + key + "': expected a number");
  return it->get<double>();
}

// Has no default: the field must be there, and 3.0 is refused because it parses as a float.
int64_t Int(const Json& o, const char* key, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) Throw(where + ": missing field '" + std::string(key) + "'");
  if (!it->is_number_integer()) Throw(where + " field '" + key + "': expected a whole number");
  return it->get<int64_t>();
}

// Missing, null and "" all come back as an empty string, so callers treat the three alike.
std::string Str(const Json& o, const char* key, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return {};
  if (!it->is_string()) Throw(where + " field '" + key + "': expected a string");
  return it->get<std::string>();
}

// Tiled 1.9+ writes "class", 1.8 writes "type".
std::string ClassOf(const Json& o, const std::string& where) {
  // An empty "class" counts as missing and falls through to "type".
  std::string c = Str(o, "class", where);
  return c.empty() ? Str(o, "type", where) : c;
}

// Kept in a list in file order. Where a name occurs twice, the loops that consume these assign
// again, so the later value wins.
struct Prop {
  std::string name;
  Json value;
};

// Custom properties as scene-file values. See assets/maps/README.md for the kinds.
std::vector<Prop> ReadProps(const Json& owner, const std::string& where) {
  std::vector<Prop> out;
  auto it = owner.find("properties");
  if (it == owner.end()) return out;
  if (!it->is_array()) Throw(where + " field 'properties': expected an array of {name, type, value}");
  for (const Json& p : *it) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
      Throw(where + " field 'properties': each property needs a \"name\" and a \"value\"");
    std::string name = p["name"].get<std::string>();
    std::string pw = where + " property " + Quote(name);
    std::string type = Str(p, "type", pw);
    // A property without a type is read as a string.
    if (type.empty()) type = "string";
    const Json& v = p["value"];
    Json value;
    if (type == "string" || type == "file") {
      if (!v.is_string()) Throw(pw + ": expected a string");
      std::string s = v.get<std::string>();
      // Vectors, colours and lists have no Tiled kind of their own: a string holding a JSON array.
      if (!s.empty() && s.front() == '[') {
        // With exceptions off, a bad parse yields a discarded value, so the error can name the
        // property. "[1, 2]" becomes a two-element array; "[1" is refused.
        value = Json::parse(s, nullptr, false);
        if (value.is_discarded() || !value.is_array()) Throw(pw + ": a value starting with '[' must be a JSON array");
      } else {
        value = s;
      }
    } else if (type == "int") {
      if (!v.is_number_integer()) Throw(pw + ": expected a whole number");
      value = v;
    } else if (type == "float") {
      if (!v.is_number() || !std::isfinite(v.get<double>())) Throw(pw + ": expected a number");
      value = v;
    } else if (type == "bool") {
      if (!v.is_boolean()) Throw(pw + ": expected true or false");
      value = v;
    } else if (type == "color") {
      // Tiled writes "#aarrggbb" (or "#rrggbb"); the scene format reads "#rrggbb[aa]".
      std::string s = v.is_string() ? v.get<std::string>() : std::string{};
      if (s.size() == 9 && s[0] == '#') {
        // Moves alpha from front to back: "#80ff0000" becomes "#ff0000" plus "80", that is
        // "#ff000080".
        value = "#" + s.substr(3) + s.substr(1, 2);
      } else if (s.size() == 7 && s[0] == '#') {
        value = s;
      } else {
        Throw(pw + ": expected a colour \"#aarrggbb\"");
      }
    } else if (type == "object") {
      if (!v.is_number_integer() || v.get<int64_t>() < 0) Throw(pw + ": expected a map object id");
      int64_t id = v.get<int64_t>();
      // Id 0 means no object and becomes null. Others become "#12", the same form Object gives its
      // entries, so the reference finds its target.
      value = id == 0 ? Json(nullptr) : Json("#" + std::to_string(id));
    } else if (type == "class") {
      // A class value is a nested object and passes through with its members unchecked.
      value = v;
    } else {
      Throw(pw + ": unknown property type " + Quote(type));
    }
    out.push_back({std::move(name), std::move(value)});
  }
  return out;
}

// An empty sprite is allowed here; TileOf refuses the tile only when a cell or object uses it.
struct Tile {
  std::string sprite;
  std::string cls;
  double w = 0, h = 0;  // picture size in map pixels
};

// Tiles are keyed by their local id, so a map's gid is firstGid plus the key. Offsets are in map
// pixels.
struct Tileset {
  int64_t firstGid = 0;
  std::string name;
  double offX = 0, offY = 0;
  std::map<int64_t, Tile> tiles;
};

// A picture's resource path from its file: ".../sprites/Mundo/Suelo/Asfalto.png" -> "Mundo/Suelo/Asfalto".
std::string SpriteFromImage(const std::string& image) {
  // The last "sprites/" counts, so "sprites/old/sprites/A.png" gives "A". The 8 below is the
  // length of that text.
  size_t at = image.rfind("sprites/");
  // An empty result is not an error yet, since a "sprite" property may still supply the path.
  if (at == std::string::npos) return {};
  std::string s = image.substr(at + 8);
  if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) s.resize(s.size() - 4);
  return s;
}

// Flip flags of a tile as (flipX, counter-clockwise degrees) on a picture flipped before it turns.
void FlipsOf(uint32_t raw, bool& flipX, double& rot) {
  bool d = raw & kFlipD, h = raw & kFlipH, v = raw & kFlipV;
  static const struct {
    bool flip;
    double rot;
  } table[8] = {
      {false, 0}, {true, 180}, {true, 0}, {false, 180},  // -, V, H, HV
      {true, 90}, {false, 90}, {false, -90}, {true, -90},  // D, DV, DH, DHV
  };
  // The index must match the row order of the table: D adds 4, H adds 2, V adds 1. D with H is row
  // 6, no flip and -90 degrees, which is a quarter turn clockwise.
  auto& e = table[(d ? 4 : 0) + (h ? 2 : 0) + (v ? 1 : 0)];
  flipX = e.flip;
  rot = e.rot;
}

struct LayerCtx {
  std::string name;
  std::string variant;  // the variant the layer belongs to, if any
  double offX = 0, offY = 0;
  // Left unset unless some layer gives it, because tile layers and object layers fall back to
  // different defaults.
  std::optional<double> depth;
  std::string defaultType;
  std::string sprite;
};

class Reader {
 public:
  Reader(const TiledMapDef& def, std::vector<MapEntry>& out) : def_(def), out_(out) {}

  /// The area of the map read last: from its origin, its cells at the map's tile size.
  MapBounds Bounds() const {
    // Valid only after Map has run. For example, 20 cells of 32 px at 64 px per unit span 10
    // units.
    return {originX_, originY_, originX_ + double(width_ * tw_) / ppu_, originY_ + double(height_ * th_) / ppu_};
  }

  void Map(const Json& doc) {
    const std::string where = "map";
    if (!doc.is_object()) Throw("not a Tiled map (expected a JSON object)");
    if (doc.contains("type") && doc["type"] != "map") Throw(where + " field 'type': expected \"map\"");
    std::string orientation = Str(doc, "orientation", where);
    if (!orientation.empty() && orientation != "orthogonal")
      Throw(where + " field 'orientation': only orthogonal maps are supported, not " + Quote(orientation));
    if (doc.contains("infinite") && doc["infinite"] == true)
      Throw(where + " field 'infinite': infinite maps are not supported; give the map a fixed size");
    width_ = Int(doc, "width", where);
    height_ = Int(doc, "height", where);
    tw_ = Int(doc, "tilewidth", where);
    th_ = Int(doc, "tileheight", where);
    if (width_ < 1 || height_ < 1 || width_ * height_ > kMaxCells) Throw(where + ": width and height out of range");
    if (tw_ < 1 || th_ < 1 || tw_ > 4096 || th_ > 4096) Throw(where + ": tilewidth and tileheight out of range");
    for (const Prop& p : ReadProps(doc, where)) {
      if (p.name == "pixelsPerUnit") {
        if (!p.value.is_number() || p.value.get<double>() <= 0)
          Throw(where + " property 'pixelsPerUnit': expected a number above 0");
        ppu_ = p.value.get<double>();
      } else if (p.name == "origin") {
        if (!p.value.is_array() || p.value.size() != 2 || !p.value[0].is_number() || !p.value[1].is_number())
          Throw(where + " property 'origin': expected \"[x, y]\"");
        originX_ = p.value[0].get<double>();
        originY_ = p.value[1].get<double>();
      } else {
        Throw(where + ": unknown map property " + Quote(p.name) + " (known: pixelsPerUnit, origin)");
      }
    }
    if (doc.contains("tilesets")) {
      if (!doc["tilesets"].is_array()) Throw(where + " field 'tilesets': expected an array");
      for (const Json& ts : doc["tilesets"]) ReadTileset(ts);
    }
    if (!doc.contains("layers") || !doc["layers"].is_array()) Throw(where + ": missing the \"layers\" array");
    Layers(doc["layers"], LayerCtx{});
    CheckVariant();
  }

 private:
  void ReadTileset(const Json& ref) {
    if (!ref.is_object()) Throw("tileset: expected an object");
    Tileset ts;
    // The first gid comes from the map's own reference even when the tileset is external, since it
    // depends on the map and not on the tileset file.
    ts.firstGid = Int(ref, "firstgid", "tileset");
    if (ts.firstGid < 1 || ts.firstGid > int64_t(kGidMask)) Throw("tileset field 'firstgid': out of range");
    // Declared outside the branch below because `body` may point to it for the rest of the method.
    Json loaded;
    const Json* body = &ref;
    std::string where = "tileset";
    if (std::string source = Str(ref, "source", where); !source.empty()) {
      where = "tileset " + Quote(source);
      std::string err;
      if (!def_.readTileset) Throw(where + ": external tilesets cannot be read here");
      if (!def_.readTileset(source, loaded, &err)) Throw(where + ": " + err);
      if (!loaded.is_object()) Throw(where + ": not a Tiled tileset (expected a JSON object)");
      body = &loaded;
    }
    ts.name = Str(*body, "name", where);
    where = "tileset " + Quote(ts.name.empty() ? std::to_string(ts.firstGid) : ts.name);
    // Picture sizes default in steps: the tile's own image size, then the tileset's tile size,
    // then the map's.
    double tileW = Num(*body, "tilewidth", double(tw_), where), tileH = Num(*body, "tileheight", double(th_), where);
    if (auto it = body->find("tileoffset"); it != body->end()) {
      if (!it->is_object()) Throw(where + " field 'tileoffset': expected {x, y}");
      ts.offX = Num(*it, "x", 0, where + " tileoffset");
      ts.offY = Num(*it, "y", 0, where + " tileoffset");
    }
    if (auto it = body->find("tiles"); it != body->end()) {
      if (!it->is_array()) Throw(where + " field 'tiles': expected an array");
      for (const Json& t : *it) {
        if (!t.is_object()) Throw(where + " field 'tiles': expected objects");
        int64_t id = Int(t, "id", where + " tile");
        std::string tw = where + " tile " + std::to_string(id);
        if (id < 0 || id > int64_t(kGidMask)) Throw(tw + ": id out of range");
        Tile tile;
        tile.sprite = SpriteFromImage(Str(t, "image", tw));
        tile.cls = ClassOf(t, tw);
        tile.w = Num(t, "imagewidth", tileW, tw);
        tile.h = Num(t, "imageheight", tileH, tw);
        for (const Prop& p : ReadProps(t, tw)) {
          if (p.name != "sprite" || !p.value.is_string())
            Throw(tw + ": unknown tile property " + Quote(p.name) + " (known: sprite, a string)");
          // Replaces the path taken from the image, so a picture kept outside "sprites/" can still
          // name its resource.
          tile.sprite = p.value.get<std::string>();
        }
        // If an id is listed twice, the later tile replaces the earlier.
        ts.tiles[id] = std::move(tile);
      }
    }
    // With two sets starting at one gid, TileOf could not tell which of them owns a tile.
    for (const Tileset& other : tilesets_)
      if (other.firstGid == ts.firstGid) Throw(where + ": two tilesets start at gid " + std::to_string(ts.firstGid));
    // Happens only before the layers are read; TileOf hands out references into this vector, which
    // growth would invalidate.
    tilesets_.push_back(std::move(ts));
  }

  // The tile of a gid (flip flags removed). `where` names the cell or object using it.
  const Tile& TileOf(uint32_t gid, const std::string& where, const Tileset** set = nullptr) const {
    // The owner is the set with the highest first gid not above `gid`, whatever order the sets
    // come in. With sets at 1 and 101, gid 105 is tile 4 of the second. Gid 0 matches none,
    // because first gids start at 1.
    const Tileset* best = nullptr;
    for (const Tileset& ts : tilesets_)
      if (ts.firstGid <= int64_t(gid) && (!best || ts.firstGid > best->firstGid)) best = &ts;
    if (!best) Throw(where + ": tile gid " + std::to_string(gid) + " belongs to no tileset");
    auto it = best->tiles.find(int64_t(gid) - best->firstGid);
    if (it == best->tiles.end() || it->second.sprite.empty())
      Throw(where + ": tile " + std::to_string(int64_t(gid) - best->firstGid) + " of tileset " + Quote(best->name) +
            " has no picture under sprites/ and no \"sprite\" property");
    if (set) *set = best;
    return it->second;
  }

  // Map pixels count down from the top, world units up from the origin. On a map 320 px high at 32
  // px per unit with origin 0, pixel (64, 32) becomes (2, 9).
  Json World(double px, double py) const {
    return Json::array({originX_ + px / ppu_, originY_ + (double(height_ * th_) - py) / ppu_});
  }
  // Works because -0.0 compares equal to 0; negating a rotation of 0 yields it.
  static double Clean(double deg) { return deg == 0 ? 0.0 : deg; }  // no "-0" in the entries

  void Layers(const Json& layers, const LayerCtx& parent) {
    for (const Json& l : layers) {
      if (!l.is_object()) Throw("layer: expected an object");
      LayerCtx ctx = parent;
      ctx.name = Str(l, "name", "layer");
      std::string where = "layer " + Quote(ctx.name);
      ctx.offX += Num(l, "offsetx", 0, where) + Num(l, "x", 0, where) * double(tw_);
      ctx.offY += Num(l, "offsety", 0, where) + Num(l, "y", 0, where) * double(th_);
      std::string variant;
      for (const Prop& p : ReadProps(l, where)) {
        if (p.name == "variant" && p.value.is_string() && !p.value.get<std::string>().empty()) {
          variant = p.value.get<std::string>();
        } else if (p.name == "depth" && p.value.is_number()) {
          ctx.depth = p.value.get<double>();
        } else if (p.name == "defaultType" && p.value.is_string()) {
          ctx.defaultType = p.value.get<std::string>();
        } else if (p.name == "sprite" && p.value.is_string()) {
          ctx.sprite = p.value.get<std::string>();
        } else {
          Throw(where + ": unknown layer property " + Quote(p.name) +
                " (known: depth, a number; defaultType, sprite and variant, strings)");
        }
      }
      // A variant's layers, and everything in them, are built only for the scene that names it.
      if (!variant.empty()) {
        if (!parent.variant.empty()) Throw(where + " property 'variant': a variant's layers hold no other variant");
        variants_.push_back(variant);
        if (variant != def_.variant) continue;
        ctx.variant = variant;
      }
      std::string type = Str(l, "type", where);
      if (type == "tilelayer") {
        TileLayer(l, ctx, where);
      } else if (type == "objectgroup") {
        if (!l.contains("objects") || !l["objects"].is_array()) Throw(where + ": missing the \"objects\" array");
        Spend(0, int64_t(l["objects"].size()), where);
        for (const Json& o : l["objects"]) Object(o, ctx);
      } else if (type == "group") {
        if (!l.contains("layers") || !l["layers"].is_array()) Throw(where + ": missing the \"layers\" array");
        Layers(l["layers"], ctx);
      } else {
        Throw(where + " field 'type': " + Quote(type) + " layers are not supported (tile, object and group layers are)");
      }
    }
  }

  // One object per tile, under one parent object named after the layer: a picture per tile keeps floors
  // crisp (a stretched run would smear the picture) and the visibility pass culls the rest.
  void TileLayer(const Json& l, const LayerCtx& ctx, const std::string& where) {
    if (l.contains("encoding") && l["encoding"] != "csv")
      Throw(where + " field 'encoding': only CSV tile data is supported (Tiled: Map Properties > Tile Layer Format)");
    if (l.contains("chunks")) Throw(where + ": chunked (infinite) tile data is not supported");
    int64_t w = l.contains("width") ? Int(l, "width", where) : width_;
    int64_t h = l.contains("height") ? Int(l, "height", where) : height_;
    if (w < 1 || h < 1 || w * h > kMaxCells) Throw(where + ": width and height out of range");
    if (!l.contains("data") || !l["data"].is_array()) Throw(where + ": missing the \"data\" array");
    const Json& data = l["data"];
    if (int64_t(data.size()) != w * h)
      Throw(where + " field 'data': " + std::to_string(data.size()) + " cells for a " + std::to_string(w) + "x" +
            std::to_string(h) + " layer");
    Spend(std::count_if(data.begin(), data.end(), [](const Json& c) { return !c.is_number() || c != 0; }), 0, where);
    double depth = ctx.depth.value_or(kDefaultFloorDepth);
    Json layer = {{"name", ctx.name}, {"depth", depth}, {"children", Json::array()}};
    Json& kids = layer["children"];
    for (int64_t i = 0; i < w * h; ++i) {
      const Json& cell = data[size_t(i)];
      if (!cell.is_number_unsigned() || cell.get<uint64_t>() > 0xffffffffu)
        Throw(where + " field 'data': cell " + std::to_string(i) + " is not a tile gid");
      uint32_t raw = uint32_t(cell.get<uint64_t>());
      uint32_t gid = raw & kGidMask;
      if (gid == 0) continue;
      int64_t cx = i % w, cy = i / w;
      std::string cellName = std::to_string(cx) + "," + std::to_string(cy);
      const Tileset* ts = nullptr;
      const Tile& t = TileOf(gid, where + " cell " + cellName, &ts);
      bool flipX;
      double rot;
      FlipsOf(raw, flipX, rot);
      // Tiled draws a tile's picture from the bottom-left corner of its cell.
      double px = ctx.offX + ts->offX + double(cx * tw_) + t.w / 2;
      double py = ctx.offY + ts->offY + double((cy + 1) * th_) - t.h / 2;
      Json sprite = {{"type", "SpriteRenderer"}, {"sprite", t.sprite}, {"size", {t.w / ppu_, t.h / ppu_}},
                     {"order", tileLayerIndex_}, {"baked", true}};
      if (flipX) sprite["flipX"] = true;
      Json tile = {{"name", cellName}, {"position", World(px, py)}, {"behaviours", Json::array({sprite})}};
      if (rot != 0) tile["rotation"] = rot;
      kids.push_back(std::move(tile));
    }
    ++tileLayerIndex_;
    out_.push_back({std::move(layer), where, {}});
  }

  // What every kind of map object reads alike: who it is, where, its tile, and its properties.
  struct MapObject {
    int64_t id = 0;
    std::string label;      // names the object in error messages
    std::string cls;        // its class (or its tile's, or the layer's defaultType)
    std::string shownName;  // the entry's name; empty: the kind's default
    const Tile* tile = nullptr;
    bool flipX = false;
    double flipRot = 0;
    Json position;
    double rotation = 0;
    bool sized = false;     // a rectangle (or tile) with a width and a height
    Json size;              // its size in world units
    double depth = 0;
    Json entry = Json::object();  // the scene-file entry being made
    Json set = Json::object();    // field values by behaviour ("set")
    std::string sprite;
    std::optional<std::string> sizeFields;
  };

  void Object(const Json& o, const LayerCtx& ctx) {
    MapObject m = ReadObject(o, ctx);
    if (!def_.wallClass.empty() && m.cls == def_.wallClass)
      Wall(m, ctx);
    else if (m.cls.empty())
      Scenery(m);
    else
      TemplateCopy(m);
    if (!m.shownName.empty()) m.entry["name"] = m.shownName;
    m.entry["position"] = m.position;
    m.entry["rotation"] = m.rotation;
    if (!m.set.empty()) m.entry["set"] = m.set;
    out_.push_back({std::move(m.entry), m.label, "#" + std::to_string(m.id)});
  }

  MapObject ReadObject(const Json& o, const LayerCtx& ctx) {
    if (!o.is_object()) Throw("layer " + Quote(ctx.name) + ": expected map objects");
    MapObject m;
    m.id = Int(o, "id", "layer " + Quote(ctx.name) + " object");
    std::string name = Str(o, "name", "map object " + std::to_string(m.id));
    m.label = "map object " + std::to_string(m.id) + (name.empty() ? "" : " " + Quote(name)) + " (layer " +
              Quote(ctx.name) + ")";
    const std::string& label = m.label;
    for (const char* k : {"polygon", "polyline", "text"})
      if (o.contains(k)) Throw(label + ": " + k + " objects are not supported (use points, rectangles or tiles)");
    m.cls = ClassOf(o, label);
    double x = ctx.offX + Num(o, "x", 0, label), y = ctx.offY + Num(o, "y", 0, label);
    double w = Num(o, "width", 0, label), h = Num(o, "height", 0, label);
    double rotCw = Num(o, "rotation", 0, label);
    if (o.contains("point") && !o["point"].is_boolean()) Throw(label + " field 'point': expected true or false");
    bool point = o.value("point", false);
    if (o.contains("gid")) {
      if (!o["gid"].is_number_unsigned() || o["gid"].get<uint64_t>() > 0xffffffffu)
        Throw(label + " field 'gid': expected a tile gid");
      uint32_t raw = uint32_t(o["gid"].get<uint64_t>());
      m.tile = &TileOf(raw & kGidMask, label);
      FlipsOf(raw, m.flipX, m.flipRot);
      if (m.cls.empty()) m.cls = m.tile->cls;
    }
    if (m.cls.empty()) m.cls = ctx.defaultType;

    // The object's anchor in map pixels: the point itself, a rectangle's or ellipse's centre (x, y is its
    // top-left corner), a tile object's centre (x, y is its bottom-left corner). Tiled turns an object
    // clockwise about x, y; the engine counts degrees counter-clockwise.
    double a = rotCw * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    double hx = point ? 0 : w / 2, hy = point ? 0 : (m.tile ? -h / 2 : h / 2);
    m.position = World(x + hx * c - hy * s, y + hx * s + hy * c);
    m.rotation = Clean(-rotCw);
    m.sized = !point && w > 0 && h > 0;
    m.size = {w / ppu_, h / ppu_};

    for (const Prop& p : ReadProps(o, label)) {
      std::string pw = label + " property " + Quote(p.name);
      bool objectKey = false;
      for (const char* k : kObjectKeyProps) objectKey |= p.name == k;
      size_t dot = p.name.find('.');
      if (objectKey) {
        m.entry[p.name] = p.value;
      } else if (p.name == "sprite") {
        if (!p.value.is_string()) Throw(pw + ": expected a sprite path");
        m.sprite = p.value.get<std::string>();
      } else if (p.name == "sizeFields") {
        if (!p.value.is_string()) Throw(pw + ": expected \"Behaviour.field, ...\"");
        m.sizeFields = p.value.get<std::string>();
      } else if (dot != std::string::npos && dot > 0 && dot + 1 < p.name.size() &&
                 p.name.find('.', dot + 1) == std::string::npos) {
        m.set[p.name.substr(0, dot)][p.name.substr(dot + 1)] = p.value;
      } else {
        Throw(label + ": unknown property " + Quote(p.name) +
              " (write \"Behaviour.field\", or one of tag, layer, active, id, depth, sprite, sizeFields)");
      }
    }
    m.shownName = name;
    m.depth = ctx.depth.value_or(kDefaultObjectLayerDepth);
    return m;
  }

  // A static wall: a box the size of the rectangle (or tile), drawn with the wall picture stretched over it.
  void Wall(MapObject& m, const LayerCtx& ctx) {
    if (!m.sized) Throw(m.label + ": a wall (\"" + def_.wallClass + "\") needs a width and a height");
    if (m.sprite.empty()) m.sprite = m.tile ? m.tile->sprite : (ctx.sprite.empty() ? def_.wallSprite : ctx.sprite);
    Json sr = {{"type", "SpriteRenderer"}, {"sprite", m.sprite}, {"size", m.size}};
    if (m.flipX) sr["flipX"] = true;
    m.entry["behaviours"] = Json::array({Json{{"type", "BoxCollider"}, {"size", m.size}}, sr});
    if (!m.entry.contains("tag")) m.entry["tag"] = def_.wallClass;
    if (!m.entry.contains("layer")) m.entry["layer"] = 0;
    if (!m.entry.contains("depth")) m.entry["depth"] = m.depth;
    if (m.shownName.empty()) m.shownName = def_.wallClass;
    m.rotation = Clean(m.rotation + m.flipRot);
  }

  // A tile placed as an object with no class is scenery: its picture, nothing else.
  void Scenery(MapObject& m) {
    if (!m.tile)
      Throw(m.label + ": no class (Tiled 1.8 \"Type\"); write \"" + def_.wallClass + "\" or the name of a template");
    if (m.sizeFields) Throw(m.label + " property 'sizeFields': only template copies take sizes");
    if (m.sprite.empty()) m.sprite = m.tile->sprite;
    Json sr = {{"type", "SpriteRenderer"}, {"sprite", m.sprite}, {"size", m.size}};
    if (m.flipX) sr["flipX"] = true;
    m.entry["behaviours"] = Json::array({sr});
    if (!m.entry.contains("depth")) m.entry["depth"] = m.depth;
    if (m.shownName.empty()) m.shownName = m.sprite.substr(m.sprite.rfind('/') + 1);
    m.rotation = Clean(m.rotation + m.flipRot);
  }

  // A copy of the template its class names. A rectangle gives its size to the fields `sizeFields` names
  // ("Behaviour.field, ..."), or by default to the template root's BoxCollider.
  void TemplateCopy(MapObject& m) {
    std::string err;
    const Template* t = def_.findTemplate ? def_.findTemplate(m.cls, &err) : nullptr;
    if (!t)
      Throw(m.label + " field 'type': class " + Quote(m.cls) + " is neither \"" + def_.wallClass + "\" nor a template: " +
            err);
    if (!m.sprite.empty()) Throw(m.label + " property 'sprite': template copies take \"SpriteRenderer.sprite\"");
    m.entry["template"] = m.cls;
    std::vector<std::string> targets;
    if (m.sizeFields) {
      std::istringstream list(*m.sizeFields);
      for (std::string f; std::getline(list, f, ',');) {
        f.erase(0, f.find_first_not_of(' '));
        f.erase(f.find_last_not_of(' ') + 1);
        if (!f.empty()) targets.push_back(f);
      }
    } else if (m.sized && t->root.is_object() && t->root.contains("behaviours") && t->root["behaviours"].is_array()) {
      for (const Json& b : t->root["behaviours"])
        if (b.is_object() && b.value("type", Json()) == "BoxCollider") targets.push_back("BoxCollider.size");
    }
    if (!targets.empty() && !m.sized) Throw(m.label + " property 'sizeFields': the object has no width and height");
    for (const std::string& f : targets) {
      size_t dot = f.find('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == f.size())
        Throw(m.label + " property 'sizeFields': " + Quote(f) + " is not \"Behaviour.field\"");
      Json& slot = m.set[f.substr(0, dot)][f.substr(dot + 1)];
      if (slot.is_null()) slot = m.size;  // an explicit property wins
    }
  }

  // Counts a layer's tiles and objects against what a map may take, before the layer is built.
  void Spend(int64_t tiles, int64_t objects, const std::string& where) {
    tiles_ += tiles;
    objects_ += objects;
    const int64_t bytes = tiles_ * kTileBytes + objects_ * kObjectBytes;
    if (bytes > kMaxMapBytes)
      Throw(where + ": the map would take about " + std::to_string(bytes >> 20) + " MB to load (" +
            std::to_string(tiles_) + " tiles and " + std::to_string(objects_) + " objects so far), more than the " +
            std::to_string(kMaxMapBytes >> 20) + " MB a map may take; leave cells empty or split the level");
  }

  const TiledMapDef& def_;
  std::vector<MapEntry>& out_;
  int64_t tiles_ = 0, objects_ = 0;  // counted so far (Spend)
  std::vector<Tileset> tilesets_;
  int64_t width_ = 0, height_ = 0, tw_ = 0, th_ = 0;
  double ppu_ = kDefaultPixelsPerUnit;
  double originX_ = 0, originY_ = 0;
  int tileLayerIndex_ = 0;
  std::vector<std::string> variants_;  // of the layers seen, in map order

  // A map drawn with variants is built as one of them: naming none, or one it lacks, is the scene's
  // mistake, not an empty level.
  void CheckVariant() const {
    std::string known;
    for (const std::string& v : variants_) known += (known.empty() ? "" : ", ") + Quote(v);
    if (variants_.empty()) {
      if (!def_.variant.empty()) Throw("map: no layer has the variant " + Quote(def_.variant) + " (no layer has a variant)");
      return;
    }
    if (def_.variant.empty()) Throw("map: the map has variants (" + known + "); the scene must name one");
    if (std::find(variants_.begin(), variants_.end(), def_.variant) == variants_.end())
      Throw("map: no layer has the variant " + Quote(def_.variant) + " (the map has " + known + ")");
  }
};

}  // namespace

// Appends to `out` without clearing it, so after a failure it may still hold the entries read
// before the fault. Bounds are written only on success, and `error` may be null.
bool ReadTiledMap(const nlohmann::json& doc, const TiledMapDef& def, std::vector<MapEntry>& out, std::string* error) {
  try {
    Reader r(def, out);
    r.Map(doc);
    if (def.bounds) *def.bounds = r.Bounds();
    return true;
  } catch (const Fault& f) {
    // This handler must come before the one for std::exception, from which Fault derives;
    // otherwise every message would be prefixed as a malformed map.
    if (error) *error = def.file + ": " + f.what();
  } catch (const std::exception& e) {
    // A kind the checks above missed; still the map's fault, never a crash.
    if (error) *error = def.file + ": malformed map: " + e.what();
  }
  return false;
}

}  // namespace rf
