// The .po reader and the {0} placeholders: what translators' tools write reads back; what would
// lose or garble a text is refused with the file and line.
#include "platform/services/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace rf {
namespace {

// Entries follow one another closely here to show that a flag or context stays with its own entry:
// the second Munición comes right after the one in context tienda, with no blank line, and must
// have no context.
TEST(Catalogue, ReadsWhatTranslationToolsWrite) {
  // The text starts with the three bytes of a UTF-8 byte order mark, which must not spoil the
  // first line. A msgid that opens with an empty string and continues on the next lines is an
  // ordinary entry; the header is the one whose joined text is empty.
  const char* po =
      "\xEF\xBB\xBF# translator comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Language: fr\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\n"
      "#: assets/scenes/MenuInicio.json\n"
      "msgid \"Continuar\"\n"
      "msgstr \"Continuer\"\n"
      "\n"
      "msgid \"\"\n"
      "\"Ya hay una partida.\\n\"\n"
      "\"Empezar la borra.\"\n"
      "msgstr \"Une partie existe.\\nRecommencer \\\"l'efface\\\".\"\n"
      "\n"
      "msgctxt \"tienda\"\n"
      "msgid \"Munición\"\n"
      "msgstr \"Munitions (boutique)\"\n"
      "msgid \"Munición\"\n"
      "msgstr \"Munitions\"\n"
      "\n"
      "#, fuzzy\n"
      "msgid \"Revivir\"\n"
      "msgstr \"Revivre ?\"\n"
      "\n"
      "msgid \"Sin traducir\"\n"
      "msgstr \"\"\n"
      "\n"
      "#~ msgid \"Viejo\"\n"
      "#~ msgstr \"Ancien\"\n";
  std::string error;
  auto cat = Catalogue::Parse(po, "fr.po", &error);
  ASSERT_TRUE(cat) << error;
  EXPECT_NE(cat->header().find("Language: fr"), std::string::npos);
  // The header and the obsolete #~ lines are not counted, while the fuzzy and the untranslated
  // entry are: Continuar, Ya hay una partida, Munición twice, Revivir and Sin traducir make six.
  // So an entry can be listed here and still give null from Find.
  EXPECT_EQ(cat->entries().size(), 6u);
  EXPECT_EQ(*cat->Find("Continuar"), "Continuer");
  EXPECT_EQ(*cat->Find("Ya hay una partida.\nEmpezar la borra."), "Une partie existe.\nRecommencer \"l'efface\".");
  EXPECT_EQ(*cat->Find("Munición", "tienda"), "Munitions (boutique)");
  EXPECT_EQ(*cat->Find("Munición"), "Munitions");
  EXPECT_EQ(cat->Find("Revivir"), nullptr) << "fuzzy entries are not used";
  EXPECT_EQ(cat->Find("Sin traducir"), nullptr);
  EXPECT_EQ(cat->Find("Viejo"), nullptr);
  EXPECT_EQ(cat->entries()[0].line, 8);
}

TEST(Catalogue, RefusesWhatWouldLoseOrGarbleATextNamingTheLine) {
  const struct {
    const char* po;
    const char* message;
  } cases[] = {
      {"msgid \"a\"\nmsgstr \"b\"\nmsgid \"a\"\nmsgstr \"c\"\n", "fr.po:3: msgid \"a\" appears twice"},
      {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"\n", "fr.po:3: msgid without msgstr before it"},
      {"msgstr \"b\"\n", "fr.po:1: msgstr without msgid"},
      {"msgid \"a\"\nmsgstr \"b\n", "fr.po:2: msgstr: expected a quoted string"},
      {"msgid \"a\\q\"\nmsgstr \"b\"\n", "fr.po:1: msgid: unknown escape \\q"},
      {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", "fr.po:1: msgid \"a\" has plural forms but the header has no \"Plural-Forms:\" line"},
      {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr \"b\"\n", "fr.po:3: msgid \"a\" has a msgid_plural: write msgstr[0]"},
      {"msgid \"a\"\nmsgstr[0] \"b\"\n", "fr.po:2: msgstr[0] for msgid \"a\", which has no msgid_plural"},
      {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"b\"\n", "fr.po:3: msgstr[1] where msgstr[0] comes next"},
      {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=n>1 ?;\\n\"\n", "fr.po:1: Plural-Forms: plural=n>1 ?: the expression ends too early"},
      {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=n;\\n\"\n", "fr.po:1: Plural-Forms: plural= gives form 2 for n=2 but nplurals=2"},
      {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=((((((((((((((((((((((((((((((((((((((((((((((((((((((n))))))))))))))))))))))))))))))))))))))))))))))))))))));\\n\"\n",
       "expression nested too deeply"},
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n", "fr.po:1: the header says charset=iso-8859-1"},
      {"msgid \"Munici\xF3n\"\nmsgstr \"b\"\n", "fr.po:1: not UTF-8 (byte 0xF3 at column 14)"},
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"c\"\nmsgstr \"\xE2\x82\"\n", "fr.po:5: not UTF-8 (byte 0xE2 at column 9)"},
      {"msgid \"a\"\nmsgstr \"b\"\nmsgtxt \"c\"\n", "fr.po:3: unknown keyword 'msgtxt'"},
      {"\"loose\"\n", "fr.po:1: a string continues no msgctxt"},
      {"msgid \"a\"\n", "msgid \"a\" has no msgstr"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Catalogue::Parse(c.po, "fr.po", &error)) << c.po;
    // The message is searched for as a part, since some rows leave out the file name and line.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.po << " gave: " << error;
  }
  std::string error;
  EXPECT_FALSE(Catalogue::Load("/nonexistent/fr.po", &error));
  EXPECT_EQ(error, "/nonexistent/fr.po: cannot be read");
}

