// Repeats in children lists: a repeat stands for exactly the entries one would write out by hand, a
// malformed one is a load error naming the file and the field, and the shipped screens built from
// repeats have their objects under the names and in the order the game and its saves expect.
#include "platform/content/repeat_entries.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Expands a list and compares it with the same list written by hand. In the grid case copy 2 of
// two columns falls in column 0 of row 1, so its place is x = 10 and y = -5 + 20 = 15.
TEST(RepeatEntries, ACopyIsTheEntryWrittenOut) {
  struct Case {
    const char* what;
    const char* list;
    // In the case with runs, i goes 0, 1 for the first, 2, 3 for the second and then jumps to 7.
    // The value of s is "a" from the outer with, "b" and "c" from the rows and "d" from the last
    // run's own with. A text that is only "{on}" becomes the boolean itself, not the word.
    const char* written;
  } cases[] = {
      {"a grid numbers its copies and places them row by row",
       R"([{"repeat": {"count": 3, "grid": {"columns": 2, "origin": [10, -5], "step": [1.5, 20]}},
            "entry": {"name": "slot{i}", "id": "pic{i}", "position": ["{x}", "{y}"]}}])",
       R"([{"name": "slot0", "id": "pic0", "position": [10, -5]},
           {"name": "slot1", "id": "pic1", "position": [11.5, -5]},
           {"name": "slot2", "id": "pic2", "position": [10, 15]}])"},
      {"runs count on from the one before unless they say from; with and each rows win in that order",
       R"([{"name": "before"},
           {"repeat": [{"count": 2}, {"each": [{"s": "b"}, {"s": "c", "on": false}]}, {"from": 7, "count": 1, "with": {"s": "d"}}],
            "with": {"s": "a", "on": true},
            "entry": {"name": "n{i}{s}", "active": "{on}", "comment": "{untouched}"}},
           {"name": "after"}])",
       R"([{"name": "before"}, {"name": "n0a", "active": true, "comment": "{untouched}"},
           {"name": "n1a", "active": true, "comment": "{untouched}"}, {"name": "n2b", "active": true, "comment": "{untouched}"},
           {"name": "n3c", "active": false, "comment": "{untouched}"}, {"name": "n7d", "active": true, "comment": "{untouched}"},
           {"name": "after"}])"},
      {"a repeat inside a copy sees the outer values; its own i hides the outer one",
       R"([{"repeat": {"each": [{"page": "A"}, {"page": "B"}]},
            "entry": {"name": "{page}", "children": [{"name": "title {i}"},
                      {"repeat": {"count": 2}, "entry": {"name": "{page}{i}"}}]}}])",
       R"([{"name": "A", "children": [{"name": "title 0"}, {"name": "A0"}, {"name": "A1"}]},
           {"name": "B", "children": [{"name": "title 1"}, {"name": "B0"}, {"name": "B1"}]}])"},
      {"a translated text's placeholders and lone braces are left as they are",
       R"([{"repeat": {"count": 1}, "entry": {"name": "Quedan {0} de {1} {", "tag": "{ i}"}}])",
       R"([{"name": "Quedan {0} de {1} {", "tag": "{ i}"}])"},
      {"no copies at all", R"([{"repeat": {"count": 0}, "entry": {"name": "x"}}])", "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts as an empty array because that is what a count of 0 must leave.
    Json out = Json::array();
    RepeatError e;
    ASSERT_TRUE(ExpandRepeats(Json::parse(c.list), out, &e)) << e.field << ": " << e.message;
    // Parsed values are compared, so the line breaks and spaces in the raw strings do not matter.
    EXPECT_EQ(out, Json::parse(c.written)) << out.dump();
  }
}

// A temporary assets folder that lives as long as the object. Its name depends only on the process
// id, so two at once would share one folder and the first to go would delete the other's files.
struct AssetsDir {
  fs::path root = fs::temp_directory_path() / ("rf_repeat_test_" + std::to_string(::getpid()));
  AssetsDir() {
    fs::create_directories(root / "templates");
    fs::create_directories(root / "scenes");
  }
  ~AssetsDir() { fs::remove_all(root); }
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before an engine reads it. The path is relative to root and its folder must exist already.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel, std::ios::binary) << text; }
};

