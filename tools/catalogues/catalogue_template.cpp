/*
 * Gathers the translatable texts of scenes, templates, items, C++ sources and packaging templates
 * into a flat list of uses, then writes such a list as a gettext template. CollectTexts runs the
 * collectors in a fixed order over sorted files, so unchanged sources give an unchanged list.
 * TemplateText merges the uses that share context and id into one entry, placed where the first of
 * them stood. PlainTexts reuses the scene walk but returns the literal UiText strings instead of
 * the labels. A scene, template or items file that does not parse adds nothing and raises no error
 * here.
 */
#include "catalogue_template.h"

#include "template_texts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/content/repeat_entries.h"

namespace rf::catalogues {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A file that cannot be opened gives an empty string. The JSON callers parse that without
// exceptions, get a discarded value and skip the file.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whole values lose their decimals: 24.0 gives "24", while 1.5 gives "1.500000". Anything that is
// not a number, such as the null of a missing id, gives "?".
std::string Number(const json& v) {
  if (!v.is_number()) return "?";
  double d = v.get<double>();
  return d == static_cast<double>(static_cast<long long>(d)) ? std::to_string(static_cast<long long>(d)) : std::to_string(d);
}

// The box a label is laid out in: its own UiRect's size, or the nearest sized parent's when it
// stretches (as the game lays it out). Empty when none is known.
std::string OwnRoom(const json& object) {
  // The result is text ready for the comment: a size of [400, 80] gives "400 x 80". A stretched
  // rect is passed over, and the empty result makes Walk keep the parent's room.
  if (!object.contains("behaviours") || !object["behaviours"].is_array()) return {};
  for (const auto& b : object["behaviours"]) {
    if (b.is_object() && b.value("type", std::string()) == "UiRect" && !b.value("stretch", false) &&
        b.contains("size") && b["size"].is_array() && b["size"].size() == 2)
      return Number(b["size"][0]) + " x " + Number(b["size"][1]);
  }
  return {};
}

// Where a label is shown and how much room it has.
std::string LabelComment(const std::string& room, const json& label) {
  // A label that states no font size is described with 24.
  std::string size = label.contains("fontSize") ? Number(label["fontSize"]) : "24";
  if (room.empty()) return "A label at font size " + size + ".";
  return "A label of " + room + " reference pixels (the screen is 1920 x 1080) at font size " + size +
         "; a longer text wraps, then shrinks to fit.";
}

// Walks one parsed document recursively. `file` starts each reference. `uses` must be set before
// Walk, because Label writes through it unchecked; `plain` may stay null, which turns the
// collecting of UiText strings off.
struct Walker {
  std::string file;
  std::vector<TextUse>* uses = nullptr;
  std::vector<TextUse>* plain = nullptr;

  void Label(const std::string& room, const json& b, const std::string& path) {
    // The msgid wins over the text when a label has both, so the text is the key only for labels
    // without a msgid.
    std::string id = b.value("msgid", std::string());
    if (id.empty()) id = b.value("text", std::string());
    if (id.empty()) return;  // a label the code fills in
    uses->push_back({file + ":" + path, LabelComment(room, b), b.value("context", std::string()), id, false});
  }

