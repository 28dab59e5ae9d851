/*
 * Turns the text of a JSON item list into a Database, or into one text that lists the faults found
 * in it. Load reads the file and hands its text to Parse, which goes over it twice: an event pass
 * that finds syntax errors and repeated members, then a document parse from which ReadItem fills
 * one Record per array element. Records that read cleanly go through CheckItem, and
 * CheckReservedIds then looks at the list as a whole through the map from id to first record.
 * These steps write to one shared Errors and carry on after a fault, except that a syntax error or
 * a top level that is not an array ends the work at once. A single collected line is enough for
 * Parse to return no database.
 */
#include "core/item.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene/file_text.h"
#include "platform/services/catalogue.h"

namespace rf {
namespace {

using nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Duplicate members. The document parser keeps the last of two equal keys silently, so a
// separate event pass finds them first: a record with "damage" twice must not load quietly.

struct DuplicateMember {
  int64_t record;    // position in the top-level array, -1 outside any record
  std::string path;  // e.g. "stats.damage"
};

// Keeps a stack of the containers open at the current point of the text. Callbacks return true to
// let the parser go on; parse_error alone returns false, which ends the pass.
class DuplicateMemberFinder : public nlohmann::json_sax<json> {
 public:
  // In document order, one entry for each repeat: a key given three times in one object is listed
  // twice.
  std::vector<DuplicateMember> duplicates;
  // Stays empty unless parse_error ran, so Parse can use it both as a test and as the message.
  std::string syntax_error;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    // Must come before the push: a record is counted while the top-level array is the sole open
    // frame. After the push there would be two frames and record_ would not move.
    Value();
    frames_.push_back({true, {}, {}});
    return true;
  }
  bool key(string_t& k) override {
    Frame& f = frames_.back();
    // insert reports false when this object already had the key. Each object has its own set, so
    // "id" in two records is no repeat.
    if (!f.keys.insert(k).second) duplicates.push_back({record_, PathWith(k)});
    // Kept so that, if this member's value is an object, PathWith can name it as the parent of the
    // keys inside.
    f.current_key = k;
    return true;
  }
  bool end_object() override {
    frames_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    Value();
    frames_.push_back({false, {}, {}});
    return true;
  }
  bool end_array() override {
    frames_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    syntax_error = ex.what();
    return false;
  }

 private:
  // One open object or array. An array gets no key events, so its keys and current_key stay empty.
  struct Frame {
    bool is_object;
    std::set<std::string> keys;
    std::string current_key;
  };

  // Counts the values that start directly inside the top-level array.
  bool Value() {
    // In [{"id":1},{"id":2}] the first brace takes record_ from -1 to 0 and the second to 1, while
    // the numbers inside find two frames open and are not counted. Scalars in the top-level array
    // count too, which keeps record_ equal to the element's index in the parsed document.
    if (frames_.size() == 1 && !frames_[0].is_object) ++record_;
    return true;
  }
  // The member path below the record object (frame 1) down to the frame being read.
  std::string PathWith(const std::string& k) const {
    std::string path;
    // For a second "damage" inside "stats" the frames are array, record, stats, so i = 2 adds the
    // record's current key and gives "stats.damage". For a key of the record itself there are two
    // frames, the loop does not run and the path is the bare key.
    for (size_t i = 2; i < frames_.size(); ++i) path += frames_[i - 1].current_key + ".";
    return path + k;
  }

  std::vector<Frame> frames_;
  int64_t record_ = -1;
};

// ---------------------------------------------------------------------------------------------
// Error collection.

class Errors {
 public:
  explicit Errors(const std::string& source) : source_(source) {}
  void Document(const std::string& what) { lines_.push_back(source_ + ": " + what); }
  void Field(const std::string& label, const std::string& field, const std::string& what) {
    // Gives lines such as: items.json: item 7 (record 2): field "stats.cost": is missing.
    lines_.push_back(source_ + ": " + label + ": field \"" + field + "\": " + what);
  }
  bool empty() const { return lines_.empty(); }
  std::string Joined() const {
    std::string out;
    // The line break goes before each line but the first, so the text has none at its end.
    for (const std::string& l : lines_) out += (out.empty() ? "" : "\n") + l;
    return out;
  }

