// --lang on the command line: the nine codes and the usual language tags, other languages in
// English, anything else refused; the start menu shows the language asked for.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

using Outcome = rf::test::GameRun;

Outcome Game(const std::string& args) {
  fs::path save = fs::temp_directory_path() / ("refugio_lang_" + std::to_string(::getpid()) + ".db");
  fs::remove(save);
  Outcome r = rf::test::RunGame(args + " --save " + save.string());
  fs::remove(save);
  return r;
}

// The text of the start menu's continue button after a short headless run.
std::string ContinueLabel(const std::string& lang) {
  Outcome r = Game("--headless --steps 3 --dump-state --lang " + lang);
  // Log lines may come before the state in the merged output, so parsing starts at the first
  // brace. Bad JSON gives a discarded value instead of an exception, and the start of the output
  // is then returned to show up in the failed comparison.
  size_t start = r.out.find('{');
  auto state = nlohmann::json::parse(start == std::string::npos ? "" : r.out.substr(start), nullptr, false);
  if (!state.is_object()) return "<no state: " + r.out.substr(0, 300) + ">";
  const auto& objs = state["objects"];
  // The label is a separate object listed right after its button, so neighbours are checked in
  // pairs. Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping the unsigned
  // size.
  for (size_t i = 0; i + 1 < objs.size(); ++i)
    if (objs[i].value("name", "") == "BotonContinuar" && objs[i + 1].value("name", "") == "Texto")
      return objs[i + 1].value("text", "");
  return "<no continue button>";
}

TEST(LangOption, AcceptsCodesAndTagsAndShowsEnglishForOtherLanguages) {
  // Numbers work like tags: 14 gives the same label as fr, and 40 the same as zh-Hans and zh_CN.
  // de and it are recognised as languages but shown in English.
  const struct {
    const char* lang;
    const char* shown;
  } cases[] = {
      {"es", "Continuar"},   {"en", "Continue"},  {"fr", "Continuer"}, {"pt-BR", "Continuar"},
      {"zh-Hans", "继续游戏"}, {"ar", "متابعة"},    {"ja", "続ける"},     {"ko", "계속하기"},
      {"ru", "Продолжить"}, {"de", "Continue"},  {"it", "Continue"},  {"14", "Continuer"},
      {"40", "继续游戏"},      {"zh_CN", "继续游戏"}, {"pt", "Continuar"},
  };
  for (const auto& c : cases) EXPECT_EQ(ContinueLabel(c.lang), c.shown) << "--lang " << c.lang;
}

TEST(LangOption, RefusesWhatIsNoLanguageAndListsBothFormsInTheHelp) {
  // Being a number is not enough: 3, 99 and 1234 are refused while 14 and 40 pass above. The
  // single quotes added below keep the shell from interpreting the $ in e$.
  for (const char* bad : {"3", "99", "x", "e$", "1234", "-", "english!"}) {
    Outcome r = Game(std::string("--headless --steps 1 --lang '") + bad + "'");
    EXPECT_NE(r.status, 0) << bad;
    EXPECT_NE(r.out.find("--lang"), std::string::npos) << bad << ": " << r.out;
  }
  Outcome help = Game("--help");
  for (const char* form : {"pt-BR", "zh-Hans", "es", "34", "40"}) EXPECT_NE(help.out.find(form), std::string::npos) << form;
}

// The game's own notices (here: a save it cannot use, whose folder is a file) are worded in the
// language asked for, like every other text.
TEST(LangOption, TheGamesOwnNoticesSpeakTheLanguageAskedFor) {
  const fs::path blocker = fs::temp_directory_path() / ("refugio_lang_file_" + std::to_string(::getpid()));
  { std::FILE* f = std::fopen(blocker.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
  const struct {
    const char* lang;
    const char* words;
  } cases[] = {{"fr", "Ta progression n'est pas sauvegardée"}, {"ja", "進行状況は保存されていません"},
               {"en", "Your progress is not being saved"}};
  for (const auto& c : cases) {
    const std::string out =
        rf::test::RunGame("--headless --steps 3 --lang " + std::string(c.lang) + " --save " + (blocker / "x.db").string()).out;
    EXPECT_NE(out.find(std::string("Notice: ") + c.words), std::string::npos) << c.lang << ":\n" << out;
  }
  fs::remove(blocker);
}

}  // namespace