  void Walk(const json& j, const std::string& path, const std::string& parentRoom) {
    // An array adds nothing to the path or the room: its elements are walked as if they stood
    // directly in the object that holds it.
    if (j.is_array()) {
      for (const auto& v : j) Walk(v, path, parentRoom);
      return;
    }
    if (!j.is_object()) return;
    // The room is settled before the behaviours are read, so a label gets its own object's size
    // first and an inherited one otherwise. The same value goes down to the children.
    std::string room = OwnRoom(j);
    if (room.empty()) room = parentRoom;
    std::string here = path;
    if (j.contains("name") && j["name"].is_string())
      here = path.empty() ? j["name"].get<std::string>() : path + "/" + j["name"].get<std::string>();
    if (j.contains("behaviours") && j["behaviours"].is_array()) {
      for (const auto& b : j["behaviours"]) {
        if (!b.is_object()) continue;
        std::string type = b.value("type", std::string());
        if (type == "MultiLanguageText") Label(room, b, here);
        if (type == "UiText" && plain && b.contains("text") && b["text"].is_string())
          plain->push_back({file + ":" + here, "", "", b["text"].get<std::string>(), false});
      }
    }
    // A template copy's overrides: {"set": {"MultiLanguageText": {...}}}.
    if (j.contains("set") && j["set"].is_object() && j["set"].contains("MultiLanguageText") &&
        j["set"]["MultiLanguageText"].is_object())
      Label(room, j["set"]["MultiLanguageText"], here);
    // Children are found under whatever key holds them, not under one fixed name. The two keys
    // left out were read above; walking them as well would treat behaviours and overrides as scene
    // objects.
    for (auto& [k, v] : j.items())
      if (k != "behaviours" && k != "set") Walk(v, here, room);
  }
};

// Either output may be null: a null `uses` is replaced by a scratch list that is thrown away, and
// a null `plain` collects nothing.
void WalkContent(const Sources& from, std::vector<TextUse>* uses, std::vector<TextUse>* plain) {
  std::vector<TextUse> scratch;
  for (const char* dir : {"scenes", "templates"}) {
    std::vector<fs::path> files;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(fs::path(from.contentDir) / dir, ec))
      if (e.path().extension() == ".json") files.push_back(e.path());
    // A directory is listed in no particular order; sorting keeps the template the same from one
    // machine to the next.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      json doc = json::parse(ReadFile(f), nullptr, false);
      if (doc.is_discarded()) continue;
      // Words inside repeats are read from the copies the game builds (each may have its own).
      std::string err;
      if (!rf::ExpandRepeatsInDocument(doc, &err)) continue;  // the content tests report the fault
      Walker w;
      w.file = std::string("assets/") + dir + "/" + f.filename().string();
      w.uses = uses ? uses : &scratch;
      w.plain = plain;
      w.Walk(doc, "", "");
    }
  }
}

// The first flag that is set decides, so an item marked both as weapon and as armour is a
// "weapon". An item with none of them is plain "item".
std::string ItemKind(const json& it) {
  if (it.value("typeWeapon", false)) return "weapon";
  if (it.value("typeBalas", false)) return "ammunition box";
  if (it.value("typeMoney", false)) return "money";
  if (it.value("typeHealth", false)) return "medicine or food";
  for (const char* k : {"typeCasco", "typeChaleco", "typeGuantes", "typeBotas"})
    if (it.value(k, false)) return "armour";
  return "item";
}

void CollectItems(const Sources& from, std::vector<TextUse>& uses) {
  json items = json::parse(ReadFile(fs::path(from.contentDir) / "items.json"), nullptr, false);
  if (!items.is_array()) return;
  for (const auto& it : items) {
    if (!it.is_object()) continue;
    // An item without an id is still collected, with "?" in its reference:
    // "assets/items.json:?/name".
    std::string id = Number(it.value("id", json()));
    std::string kind = ItemKind(it);
    for (const char* field : {"name", "description"}) {
      std::string t = it.value(field, std::string());
      if (t.empty()) continue;
      bool number = t.find("{0}") != std::string::npos;
      std::string comment =
          std::string(field) == "name"
              ? "An item's name (" + kind +
                    "): the title of its details panel, a shop button and the house table, about 20 characters."
              : "An item's description (" + kind + ") in its details panel, two or three short lines.";
      if (number) comment += " {0} is how many the item holds.";
      // A description counts ("a box of 1 cartridge", "... of 10 cartridges"); "x{0}" in a name reads
      // the same for every number.
      uses.push_back({"assets/items.json:" + id + "/" + field, comment, "", t, number && std::string(field) == "description"});
    }
  }
}