 private:
  // A reference, not a copy: the string given to the constructor must outlive this object. In
  // Parse it is a parameter of the same call.
  const std::string& source_;
  std::vector<std::string> lines_;
};

// A short description of a value for messages: scalars as written, containers by kind.
std::string Shown(const json& v) {
  if (v.is_object() || v.is_array()) return "a JSON " + std::string(v.type_name());
  std::string s = v.dump();
  // 37 characters and the three dots make 40, so a long description cannot swamp the message.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return std::string(v.type_name()) + " " + s;
}

// True for a JSON whole number that fits a 32-bit signed integer.
bool FitsInt32(const json& v) {
  // A number written with a fraction or exponent, such as 3.0, is held as floating point and is
  // refused here.
  if (!v.is_number_integer()) return false;
  // Large unsigned values must be compared as unsigned. Read as int64_t, 18446744073709551615
  // would turn into -1 and pass the range test below.
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
  return v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
         v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
}

// Stream formatting drops trailing zeros, so 1.5 shows as "1.5" where std::to_string would give
// "1.500000".
std::string Num(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Reads the members of one JSON object into typed fields, reporting every fault.
class MemberReader {
 public:
  MemberReader(const json& obj, std::string prefix, const std::string& label, Errors& errors)
      : obj_(obj), prefix_(std::move(prefix)), label_(label), errors_(errors) {}

  bool ok() const { return ok_; }

  void Bool(const char* key, bool& out) {
    const json* v = Find(key);
    if (!v) return;
    // On a fault the target is left as it was, so the field keeps its default and ok() turns
    // false. The other typed readers do the same.
    if (!v->is_boolean()) return Bad(key, "must be true or false, got " + Shown(*v));
    out = v->get<bool>();
  }
  void Int(const char* key, int32_t& out) {
    const json* v = Find(key);
    if (!v) return;
    // Tested before the range because FitsInt32 also says no to text or fractions, which would
    // then get the wrong message.
    if (!v->is_number_integer()) return Bad(key, "must be a whole number, got " + Shown(*v));
    if (!FitsInt32(*v)) return Bad(key, "is outside the 32-bit range, got " + Shown(*v));
    out = static_cast<int32_t>(v->get<int64_t>());
  }
  void Float(const char* key, float& out) {
    const json* v = Find(key);
    if (!v) return;
    // Whole numbers are accepted as well, so a damage of 10 need not be written 10.0.
    if (!v->is_number()) return Bad(key, "must be a number, got " + Shown(*v));
    double d = v->get<double>();
    // Has to precede the cast, since converting a double beyond the float range is undefined. 1e39
    // is a valid double but is refused here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
      return Bad(key, "is outside the single-precision range, got " + Shown(*v));
    out = static_cast<float>(d);
  }
  void String(const char* key, std::string& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) return Bad(key, "must be a text, got " + Shown(*v));
    out = v->get<std::string>();
  }
  // Returns null both for a missing member and for one of another type, each already reported. The
  // pointer refers into the parsed document and is valid only as long as that is.
  const json* Object(const char* key) {
    const json* v = Find(key);
    if (!v) return nullptr;
    if (!v->is_object()) {
      Bad(key, "must be an object, got " + Shown(*v));
      return nullptr;
    }
    return v;
  }
  // Reports members not among `known`: a misspelt member must not be ignored.
  void RejectUnknown(const std::set<std::string>& known) {
    for (auto it = obj_.begin(); it != obj_.end(); ++it)
      if (!known.count(it.key())) Bad(it.key(), "is not a member of an item record");
  }
  void Fail() { ok_ = false; }

 private:
  // Reports the absence itself, so callers just return on null. No member is optional for a
  // caller, and one written as null is found here and then fails the caller's type test.
  const json* Find(const char* key) {
    auto it = obj_.find(key);
    if (it == obj_.end()) {
      Bad(key, "is missing");
      return nullptr;
    }
    return &*it;
  }
  void Bad(const std::string& key, const std::string& what) {
    errors_.Field(label_, prefix_ + key, what);
    ok_ = false;
  }

  const json& obj_;
  std::string prefix_;
  const std::string& label_;
  Errors& errors_;
  bool ok_ = true;
};

// These two sets must name the same members that ReadItem reads. A name missing here makes a
// record that has it fail as unknown; a name present only here is accepted but its value is
// ignored.
const std::set<std::string> kItemMembers = {
    "id",          "name",      "description", "isStackable", "itemMision", "ar",
    "shortGun",    "typeWeapon", "typeBag",    "typeCasco",   "typeBotas",  "typeChaleco",
    "typeGuantes", "typeHealth", "typeMoney",  "typeBalas",   "stats",      "itemImage"};
const std::set<std::string> kStatsMembers = {
    "damage", "balasCargador", "tipoMunicion", "tiempoCargarArma", "cadenciaDisparo",
    "posibilidadCritico", "defense", "cost", "sellcost", "healthRestoration", "nivel",
    "cantidad"};

// Reads one record; returns false when any member is missing or of the wrong type.
bool ReadItem(const json& obj, const std::string& label, Errors& errors, Item& item) {
  // The reads do not stop at the first fault, so one run reports everything wrong with the record.
  MemberReader r(obj, "", label, errors);
  r.Int("id", item.id);
  r.String("name", item.name);
  r.String("description", item.description);
  r.Bool("isStackable", item.isStackable);
  r.Bool("itemMision", item.itemMision);
  r.Bool("ar", item.ar);
  r.Bool("shortGun", item.shortGun);
  r.Bool("typeWeapon", item.typeWeapon);
  r.Bool("typeBag", item.typeBag);
  r.Bool("typeCasco", item.typeCasco);
  r.Bool("typeBotas", item.typeBotas);
  r.Bool("typeChaleco", item.typeChaleco);
  r.Bool("typeGuantes", item.typeGuantes);
  r.Bool("typeHealth", item.typeHealth);
  r.Bool("typeMoney", item.typeMoney);
  r.Bool("typeBalas", item.typeBalas);
  r.String("itemImage", item.itemImage);
  r.RejectUnknown(kItemMembers);
  bool ok = r.ok();
  if (const json* stats = r.Object("stats")) {
    // A second reader with its own ok flag; the prefix makes messages say "stats.damage" instead
    // of "damage". Both readers must succeed for the record to count as read.
    MemberReader s(*stats, "stats.", label, errors);
    Stats& st = item.stats;
    s.Float("damage", st.damage);
    s.Int("balasCargador", st.balasCargador);
    s.Int("tipoMunicion", st.tipoMunicion);
    s.Float("tiempoCargarArma", st.tiempoCargarArma);
    s.Float("cadenciaDisparo", st.cadenciaDisparo);
    s.Float("posibilidadCritico", st.posibilidadCritico);
    s.Int("defense", st.defense);
    s.Int("cost", st.cost);
    s.Int("sellcost", st.sellcost);
    s.Int("healthRestoration", st.healthRestoration);
    s.Int("nivel", st.nivel);
    s.Int("cantidad", st.cantidad);
    s.RejectUnknown(kStatsMembers);
    ok = ok && s.ok();
  } else {
    ok = false;
  }
  return ok && r.ok();
}

// A picture path must stay inside the sprite folder: relative, no "..", no empty parts.
bool IsSafeResourcePath(const std::string& p) {
  if (p.empty() || p.front() == '/' || p.back() == '/') return false;
  for (char c : p)
    if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  size_t start = 0;
  // "Armas/M16" gives "Armas" (end 5, next start 6), then "M16" (end 9, next start 10), and 10 is
  // past the size of 9, so the loop ends. "a//b" gives an empty part and is refused.
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    std::string part = p.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// The rules one record must satisfy on its own, given that every member was read.
void CheckItem(const Item& it, const std::string& label, Errors& e) {
  const Stats& s = it.stats;
  if (it.id <= 0)
    e.Field(label, "id", "must be a whole number above 0 (-1 means no item), got " +
                             std::to_string(it.id));
  if (it.name.empty()) e.Field(label, "name", "must not be empty");
  // {0} in a name or description shows the item's quantity; nothing else is filled in there.
  for (const auto& [field, text] : {std::pair<const char*, const std::string&>{"name", it.name}, {"description", it.description}}) {
    std::string why;
    std::vector<int> used = FormatPlaceholders(text, &why);
    // A text that fills why gets that message alone. Otherwise "{0}" passes for an item with
    // typeBalas or typeMoney and fails for others, while "{1}" fails for every item.
    if (!why.empty()) {
      e.Field(label, field, why);
    } else if (!used.empty() && (std::any_of(used.begin(), used.end(), [](int n) { return n != 0; }) ||
                                 !(it.typeBalas || it.typeMoney))) {
      e.Field(label, field, "only {0} may be filled in (the quantity), and only in an ammunition box or money");
    }
  }
  if (!IsSafeResourcePath(it.itemImage))
    e.Field(label, "itemImage",
            "must be a sprite path inside the sprite folder such as \"Armas/M16\", got \"" +
                it.itemImage + "\"");
  if (s.cost < 0) e.Field(label, "stats.cost", "must not be negative, got " + std::to_string(s.cost));
  if (s.sellcost < 0)
    e.Field(label, "stats.sellcost", "must not be negative, got " + std::to_string(s.sellcost));
  // Written as a negated range so that a NaN, which fails every comparison, would be refused too.
  if (!(s.posibilidadCritico >= 0.0f && s.posibilidadCritico <= 1.0f))
    e.Field(label, "stats.posibilidadCritico",
            "must be a chance from 0 to 1, got " + Num(s.posibilidadCritico));

  // An item is of one kind at most: the game tests the kinds in different orders in
  // different places, so an item of two kinds would behave differently in each.
  std::vector<std::string> kinds;
  // Collects the set flags by name. An empty list is accepted: an item may have none of these
  // kinds.
  if (it.typeWeapon) kinds.push_back("typeWeapon");
  if (it.IsArmour()) {
    if (it.typeCasco) kinds.push_back("typeCasco");
    if (it.typeChaleco) kinds.push_back("typeChaleco");
    if (it.typeGuantes) kinds.push_back("typeGuantes");
    if (it.typeBotas) kinds.push_back("typeBotas");
  }
  if (it.typeHealth) kinds.push_back("typeHealth");
  if (it.typeMoney) kinds.push_back("typeMoney");
  if (it.typeBalas) kinds.push_back("typeBalas");
  if (kinds.size() > 1) {
    std::string list;
    for (const std::string& k : kinds) list += (list.empty() ? "" : ", ") + k;
    // The fault is filed under the second flag found, and the text lists them all: typeWeapon with
    // typeHealth is reported at "typeHealth" as "typeWeapon, typeHealth".
    e.Field(label, kinds[1], "an item is of one kind only, but these are set together: " + list);
    // The rules below depend on the kind, so with two kinds set they would only add misleading
    // messages.
    return;
  }

  auto positive_float = [&](const char* field, float v) {
    if (!(v > 0.0f)) e.Field(label, field, "must be above 0 for a weapon, got " + Num(v));
  };
  if (it.typeWeapon) {
    positive_float("stats.damage", s.damage);
    positive_float("stats.cadenciaDisparo", s.cadenciaDisparo);
    positive_float("stats.tiempoCargarArma", s.tiempoCargarArma);
    if (s.balasCargador <= 0)
      e.Field(label, "stats.balasCargador",
              "must be above 0 for a weapon, got " + std::to_string(s.balasCargador));
    // The message spells the kinds out by hand, here and for ammunition boxes below, so both texts
    // must follow any change in what IsAmmoKind accepts.
    if (!IsAmmoKind(s.tipoMunicion))
      e.Field(label, "stats.tipoMunicion",
              "must be one of the ammunition kinds 5, 7, 9, 20, 25, 50, got " +
                  std::to_string(s.tipoMunicion));
  }
  if (it.IsArmour()) {
    if (s.defense <= 0)
      e.Field(label, "stats.defense",
              "must be above 0 for an armour piece, got " + std::to_string(s.defense));
    if (s.nivel < 1 || s.nivel > 3)
      e.Field(label, "stats.nivel",
              "must be an armour level from 1 to 3, got " + std::to_string(s.nivel));
    if (it.isStackable)
      e.Field(label, "isStackable",
              "must be false for an armour piece (each piece keeps its own durability)");
  }
  if (it.typeHealth && s.healthRestoration <= 0)
    e.Field(label, "stats.healthRestoration",
            "must be above 0 for a medicine, got " + std::to_string(s.healthRestoration));
  if (it.typeBalas) {
    if (!IsAmmoKind(s.tipoMunicion))
      e.Field(label, "stats.tipoMunicion",
              "must be one of the ammunition kinds 5, 7, 9, 20, 25, 50, got " +
                  std::to_string(s.tipoMunicion));
    if (s.cantidad <= 0)
      e.Field(label, "stats.cantidad",
              "must be above 0 for an ammunition box, got " + std::to_string(s.cantidad));
  }
  if (it.typeMoney && s.cantidad <= 0)
    e.Field(label, "stats.cantidad",
            "must be above 0 for a money item, got " + std::to_string(s.cantidad));
}

// One element of the top-level array, at the same index in the records vector;
// DuplicateMember::record relies on that match.
struct Record {
  Item item;
  std::string label;
  // Says only that the members were present and well typed. It stays true when CheckItem finds a
  // fault in their values.
  bool read_ok = false;
};

// The ids the game's code names itself.
void CheckReservedIds(const std::vector<Record>& records,
                      const std::unordered_map<int32_t, size_t>& first, Errors& e) {
  // Returns null for an absent id, reported here, and for a record that failed to read. A non-null
  // result means the id is in the map, so the first.at calls that follow cannot throw.
  auto expect = [&](int32_t id, const char* what) -> const Item* {
    auto it = first.find(id);
    if (it == first.end()) {
      e.Field("item " + std::to_string(id), "id", std::string("no record; the game needs ") + what);
      return nullptr;
    }
    const Record& r = records[it->second];
    return r.read_ok ? &r.item : nullptr;  // a record that failed to read is reported already
  };
  for (int32_t id = 1; id <= 29; ++id) {
    const Item* it = expect(id, "a weapon for each id from 1 to 29");
    if (it && !it->typeWeapon)
      e.Field(records[first.at(id)].label, "typeWeapon", "must be true: ids 1 to 29 are weapons");
  }
  // The flag is demanded only once typeWeapon is set; an item that is no weapon gets no second
  // message about how it is carried.
  if (const Item* pistol = expect(kDefaultWeaponId, "the default pistol");
      pistol && pistol->typeWeapon && !pistol->shortGun)
    e.Field(records[first.at(kDefaultWeaponId)].label, "shortGun",
            "must be true: the default pistol is carried as a short gun");
  for (int32_t id = 30; id <= 41; ++id) {
    const Item* it = expect(id, "an armour piece for each id from 30 to 41");
    if (!it) continue;
    const std::string& label = records[first.at(id)].label;
    if (!it->IsArmour()) {
      // Any of four flags would satisfy the rule, so typeCasco merely stands for them as the field
      // named.
      e.Field(label, "typeCasco",
              "ids 30 to 41 are armour pieces: one of typeCasco, typeChaleco, typeGuantes, "
              "typeBotas must be true");
      // The level of something that is not armour means nothing, so its level test is skipped.
      continue;
    }
    bool top = id == 32 || id == 35 || id == 38 || id == 41;
    if (top && it->stats.nivel != 3)
      e.Field(label, "stats.nivel",
              "must be 3: ids 32, 35, 38 and 41 are the level-3 pieces, got " +
                  std::to_string(it->stats.nivel));
  }
  // The loop above accepts any armour kind for 33; this narrows it to a level-1 vest. The level is
  // looked at only once the kind is right.
  if (const Item* vest = expect(33, "the level-1 vest of the starter crate"); vest) {
    const std::string& label = records[first.at(33)].label;
    if (!vest->typeChaleco)
      e.Field(label, "typeChaleco", "must be true: id 33 is the level-1 vest");
    else if (vest->stats.nivel != 1)
      e.Field(label, "stats.nivel",
              "must be 1: id 33 is the level-1 vest, got " + std::to_string(vest->stats.nivel));
  }
  // The id loops leave 42 to 49 uncovered, so they demand no record there.
  for (int32_t id = 50; id <= 69; ++id) {
    const Item* it = expect(id, "a medicine for each id from 50 to 69");
    if (it && !it->typeHealth)
      e.Field(records[first.at(id)].label, "typeHealth",
              "must be true: ids 50 to 69 are medicines");
  }
}

}  // namespace

Database::Database(std::vector<Item> items) : items_(std::move(items)) {
  // Stores positions, not pointers, so the index stays right when the Database is moved. Parse has
  // already refused repeated ids, so the first-wins rule matters for lists passed in directly.
  for (size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i].id, i);  // first wins
}