// The forms each language's own rule picks: Russian's three, Arabic's six, French's singular 0 and 1.
TEST(Catalogue, PluralEntriesShowTheFormTheLanguagesRulePicks) {
  // By the first rule 111 ends in 1 but 111%100 is 11, so form 0 is out, and its last digit is not
  // 2 to 4, which leaves form 2; 22 ends in 2 and 22%100 is at least 20, so it takes form 1. In
  // the six-form rule 102%100 is 2, below both ranges, so it falls through to form 5.
  const struct {
    const char* rule;
    int forms;
    std::vector<std::pair<uint64_t, int>> picks;  // n -> form
  } cases[] = {
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);", 3,
       {{1, 0}, {21, 0}, {11, 2}, {2, 1}, {4, 1}, {22, 1}, {12, 2}, {14, 2}, {5, 2}, {0, 2}, {100, 2}, {101, 0}, {111, 2}}},
      {"nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);", 6,
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}, {103, 3}, {111, 4}, {1000, 5}}},
      {"nplurals=2; plural=(n > 1);", 2, {{0, 0}, {1, 0}, {2, 1}, {1000000, 1}}},
      {"nplurals=1; plural=0;", 1, {{0, 0}, {1, 0}, {7, 0}}},
  };
  for (const auto& c : cases) {
    std::string po = "msgid \"\"\nmsgstr \"Plural-Forms: " + std::string(c.rule) + "\\n\"\n\n#, python-brace-format\n"
                     "msgid \"{0} caja\"\nmsgid_plural \"{0} cajas\"\n";
    // Each form carries its own number in its text, so the string FindPlural returns tells which
    // form was picked.
    for (int f = 0; f < c.forms; ++f) po += "msgstr[" + std::to_string(f) + "] \"form" + std::to_string(f) + " {0}\"\n";
    std::string error;
    auto cat = Catalogue::Parse(po, "xx.po", &error);
    ASSERT_TRUE(cat) << error;
    EXPECT_EQ(cat->pluralRule().forms(), c.forms);
    // The streamed part of a gtest assertion runs only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(cat->problems().empty()) << cat->problems().front();
    for (auto [n, form] : c.picks) {
      const std::string* s = cat->FindPlural("{0} caja", n);
      ASSERT_NE(s, nullptr) << c.rule;
      EXPECT_EQ(*s, "form" + std::to_string(form) + " {0}") << c.rule << " n=" << n;
    }
  }
}

