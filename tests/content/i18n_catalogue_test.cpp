// The translation catalogues against what the game shows: every language-aware label of the
// scenes and templates, every item name and description and every Tr()/TrFormat() text of the
// code has a translation in each of the nine catalogues; no catalogue keeps entries nothing uses;
// placeholders agree between the source and every translation; and the words of the game's scenes
// are language-aware labels. Each failure names the file, the object or line, and the text.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/scene_table.h"
#include "platform/content/repeat_entries.h"
#include "platform/services/catalogue.h"
#include "platform/services/locale.h"

namespace rf {
namespace {

namespace fs = std::filesystem;
const std::string kAssets = REFUGIO_ASSETS_DIR;
const std::string kSource = REFUGIO_SOURCE_DIR;

struct Use {
  std::string where;  // "assets/scenes/MenuInicio.json: CanvasMenu/BotonContinuar/Texto"
  std::string id, context;
};

std::string Rel(const fs::path& p) { return fs::relative(p, kSource).generic_string(); }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The names of the nine languages in their own language: the language menu shows them as they are.
const std::set<std::string>& Endonyms() {
  static const std::set<std::string> names = {"العربية", "English", "Français", "日本語", "한국어",
                                              "Português", "Русский", "Español", "简体中文"};
  return names;
}

bool HasLetters(const std::string& s) {
  // Two or more letters make a word; digits, signs and one-letter symbols ("R", "+", "×2") are not words.
  int letters = 0;
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(len);
    bool symbol = c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
                  (c >= 0xFF00 && c <= 0xFF20);
    if ((c < 0x80 && std::isalpha(static_cast<int>(c))) || (c >= 0xC0 && !symbol)) ++letters;
  }
  return letters >= 2;
}

struct Labels {
  std::vector<Use> uses;
  std::vector<std::string> plainTexts;  // UiText words in the game's scenes that should be labels
};

void Walk(const nlohmann::json& j, const std::string& file, const std::string& path, bool gameContent, Labels& out) {
  if (j.is_array()) {
    for (const auto& v : j) Walk(v, file, path, gameContent, out);
    return;
  }
  if (!j.is_object()) return;
  std::string here = path;
  if (j.contains("name") && j["name"].is_string()) here = path.empty() ? j["name"].get<std::string>() : path + "/" + j["name"].get<std::string>();
  auto label = [&](const nlohmann::json& b) {
    std::string id = b.value("msgid", std::string());
    if (id.empty()) id = b.value("text", std::string());
    if (!id.empty()) out.uses.push_back({file + ": " + here, id, b.value("context", std::string())});
  };
  if (j.contains("behaviours") && j["behaviours"].is_array()) {
    for (const auto& b : j["behaviours"]) {
      std::string type = b.value("type", std::string());
      if (type == "MultiLanguageText") label(b);
      if (type == "UiText" && gameContent) {
        std::string t = b.value("text", std::string());
        if (HasLetters(t) && !Endonyms().count(t)) out.plainTexts.push_back(file + ": " + here + ": \"" + t + "\"");
      }
    }
  }
  if (j.contains("set") && j["set"].is_object() && j["set"].contains("MultiLanguageText")) label(j["set"]["MultiLanguageText"]);
  for (auto& [k, v] : j.items())
    if (k != "behaviours" && k != "set") Walk(v, file, here, gameContent, out);
}

bool IsGameScene(const std::string& stem) { return stem == "MenuInicio" || IsKnownSceneName(stem); }

Labels CollectLabels() {
  Labels out;
  for (const char* dir : {"scenes", "templates"}) {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(kAssets + "/" + dir))
      if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      nlohmann::json doc = nlohmann::json::parse(ReadFile(f), nullptr, false);
      if (doc.is_discarded()) continue;  // the scene content test reports it
      // Labels inside repeats are read from their copies, where each has its own words.
      std::string err;
      if (!rf::ExpandRepeatsInDocument(doc, &err)) ADD_FAILURE() << Rel(f) << ": " << err;
      bool game = std::string(dir) == "templates" || IsGameScene(f.stem().string());
      Walk(doc, Rel(f), "", game, out);
    }
  }
  nlohmann::json items = nlohmann::json::parse(ReadFile(kAssets + "/items.json"), nullptr, false);
  if (items.is_array()) {
    for (const auto& it : items) {
      std::string where = "assets/items.json: item " + std::to_string(it.value("id", 0));
      for (const char* field : {"name", "description"}) {
        std::string t = it.value(field, std::string());
        if (!t.empty()) out.uses.push_back({where + " " + field, t, ""});
      }
    }
  }
  // Tr("...") / TrFormat("...") / TrData is for data and is covered above. A C++ string literal:
  // "..." with escapes; Tr may give a context as a second literal.
  static const std::regex call(R"re(\b(Tr|TrFormat)\(\s*"((?:[^"\\]|\\.)*)"(\s*,\s*"((?:[^"\\]|\\.)*)")?)re");
  auto unescape = [](const std::string& s) {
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
  };
  for (auto& e : fs::recursive_directory_iterator(kSource + "/src")) {
    if (!e.is_regular_file()) continue;
    std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    if (e.path().filename() == "i18n_link.h") continue;  // its examples
    std::string text = ReadFile(e.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + m.position(0), '\n'));
      std::string ctx = m[1] == "Tr" && m[3].matched ? unescape(m[4]) : "";
      out.uses.push_back({Rel(e.path()) + ":" + std::to_string(line), unescape(m[2]), ctx});
    }
  }
  return out;
}