// Null means the id is unknown. Otherwise the pointer refers into this database's own list, so it
// must not outlive it.
const Item* Database::FindItemInDatabase(int id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &items_[it->second];
}

std::optional<Database> Database::Load(const std::string& path, std::string* error) {
  const std::optional<std::string> text = ReadFileText(path);
  if (!text) {
    // The path is looked up again only to tell a file that exists but cannot be read from one that
    // is not there.
    if (error) *error = path + (std::filesystem::exists(path) ? ": cannot read the item file" : ": cannot open the item file");
    return std::nullopt;
  }
  return Parse(*text, path, error);
}

std::optional<Database> Database::Parse(std::string_view text, const std::string& source,
                                        std::string* error) {
  Errors errors(source);
  // Captures errors by reference, so each call joins the lines gathered up to that moment.
  auto fail = [&]() -> std::optional<Database> {
    if (error) *error = errors.Joined();
    return std::nullopt;
  };

  DuplicateMemberFinder finder;
  // Runs first because it yields the parser's own description of a syntax error; the parse below,
  // with exceptions off, just returns a discarded value.
  if (!json::sax_parse(text, &finder) || !finder.syntax_error.empty()) {
    errors.Document("not a valid JSON document: " +
                    (finder.syntax_error.empty() ? std::string("parse failed") : finder.syntax_error));
    return fail();
  }
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    errors.Document("not a valid JSON document");
    return fail();
  }
  if (!doc.is_array()) {
    errors.Document("the item file must be a JSON array of item records, got " + Shown(doc));
    return fail();
  }

  // Sized once and not grown afterwards, so the references to a record and its label taken during
  // the loop stay valid.
  std::vector<Record> records(doc.size());
  std::unordered_map<int32_t, size_t> first;
  for (size_t i = 0; i < doc.size(); ++i) {
    const json& obj = doc[i];
    Record& rec = records[i];
    // Fallback name, used when the element is no object or its id cannot be read.
    rec.label = "record " + std::to_string(i);
    if (!obj.is_object()) {
      errors.Field(rec.label, "id", "a record must be a JSON object, got " + Shown(obj));
      continue;
    }
    // Name the record by its id in every message, when the id itself is readable.
    auto id = obj.find("id");
    bool has_id = id != obj.end() && FitsInt32(*id);
    // The third element with id 7 becomes "item 7 (record 2)". The label must be final before
    // ReadItem, which puts it in its messages.
    if (has_id)
      rec.label = "item " + std::to_string(id->get<int64_t>()) + " (record " + std::to_string(i) + ")";
    rec.read_ok = ReadItem(obj, rec.label, errors, rec.item);
    if (has_id) {
      // Done even when the record failed to read: has_id guarantees that the id itself was stored.
      // Its id therefore counts as present, and CheckReservedIds does not also call it missing.
      // For a repeated id, emplace keeps the earlier position.
      auto [pos, fresh] = first.emplace(rec.item.id, i);
      if (!fresh)
        errors.Field(rec.label, "id",
                     "ids must be unique, and this one is already used by record " +
                         std::to_string(pos->second));
    }
    // Skipped after a failed read, since fields left at their defaults would raise faults that are
    // not in the file.
    if (rec.read_ok) CheckItem(rec.item, rec.label, errors);
  }
  // Left until after the loop because the labels exist only now. A repeat is a fault even when
  // both values are equal.
  for (const DuplicateMember& d : finder.duplicates) {
    std::string label = d.record >= 0 && size_t(d.record) < records.size()
                            ? records[size_t(d.record)].label
                            : std::string("top level");
    errors.Field(label, d.path, "appears more than once; only one value may be given");
  }
  CheckReservedIds(records, first, errors);

  if (!errors.empty()) return fail();
  std::vector<Item> items;
  items.reserve(records.size());
  for (Record& r : records) items.push_back(std::move(r.item));
  // Clears whatever an earlier failure left in the caller's string, so an empty text goes with
  // success.
  if (error) error->clear();
  return Database(std::move(items));
}

}  // namespace rf