// Turns the characters of a C++ literal into the text they stand for: \n and \t become a line
// break and a tab, and another escaped character loses its backslash, so \" gives a bare quote. A
// lone backslash at the very end is kept.
std::string Unescape(const std::string& s) {
  std::string o;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[++i];
      o += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      o += s[i];
    }
  }
  return o;
}

void CollectCode(const Sources& from, std::vector<TextUse>& uses) {
  // Tr("..."[, "context"]), TrFormat("...", ...), TrPlural("...", n, ...): the source text is one
  // plain literal, as i18n_link.h asks.
  static const std::regex call(R"re(\b(Tr|TrFormat|TrPlural)\(\s*"((?:[^"\\]|\\.)*)"(\s*,\s*"((?:[^"\\]|\\.)*)")?)re");
  // A "// Translators: ..." comment on the lines just above a call is passed on to the translator.
  static const std::regex note(R"re(//\s*Translators:\s*(.*)$)re");
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(fs::path(from.sourceDir) / "src", ec)) {
    if (!e.is_regular_file()) continue;
    std::string ext = e.path().extension().string();
    if ((ext == ".cpp" || ext == ".h") && e.path().filename() != "i18n_link.h") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::string text = ReadFile(f);
    std::string rel = fs::relative(f, from.sourceDir).generic_string();
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // The search runs over the whole text, not line by line, so a call whose literal starts on the
    // line after the bracket is found too.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      // Counted from 1: the line breaks before the match, plus one.
      int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + m.position(0), '\n'));
      std::string comment = "Built by the code.";
      for (int above = line - 2; above >= 0 && above >= line - 4 && above < static_cast<int>(lines.size()); --above) {
        std::smatch n;
        if (std::regex_search(lines[static_cast<size_t>(above)], n, note)) {
          comment = n[1];
          break;
        }
      }
      bool plural = m[1] == "TrPlural";
      if (plural) comment += " {0} is the number.";
      // Just Tr takes a context as its second literal. After TrFormat or TrPlural a second literal
      // is a value to fill in, so it must not become part of the key.
      std::string ctx = m[1] == "Tr" && m[3].matched ? Unescape(m[4]) : "";
      uses.push_back({rel + ":" + std::to_string(line), comment, ctx, Unescape(m[2]), plural});
    }
  }
}

// The desktop entry's and the software centre's texts, read from the packaging templates as
// tools/distgen reads them.
void CollectPackaging(const Sources& from, std::vector<TextUse>& uses) {
  for (const char* file : {"packaging/refugio.desktop.in", "packaging/refugio.metainfo.xml.in"}) {
    for (const distgen::TemplateText& t : distgen::TemplateTexts(ReadFile(fs::path(from.sourceDir) / file))) {
      std::string comment = t.context == distgen::kDesktopContext
                                ? "The desktop entry's " + t.key + ", shown by menus and software centres."
                                : "The software centre's " + t.key + " (AppStream metainfo).";
      if (t.key == "Keywords") comment += " Search words, each ending with a semicolon.";
      uses.push_back({std::string(file) + ":" + std::to_string(t.line), comment, t.context, t.id, false});
    }
  }
}

// A .po string: quoted, escaped, split after each "\n" as translators' tools write it.
std::string Quoted(const std::string& keyword, const std::string& s) {
  // Working byte by byte leaves UTF-8 intact, since no byte of a multi-byte character equals a
  // quote, backslash, line break or tab.
  auto escape = [](std::string_view part) {
    std::string o;
    for (char c : part) {
      if (c == '"' || c == '\\') o += '\\';
      if (c == '\n') {
        o += "\\n";
      } else if (c == '\t') {
        o += "\\t";
      } else {
        o += c;
      }
    }
    return o;
  };
  size_t nl = s.find('\n');
  // Text with no line break, or with its first one at the very end, fits on the keyword's line.
  // Otherwise the keyword gets an empty string and the pieces follow: "a\nb" becomes "", "a\n" and
  // "b", which readers join again.
  if (nl == std::string::npos || nl + 1 == s.size()) return keyword + " \"" + escape(s) + "\"\n";
  std::string out = keyword + " \"\"\n";
  for (size_t start = 0; start < s.size();) {
    size_t end = s.find('\n', start);
    // The line break stays with the piece it ends; the last piece runs to the end of the text.
    end = end == std::string::npos ? s.size() : end + 1;
    out += "\"" + escape(std::string_view(s).substr(start, end - start)) + "\"\n";
    start = end;
  }
  return out;
}