struct Loaded {
  int code;
  std::string file;
  std::optional<Catalogue> cat;
  std::string error;
};

std::vector<Loaded> LoadAll() {
  std::vector<Loaded> out;
  for (int code : kLanguageCodes) {
    Loaded l{code, "assets/i18n/" + std::string(LanguageTag(code)) + ".po", std::nullopt, ""};
    l.cat = Catalogue::Load(kSource + "/" + l.file, &l.error);
    out.push_back(std::move(l));
  }
  return out;
}

std::string Quote(const std::string& s) {
  std::string o = "\"";
  for (char c : s) o += c == '\n' ? std::string("\\n") : std::string(1, c);
  return o + "\"";
}

std::string Placeholders(const std::vector<int>& p) {
  std::vector<int> s = p;
  std::sort(s.begin(), s.end());
  std::string o;
  for (int n : s) o += (o.empty() ? "{" : " {") + std::to_string(n) + "}";
  return o.empty() ? "none" : o;
}

TEST(Catalogues, LoadAndPassMsgfmtCheck) {
  for (const Loaded& l : LoadAll()) EXPECT_TRUE(l.cat.has_value()) << l.error;
  if (std::system("msgfmt --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "msgfmt is missing (apt-get install gettext)";
  for (int code : kLanguageCodes) {
    std::string file = kSource + "/assets/i18n/" + std::string(LanguageTag(code)) + ".po";
    std::string cmd = "msgfmt --check -o /dev/null '" + file + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    int rc = pclose(p);
    EXPECT_EQ(rc, 0) << "msgfmt --check " << file << ":\n" << output;
  }
}

TEST(Catalogues, EveryLabelItemAndCodeTextIsTranslatedInAllNineLanguages) {
  Labels labels = CollectLabels();
  ASSERT_FALSE(labels.uses.empty());
  std::vector<Loaded> cats = LoadAll();
  std::set<std::pair<std::string, std::string>> reported;
  for (const Use& u : labels.uses) {
    if (!reported.insert({u.context, u.id}).second) continue;  // one message per text
    std::string missing;
    for (const Loaded& l : cats)
      if (l.cat && !l.cat->Find(u.id, u.context)) missing += (missing.empty() ? "" : ", ") + l.file;
    EXPECT_TRUE(missing.empty()) << u.where << ": " << Quote(u.id)
                                 << (u.context.empty() ? "" : " (msgctxt " + Quote(u.context) + ")")
                                 << " has no translation in " << missing;
  }
}

TEST(Catalogues, EveryEntryIsUsed) {
  Labels labels = CollectLabels();
  std::set<std::pair<std::string, std::string>> used;
  for (const Use& u : labels.uses) used.insert({u.context, u.id});
  for (const Loaded& l : LoadAll()) {
    if (!l.cat) continue;
    for (const CatalogueEntry& e : l.cat->entries())
      EXPECT_TRUE(used.count({e.context, e.id}))
          << l.file << ":" << e.line << ": msgid " << Quote(e.id)
          << (e.context.empty() ? "" : " (msgctxt " + Quote(e.context) + ")")
          << " is used by no label, item or Tr() call: remove it, or fix the text it was written for";
  }
}

TEST(Catalogues, PlaceholdersAgreeBetweenSourceAndTranslations) {
  for (const Loaded& l : LoadAll()) {
    if (!l.cat) continue;
    for (const CatalogueEntry& e : l.cat->entries()) {
      std::string idError, strError;
      std::vector<int> want = FormatPlaceholders(e.id, &idError);
      std::vector<int> got = FormatPlaceholders(e.text, &strError);
      EXPECT_TRUE(idError.empty()) << l.file << ":" << e.line << ": msgid " << Quote(e.id) << ": " << idError;
      EXPECT_TRUE(strError.empty()) << l.file << ":" << e.line << ": msgstr " << Quote(e.text) << ": " << strError;
      EXPECT_EQ(Placeholders(want), Placeholders(got))
          << l.file << ":" << e.line << ": msgid " << Quote(e.id) << " has placeholders " << Placeholders(want)
          << " but its msgstr " << Quote(e.text) << " has " << Placeholders(got);
      bool flagged = std::find(e.flags.begin(), e.flags.end(), "python-brace-format") != e.flags.end();
      EXPECT_TRUE(want.empty() || flagged) << l.file << ":" << e.line << ": msgid " << Quote(e.id)
                                           << " has placeholders: mark it \"#, python-brace-format\" so msgfmt checks them";
    }
  }
}

TEST(Catalogues, TheGamesScenesShowOnlyLanguageAwareWords) {
  for (const std::string& t : CollectLabels().plainTexts)
    ADD_FAILURE() << t << " is a plain UiText: make it a MultiLanguageText (same fields) and give it its nine translations";
}

}  // namespace
}  // namespace rf