// An entry a translator got wrong is left out, so the game shows it in English instead of a
// wrong number or a raw brace, and the catalogue says which entry and why; the rest is used.
TEST(Catalogue, LeavesOutAndReportsEntriesWhosePlaceholdersOrFormsAreWrong) {
  const std::string head = "msgid \"\"\nmsgstr \"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\\n\"\n\n"
                           "msgid \"Bien\"\nmsgstr \"Хорошо\"\n\n";
  const struct {
    const char* entry;
    const char* problem;
  } cases[] = {
      {"msgid \"Quedan {0}\"\nmsgstr \"Осталось\"\n", "ru.po:7: msgid \"Quedan {0}\" has a msgstr without {0}"},
      {"msgid \"Quedan {0}\"\nmsgstr \"Осталось {1}\"\n", "ru.po:7: msgid \"Quedan {0}\" has a msgstr with {1}, which the source text lacks"},
      {"msgid \"Quedan\"\nmsgstr \"Осталось {0\"\n", "has a msgstr with a brace that is no placeholder"},
      {"msgid \"{0} caja\"\nmsgid_plural \"{0} cajas\"\nmsgstr[0] \"{0} коробка\"\nmsgstr[1] \"{0} коробки\"\n",
       "ru.po:7: msgid \"{0} caja\" has 2 plural forms where the language has 3"},
      {"msgid \"{0} caja\"\nmsgid_plural \"{0} cajas\"\nmsgstr[0] \"{0} коробка\"\nmsgstr[1] \"{1} коробки\"\nmsgstr[2] \"{0} коробок\"\n",
       "has a msgstr[1] with {1}, which the source text lacks"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto cat = Catalogue::Parse(head + c.entry, "ru.po", &error);
    ASSERT_TRUE(cat) << error;
    ASSERT_EQ(cat->problems().size(), 1u) << c.entry;
    EXPECT_NE(cat->problems()[0].find(c.problem), std::string::npos) << cat->problems()[0];
    EXPECT_NE(cat->problems()[0].find("it is not used"), std::string::npos);
    // The faulty entry is the last in the file and is still listed in entries(), which supplies
    // its id here; being listed does not mean that Find hands it out.
    EXPECT_EQ(cat->Find(cat->entries().back().id), nullptr) << c.entry;
    EXPECT_EQ(*cat->Find("Bien"), "Хорошо");
  }
  // A form may spell the number out ("one box") and leave its placeholder away.
  std::string error;
  auto cat = Catalogue::Parse(head + "msgid \"{0} caja\"\nmsgid_plural \"{0} cajas\"\nmsgstr[0] \"одна коробка\"\n"
                                     "msgstr[1] \"{0} коробки\"\nmsgstr[2] \"{0} коробок\"\n",
                              "ru.po", &error);
  ASSERT_TRUE(cat) << error;
  EXPECT_TRUE(cat->problems().empty());
  // By the rule in the head 1 takes form 0, 3 takes form 1 and 25, whose last digit is 5, takes
  // form 2. FindPlural returns the pattern with {0} still in it, so putting the number in is a
  // separate step.
  EXPECT_EQ(*cat->FindPlural("{0} caja", 1), "одна коробка");
  EXPECT_EQ(*cat->FindPlural("{0} caja", 3), "{0} коробки");
  EXPECT_EQ(*cat->FindPlural("{0} caja", 25), "{0} коробок");
}

TEST(FormatText, NumberedPlaceholdersInAnyOrderAndLiteralBraces) {
  // The placeholder lists follow the order of appearance and keep repeats. In {{0}} each doubled
  // brace becomes one literal brace and the 0 between them is plain text, so just the later {0}
  // counts. A number without an argument, as {2} with a single value, stays in the output as
  // written.
  const struct {
    const char* pattern;
    std::vector<std::string> args;
    const char* want;
    std::vector<int> placeholders;
  } cases[] = {
      {"Quedan {0} de {1}", {"3", "12"}, "Quedan 3 de 12", {0, 1}},
      {"{1}体中、残り{0}体", {"3", "12"}, "12体中、残り3体", {1, 0}},
      {"{0} y {0}", {"x"}, "x y x", {0, 0}},
      {"{{0}} es {0}", {"7"}, "{0} es 7", {0}},
      {"sin valor {2}", {"a"}, "sin valor {2}", {2}},
      {"nada", {}, "nada", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatText(c.pattern, c.args), c.want) << c.pattern;
    std::string error;
    EXPECT_EQ(FormatPlaceholders(c.pattern, &error), c.placeholders) << c.pattern;
    // A pattern is judged without its arguments, so {2} is no error although its row supplies one
    // value.
    EXPECT_EQ(error, "") << c.pattern;
  }
  for (const char* bad : {"{nombre}", "abre { sin cerrar", "cierra } solo", "{%d}"}) {
    std::string error;
    FormatPlaceholders(bad, &error);
    EXPECT_NE(error, "") << bad;
  }
}

}  // namespace
}  // namespace rf