TEST(RepeatEntries, AMalformedRepeatIsALoadErrorNamingTheFileAndTheField) {
  struct Case {
    const char* repeat;
    // Each field ends with the quote that closes it in the message. Without it
    // "children[0].repeat" would also match an error reported for "children[0].repeat.count".
    const char* field;
    const char* says;
  } cases[] = {
      {R"({"repeat": {"count": 2}})", "children[0].entry'", "needs the \"entry\""},
      {R"({"repeat": {"count": -1}, "entry": {}})", "children[0].repeat.count'", "whole number from 0 to 1000"},
      {R"({"repeat": {"count": 2000}, "entry": {}})", "children[0].repeat.count'", "whole number from 0 to 1000"},
      {R"({"repeat": {}, "entry": {}})", "children[0].repeat'", "needs a \"count\" or an \"each\""},
      {R"({"repeat": {"count": 3, "each": [{}]}, "entry": {}})", "children[0].repeat.each'", "1 rows for a count of 3"},
      {R"({"repeat": {"count": 2, "grid": {"columns": 0, "origin": [0, 0], "step": [1, 1]}}, "entry": {}})",
       "children[0].repeat.grid.columns'", "whole number from 1"},
      {R"({"repeat": {"count": 2, "grid": {"columns": 2, "origin": [0], "step": [1, 1]}}, "entry": {}})",
       "children[0].repeat.grid.origin'", "expected [x, y]"},
      {R"({"repeat": [{"count": 1}, {"count": 1, "colums": 2}], "entry": {}})", "children[0].repeat[1]'",
       "unknown key 'colums'"},
      {R"({"repeat": {"count": 1}, "entry": {}, "entries": {}})", "children[0]'", "unknown key 'entries'"},
      {R"({"repeat": {"count": 1, "with": {"2x": 1}}, "entry": {}})", "children[0].repeat.with.2x'",
       "a variable's name"},
      {R"({"repeat": {"count": 1}, "entry": {"behaviours": [{"type": "T", "text": "slot{n}"}]}})",
       "children[0].entry.behaviours[0].text'", "no variable 'n' in \"slot{n}\" (this copy has i)"},
      {R"({"repeat": {"count": 1, "with": {"p": [1, 2]}}, "entry": {"name": "a{p}"}})", "children[0].entry.name'",
       "can only stand alone"},
      {R"({"repeat": {"count": 1000}, "entry": {"children": [{"repeat": {"count": 1000}, "entry": {}}]}})",
       "children[0].entry.children[0].repeat'", "more than 10000 copies"},
  };
  // In the last case each count of 1000 is allowed by itself, but nesting them asks for 1000 *
  // 1000 copies. The limit of 10000 therefore has to hold over all levels together.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repeat);
    // Made anew inside the loop, so the files of one case are gone before the next writes under
    // the same path.
    AssetsDir dir;
    // The repeat is placed in the children of Panel inside template T. That is why the message
    // names the object 'T/Panel' and counts the field from children[0].
    dir.Write("templates/T.json", std::string(R"({"children": [{"name": "Panel", "children": [)") + c.repeat + "]}]}");
    // The scene has no fault of its own and only uses the template, so the error must name the
    // template's file and not the scene's.
    dir.Write("scenes/S.json", R"({"objects": [{"template": "T"}]})");
    EngineDef def;
    def.assetsDir = dir.root.string();
    Engine engine(def);
    std::string err;
    EXPECT_FALSE(engine.LoadSceneNow("S", &err));
    EXPECT_NE(err.find("templates/T.json: object 'T/Panel' field '" + std::string(c.field)), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

// A large entry copied many times is refused before it fills the memory, however few the copies.
TEST(RepeatEntries, ARepeatThatWouldMakeMillionsOfValuesIsRefused) {
  // The list alone holds 5000 numbers, so 1000 copies come to over five million values. The count
  // is within its own limit of 1000 and below 10000 copies, which leaves the limit on values as
  // the one that refuses it.
  Json entry = {{"name", "x"}, {"behaviours", Json::array({{{"type", "T"}, {"list", Json::array()}}})}};
  for (int k = 0; k < 5000; ++k) entry["behaviours"][0]["list"].push_back(k);
  Json list = Json::array({{{"repeat", {{"count", 1000}}}, {"entry", entry}}});
  Json out = Json::array();
  RepeatError e;
  EXPECT_FALSE(ExpandRepeats(list, out, &e));
  EXPECT_NE(e.message.find("more than 2000000 values"), std::string::npos) << e.message;
}

// Names of the direct children only, in the order the object keeps them. Comparing the whole
// vector therefore checks names, number and order at once.
std::vector<std::string> ChildNames(Engine& engine, const GameObject& o) {
  std::vector<std::string> out;
  for (Handle h : o.children()) out.push_back(engine.Get(h)->name);
  return out;
}

// The backpack's slots and the shop's articles are numbered by the inventory and by tienda.json, and
// the state hash of a run reads the objects in order: the copies keep the names and order they had
// when they were written out by hand.
TEST(RepeatEntries, TheShippedScreensHaveTheirCopiesInOrder) {
  EngineDef def;
  def.assetsDir = REFUGIO_ASSETS_DIR;
  Engine engine(def);
  // The template is instantiated directly, so no scene has to be loaded.
  const Template* t = engine.FindTemplate("Mochila");
  ASSERT_NE(t, nullptr);
  GameObject* screen = engine.Instantiate(*t, {}, 0);
  ASSERT_NE(screen, nullptr);
  GameObject* slots = screen->FindChild("PanelSlots");
  ASSERT_NE(slots, nullptr);
  std::vector<std::string> want;
  for (int i = 0; i < 80; ++i) want.push_back("slot" + std::to_string(i));
  EXPECT_EQ(ChildNames(engine, *slots), want);
  EXPECT_EQ(ChildNames(engine, *slots->FindChild("slot26/Imagen")),
            (std::vector<std::string>{"Cantidad", "Durabilidad"}));
  // Slots 26 and 27 are neighbours with different active flags, which shows that the values given
  // to single copies arrive as well as their names.
  EXPECT_TRUE(slots->FindChild("slot26")->activeSelf());
  EXPECT_FALSE(slots->FindChild("slot27")->activeSelf());

  GameObject* shop = screen->FindChild("TiendaCasa/panelTiendaCasa");
  ASSERT_NE(shop, nullptr);
  // Keeps the shop's children whose names start with one of two prefixes, since rfind with
  // position 0 matches only at the beginning. Other children may stand between them without
  // upsetting the check.
  std::vector<std::string> pages;
  for (const std::string& n : ChildNames(engine, *shop))
    if (n.rfind("panelTienda", 0) == 0 || n.rfind("botonPagina", 0) == 0) pages.push_back(n);
  // The first weapons page has no number in its name and the next ones end in Pag2 to Pag4. The
  // buttons come in pairs, Anterior before Siguiente, for pages 1 to 4.
  EXPECT_EQ(pages, (std::vector<std::string>{"panelTiendaArmas", "panelTiendaArmasPag2", "panelTiendaArmasPag3",
                                             "panelTiendaArmasPag4", "panelTiendaMunicion", "panelTiendaMedicinas",
                                             "botonPagina1AnteriorArmas", "botonPagina1SiguienteArmas",
                                             "botonPagina2AnteriorArmas", "botonPagina2SiguienteArmas",
                                             "botonPagina3AnteriorArmas", "botonPagina3SiguienteArmas",
                                             "botonPagina4AnteriorArmas", "botonPagina4SiguienteArmas"}));
  GameObject* medicines = shop->FindChild("panelTiendaMedicinas");
  ASSERT_NE(medicines, nullptr);
  // The title comes before the copies, so a repeat must insert its entries where it stands in the
  // list, after what is written ahead of it.
  EXPECT_EQ(ChildNames(engine, *medicines), (std::vector<std::string>{"Titulo", "Articulo0", "Articulo1", "Articulo2",
                                                                      "Articulo3", "Articulo4", "Articulo5"}));
}

}  // namespace
}  // namespace rf
