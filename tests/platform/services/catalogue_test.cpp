// The .po reader and the {0} placeholders: what translators' tools write reads back; what would
// lose or garble a text is refused with the file and line.
#include "platform/services/catalogue.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

TEST(Catalogue, ReadsWhatTranslationToolsWrite) {
  // The text starts with a UTF-8 byte order mark, which has to be skipped or the first line would
  // not read as a comment.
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
  // The header is kept apart and the entries marked #~ are dropped. The fuzzy and the untranslated
  // entry do count, though Find does not return them.
  EXPECT_EQ(cat->entries().size(), 6u);
  EXPECT_EQ(*cat->Find("Continuar"), "Continuer");
  // The quoted pieces after msgid are joined and their escapes decoded, so the key holds a real
  // newline.
  EXPECT_EQ(*cat->Find("Ya hay una partida.\nEmpezar la borra."), "Une partie existe.\nRecommencer \"l'efface\".");
  // The context is part of the key: the same msgid has one text with "tienda" and another without
  // it.
  EXPECT_EQ(*cat->Find("Munición", "tienda"), "Munitions (boutique)");
  EXPECT_EQ(*cat->Find("Munición"), "Munitions");
  EXPECT_EQ(cat->Find("Revivir"), nullptr) << "fuzzy entries are not used";
  // An empty msgstr gives null, so a caller can tell a missing translation from a text.
  EXPECT_EQ(cat->Find("Sin traducir"), nullptr);
  EXPECT_EQ(cat->Find("Viejo"), nullptr);
  // Lines count from 1 and include comments and blank lines; the entry's line is that of its
  // msgid.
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
      {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", "fr.po:2: plural forms are not used"},
      {"msgid \"a\"\nmsgstr \"b\"\nmsgtxt \"c\"\n", "fr.po:3: unknown keyword 'msgtxt'"},
      {"\"loose\"\n", "fr.po:1: a string continues no msgctxt"},
      {"msgid \"a\"\n", "msgid \"a\" has no msgstr"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Catalogue::Parse(c.po, "fr.po", &error)) << c.po;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.po << " gave: " << error;
  }
  std::string error;
  EXPECT_FALSE(Catalogue::Load("/nonexistent/fr.po", &error));
  EXPECT_EQ(error, "/nonexistent/fr.po: cannot be read");
}

TEST(FormatText, NumberedPlaceholdersInAnyOrderAndLiteralBraces) {
  const struct {
    const char* pattern;
    std::vector<std::string> args;
    const char* want;
    // Numbers in order of appearance, repeats included, so "{1}…{0}" gives 1, 0. Doubled braces
    // stand for literal ones and add nothing.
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
    // A placeholder with no argument stays in the text as written: {2} with a single argument
    // comes out as {2}.
    EXPECT_EQ(FormatText(c.pattern, c.args), c.want) << c.pattern;
    std::string error;
    EXPECT_EQ(FormatPlaceholders(c.pattern, &error), c.placeholders) << c.pattern;
    EXPECT_EQ(error, "") << c.pattern;
  }
  for (const char* bad : {"{nombre}", "abre { sin cerrar", "cierra } solo", "{%d}"}) {
    std::string error;
    // Only the error matters here, so the returned list is ignored.
    FormatPlaceholders(bad, &error);
    EXPECT_NE(error, "") << bad;
  }
}

}  // namespace
}  // namespace rf
