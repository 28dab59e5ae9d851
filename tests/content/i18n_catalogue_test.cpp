// The translation catalogues against what the game shows: every language-aware label of the
// scenes and templates, every item name and description and every Tr()/TrFormat()/TrPlural() text
// of the code has a translation in each of the nine catalogues (a text shown with a number, every
// plural form of the language); no catalogue keeps entries nothing uses; placeholders agree between
// the source and every translation; the words of the game's scenes are language-aware labels; and
// the translators' template, assets/i18n/refugio.pot, is up to date. Each failure names the file,
// the object or line, and the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "catalogue_template.h"
#include "core/scene_table.h"
#include "platform/services/catalogue.h"
#include "platform/services/locale.h"

namespace rf {
namespace {

namespace fs = std::filesystem;
// Scenes, templates and items are read from here, while the catalogues and the code are read below
// kSource, and Rel() names files relative to kSource.
const std::string kAssets = REFUGIO_ASSETS_DIR;
const std::string kSource = REFUGIO_SOURCE_DIR;

using catalogues::TextUse;

// A file that cannot be opened gives an empty string, not an error; the JSON callers then see a
// discarded document.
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
    // The lead byte's top bits give the length of the UTF-8 sequence. A byte that fits no pattern
    // counts as one, so the loop always moves on.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    // Each following byte adds six bits: "é" is C3 A9, so 0x03 shifted by six plus 0x29 gives
    // 0xE9. The bound on i + k stops a sequence cut off at the end of the string from reading past
    // it.
    for (int k = 1; k < len && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(len);
    // × and ÷ sit among the accented Latin letters, so they are named singly; the ranges hold
    // general punctuation and symbols, CJK punctuation, and fullwidth digits and signs.
    bool symbol = c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
                  (c >= 0xFF00 && c <= 0xFF20);
    if ((c < 0x80 && std::isalpha(static_cast<int>(c))) || (c >= 0xC0 && !symbol)) ++letters;
  }
  return letters >= 2;
}

// Every text the game shows, as the catalogue tools collect it (the build's content folder is
// what the game loads).
const std::vector<TextUse>& Uses() {
  static const std::vector<TextUse> uses = catalogues::CollectTexts({kAssets, kSource});
  return uses;
}

// cat is empty when the file did not load. Only the first test fails for that; the others pass
// over the catalogue, so one broken file is not reported as hundreds of missing texts.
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

// Newlines are shown as \n so that a text stays on one line of the failure message.
std::string Quote(const std::string& s) {
  std::string o = "\"";
  for (char c : s) o += c == '\n' ? std::string("\\n") : std::string(1, c);
  return o + "\"";
}

TEST(Catalogues, LoadAndPassMsgfmtCheck) {
  for (const Loaded& l : LoadAll()) EXPECT_TRUE(l.cat.has_value()) << l.error;
  // The load checks above have already run, so a machine without gettext skips only the msgfmt
  // part.
  if (std::system("msgfmt --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "msgfmt is missing (apt-get install gettext)";
  for (int code : kLanguageCodes) {
    std::string file = kSource + "/assets/i18n/" + std::string(LanguageTag(code)) + ".po";
    // popen reads standard output only, so the error stream, where msgfmt writes its complaints,
    // is joined to it. The compiled result is thrown away.
    std::string cmd = "msgfmt --check -o /dev/null '" + file + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    // The output is read to its end first, so msgfmt cannot be stopped by a closed pipe and the
    // message is complete.
    int rc = pclose(p);
    EXPECT_EQ(rc, 0) << "msgfmt --check " << file << ":\n" << output;
  }
}

TEST(Catalogues, EveryLabelItemAndCodeTextIsTranslatedInAllNineLanguages) {
  ASSERT_FALSE(Uses().empty());
  std::vector<Loaded> cats = LoadAll();
  std::set<std::pair<std::string, std::string>> reported;
  for (const TextUse& u : Uses()) {
    if (!reported.insert({u.context, u.id}).second) continue;  // one message per text
    std::string missing;
    for (const Loaded& l : cats) {
      if (!l.cat) continue;
      const CatalogueEntry* e = nullptr;
      for (const CatalogueEntry& c : l.cat->entries())
        if (c.id == u.id && c.context == u.context) e = &c;
      // A text shown with a number needs every form of the language; any other, its one msgstr.
      bool ok = u.plural ? e && e->Plural() && l.cat->FindPlural(u.id, 1, u.context) : l.cat->Find(u.id, u.context) != nullptr;
      if (!ok) missing += (missing.empty() ? "" : ", ") + l.file;
    }
    EXPECT_TRUE(missing.empty()) << u.reference << ": " << Quote(u.id)
                                 << (u.context.empty() ? "" : " (msgctxt " + Quote(u.context) + ")")
                                 << " has no translation in " << missing;
  }
}

TEST(Catalogues, EveryEntryIsUsed) {
  std::set<std::pair<std::string, std::string>> used;
  for (const TextUse& u : Uses()) used.insert({u.context, u.id});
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
    for (const std::string& problem : l.cat->problems()) ADD_FAILURE() << problem;
    for (const CatalogueEntry& e : l.cat->entries()) {
      bool flagged = std::find(e.flags.begin(), e.flags.end(), "python-brace-format") != e.flags.end();
      EXPECT_TRUE(FormatPlaceholders(e.id).empty() || flagged)
          << l.file << ":" << e.line << ": msgid " << Quote(e.id)
          << " has placeholders: mark it \"#, python-brace-format\" so msgfmt checks them";
    }
  }
}

TEST(Catalogues, TheGamesScenesShowOnlyLanguageAwareWords) {
  for (const TextUse& t : catalogues::PlainTexts({kAssets, kSource})) {
    // Development scenes (not in the scene table) may say what they like.
    const std::string file = t.reference.substr(0, t.reference.find(':'));
    const std::string stem = fs::path(file).stem().string();
    bool game = file.rfind("assets/templates/", 0) == 0 || stem == "MenuInicio" || IsKnownSceneName(stem);
    if (game && HasLetters(t.id) && !Endonyms().count(t.id))
      ADD_FAILURE() << t.reference << ": " << Quote(t.id)
                    << " is a plain UiText: make it a MultiLanguageText (same fields) and give it its nine translations";
  }
}

// The translators' template holds exactly the texts the game shows, with their references and
// comments: a text added to a scene, template, items.json or the code fails here until the
// template is made again.
TEST(Catalogues, TheTemplateIsUpToDate) {
  const std::string path = kSource + "/assets/i18n/refugio.pot";
  const std::string want = catalogues::TemplateText(Uses());
  const std::string have = ReadFile(path);
  if (want == have) return;
  const std::string fix = ": run scripts/update-catalogues.sh, then translate what is new";
  std::string error;
  std::optional<Catalogue> pot = Catalogue::Parse(have, path, &error);
  ASSERT_TRUE(pot) << "assets/i18n/refugio.pot does not read (" << error << ")" << fix;
  std::set<std::pair<std::string, std::string>> inPot, used;
  for (const CatalogueEntry& e : pot->entries()) inPot.insert({e.context, e.id});
  int named = 0;
  for (const TextUse& u : Uses()) {
    used.insert({u.context, u.id});
    if (!inPot.count({u.context, u.id}) && named++ < 20)
      ADD_FAILURE() << u.reference << ": " << Quote(u.id) << " is not in assets/i18n/refugio.pot" << fix;
  }
  for (const CatalogueEntry& e : pot->entries())
    if (!used.count({e.context, e.id}) && named++ < 20)
      ADD_FAILURE() << "assets/i18n/refugio.pot:" << e.line << ": " << Quote(e.id) << " is no longer used" << fix;
  if (named == 0) ADD_FAILURE() << "assets/i18n/refugio.pot has every text but its references or comments are out of date" << fix;
}

}  // namespace
}  // namespace rf