// One or two digits in braces count, {0} to {99}; {name} and {100} do not.
bool HasPlaceholder(const std::string& s) { return std::regex_search(s, std::regex(R"(\{[0-9]{1,2}\})")); }

}  // namespace

// The order of these calls is the order of the entries in the template, and it decides which use
// of a shared text comes first.
std::vector<TextUse> CollectTexts(const Sources& from) {
  std::vector<TextUse> uses;
  WalkContent(from, &uses, nullptr);
  CollectItems(from, uses);
  CollectCode(from, uses);
  CollectPackaging(from, uses);
  return uses;
}

std::vector<TextUse> PlainTexts(const Sources& from) {
  std::vector<TextUse> plain;
  WalkContent(from, nullptr, &plain);
  return plain;
}

std::string TemplateText(const std::vector<TextUse>& uses) {
  struct Entry {
    // Points into the caller's list, which is not changed while the entries exist.
    const TextUse* first;
    std::vector<std::string> refs, comments;
    bool plural = false;
  };
  std::vector<Entry> entries;
  // Maps (context, id) to a position in `entries`, not to an address, because the vector moves its
  // elements as it grows. The same words under two contexts make two entries.
  std::map<std::pair<std::string, std::string>, size_t> index;
  for (const TextUse& u : uses) {
    // For a new key the stored size is the position the next push_back fills; for a known key
    // emplace changes nothing and returns the old position.
    auto [it, fresh] = index.emplace(std::make_pair(u.context, u.id), entries.size());
    if (fresh) entries.push_back({&u, {}, {}, false});
    // Taken after the push_back, which may move the entries and would leave an earlier reference
    // dangling.
    Entry& e = entries[it->second];
    e.refs.push_back(u.reference);
    // References are all kept, but a comment repeated word for word is written once.
    if (std::find(e.comments.begin(), e.comments.end(), u.comment) == e.comments.end()) e.comments.push_back(u.comment);
    // One counting use makes the whole entry plural: a text used by both Tr and TrPlural gets a
    // single entry with plural forms.
    e.plural = e.plural || u.plural;
  }
  std::string out =
      "# Refugio: every text of the game, for translators. Written by scripts/update-catalogues.sh from\n"
      "# the scenes, templates, items.json and the code; never edit it by hand. The source texts are\n"
      "# Spanish; {0}, {1}... are filled in by the game and a translation keeps them.\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Project-Id-Version: Refugio\\n\"\n"
      "\"Report-Msgid-Bugs-To: \\n\"\n"
      "\"Language: \\n\"\n"
      "\"MIME-Version: 1.0\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n"
      "\"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n\"\n";
  for (const Entry& e : entries) {
    out += "\n";
    for (const std::string& c : e.comments) out += "#. " + c + "\n";
    for (const std::string& r : e.refs) out += "#: " + r + "\n";
    // The flag lets gettext's checks compare the placeholders of a translation with those of the
    // source text.
    if (HasPlaceholder(e.first->id)) out += "#, python-brace-format\n";
    // An empty context is left out altogether, since gettext treats an empty msgctxt as different
    // from none.
    if (!e.first->context.empty()) out += Quoted("msgctxt", e.first->context);
    out += Quoted("msgid", e.first->id);
    if (e.plural) {
      // The source language's forms are in es.po; the Spanish text names the plural.
      out += Quoted("msgid_plural", e.first->id);
      out += "msgstr[0] \"\"\nmsgstr[1] \"\"\n";
    } else {
      out += "msgstr \"\"\n";
    }
  }
  return out;
}

}  // namespace rf::catalogues
