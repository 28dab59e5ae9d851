// The command line and the files it names, given by a careless or hostile user: every bad value is
// refused with a message that names it, and nothing runs on a wrong guess.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/settings_store.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

// Wraps a string in single quotes for the shell command line. Inside single quotes nothing can be
// escaped, so each embedded quote closes the string, adds an escaped quote and opens it again:
// it's becomes 'it'\''s'. An empty string becomes '', which still counts as an argument.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

using rf::test::GameRun;

// A headless run; `out` holds standard output and error together.
GameRun RunGame(const std::string& args) { return rf::test::RunGame("--headless " + args); }

// Gives each test its own temporary folder, removed with everything in it afterwards. Save()
// returns a path already quoted for a command line, while Write() returns the bare path, so
// callers quote it themselves and can also look for it in the output.
class HostileInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/refugio-hostile-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Save() const { return Quote((dir_ / "settings.db").string()); }
  std::string Write(const std::string& name, const std::string& text) const {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a game run reads it.
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

TEST_F(HostileInput, OutOfRangeOptionsAreRefusedAndNamed) {
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {
      {"--save ''", "--save needs a file name"},
      {"--seconds inf", "--seconds needs a number"},
      {"--seconds 1e10", "--seconds needs a number"},
      {"--seconds nan", "--seconds needs a number"},
      {"--steps 99999999999", "--steps needs a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The case's arguments come before the valid --save, so the empty --save has to be refused
    // even though a good one follows it.
    const GameRun r = RunGame(std::string(c.args) + " --save " + Save());
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
  // Nothing was opened on the way: no store was created.
  EXPECT_FALSE(fs::exists(dir_ / "settings.db"));
}

TEST_F(HostileInput, ScriptsWithBadFramesOrSyntaxAreRefusedWithTheirPlace) {
  // The large numbers probe narrowing to 32 bits: 2147483648 is one past the largest signed value,
  // while 1099511627776 (2^40) and 4294967296 (2^32) would both turn into an acceptable 0 if cut
  // to their low 32 bits. In the last case byte 25, counted from 1, is the closing quote of
  // "move", where a comma should have come first.
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {R"({"events":[{"at":2147483648,"move":[1,0]}]})", "events[0]: field 'at' must be a frame number from 0"},
      {R"({"events":[{"at":1099511627776,"move":[1,0]}]})", "events[0]: field 'at' must be a frame number from 0"},
      {R"({"events":[{"at":-1,"move":[1,0]}]})", "events[0]: field 'at'"},
      {R"({"events":[{"at":3,"drag":{"from":4294967296,"to":2}}]})", "events[0]: field 'drag'"},
      {R"({"events":[{"at":0,"move":[1,0]},)", "not valid JSON at byte"},
      {R"({"events":[{"at":0 "move":[1,0]}]})", "not valid JSON at byte 25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string script = Write("script.json", c.text);
    const GameRun r = RunGame("--scene MenuInicio --script " + Quote(script) + " --save " + Save());
    // A bad script ends with status 1, unlike a bad option, which ends with 2.
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(script), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

TEST_F(HostileInput, ARecordThatCannotBeWrittenFailsTheRun) {
  const GameRun r = RunGame("--scene MenuInicio --steps 2 --record /nonexistent-folder/record.json --save " + Save());
  EXPECT_NE(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("cannot write the input record /nonexistent-folder/record.json"), std::string::npos) << r.out;
}

TEST_F(HostileInput, ASecondCopyOfTheGameOnTheSameSaveRefusesToStart) {
  const std::string save = (dir_ / "settings.db").string();
  // The first copy holds the save for a few seconds of wall time.
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // No shell is involved here, so the save path is passed unquoted. The cast gives the variadic
    // call a null of pointer type to end its list.
    execl(REFUGIO_BINARY, REFUGIO_BINARY, "--headless", "--scene", "MenuInicio", "--steps", "5000000", "--save",
          save.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit leaves at once, so the child neither carries on with the
    // tests nor flushes output buffers copied from the parent.
    _exit(127);
  }
  // Waits up to 200 × 20 ms = 4 s for the save to appear. The further 300 ms is there because the
  // file can exist before the first copy has finished claiming it.
  for (int i = 0; i < 200 && !fs::exists(save); ++i) usleep(20000);
  usleep(300000);
  // By its own path, a hard link or a symbolic link: one save, one game.
  fs::create_hard_link(save, dir_ / "hard.db");
  fs::create_symlink(save, dir_ / "soft.db");
  // The hard link is a separate name for the same file, so comparing resolved paths would not
  // reveal the clash.
  for (const fs::path& path : {fs::path(save), dir_ / "hard.db", dir_ / "soft.db"}) {
    const GameRun second = RunGame("--scene MenuInicio --steps 5 --save " + Quote(path.string()));
    EXPECT_EQ(second.status, 3) << path << ": " << second.out;
    EXPECT_NE(second.out.find("in use by another copy of the game"), std::string::npos) << second.out;
  }
  kill(first, SIGTERM);
  int status = 0;
  // Reaps the first copy, so it has ended before TearDown removes the folder it was using.
  waitpid(first, &status, 0);
}

// A damaged save is told in the game, once, with what was kept and where the damaged file went; the
// next start, on the new store, says nothing of it.
TEST_F(HostileInput, ADamagedSaveIsToldInTheGameOnceWithWhereItsCopyIs) {
  const std::string save = (dir_ / "settings.db").string();
  Write("settings.db", std::string(8192, '\x5a'));
  const GameRun first = RunGame("--scene MenuInicio --steps 60 --lang en --save " + Save());
  EXPECT_EQ(first.status, 0) << first.out;
  const std::string told = "Notice: The saved game was damaged and nothing could be recovered. The damaged copy is in " +
                           save + ".corrupt-1.";
  const auto at = first.out.find(told);
  EXPECT_NE(at, std::string::npos) << first.out;
  // Searching from at + 1 skips the notice already found, so a match here would be a second one.
  EXPECT_EQ(first.out.find("Notice: The saved game was damaged", at + 1), std::string::npos) << "told once";
  const GameRun second = RunGame("--scene MenuInicio --steps 5 --lang en --save " + Save());
  EXPECT_EQ(second.out.find("damaged"), std::string::npos) << second.out;
}

TEST_F(HostileInput, AStoredTextThatIsNotUtf8StillDumps) {
  {
    // The enclosing block ends the store's scope before the game opens the same save, which admits
    // one holder at a time.
    auto store = rf::SettingsStore::Open((dir_ / "settings.db").string(), nullptr);
    ASSERT_NE(store, nullptr);
    // The bytes 0xFF and 0xFE never occur in valid UTF-8.
    store->SetString("inventory", "[\xff\xfe]");
    store->SetInt("Dinero", 445);
  }
  const GameRun r = RunGame("--scene MenuInicio --steps 2 --dump-store --save " + Save());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\"Dinero\": 445"), std::string::npos) << r.out;
  // Each bad byte is expected as its own U+FFFD, which is EF BF BD in UTF-8, so two bytes give two
  // replacement characters and the brackets around them survive.
  EXPECT_NE(r.out.find("\"inventory\": \"[\xef\xbf\xbd\xef\xbf\xbd]\""), std::string::npos) << r.out;
}

TEST_F(HostileInput, DamagedGameContentStopsTheGameBeforeTheSaveIsTouched) {
  // A copy of the game's content whose item file has one field of the wrong type.
  const fs::path content = fs::path(REFUGIO_BINARY).parent_path() / "share" / "refugio";
  ASSERT_TRUE(fs::is_directory(content)) << content;
  const fs::path copy = dir_ / "content";
  // The damage is done to this copy, so the content beside the binary stays intact for other runs.
  fs::copy(content, copy, fs::copy_options::recursive);
  std::string items;
  {
    std::ifstream in(copy / "items.json");
    items.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t at = items.find("\"damage\"");
  ASSERT_NE(at, std::string::npos);
  items.replace(at, 9, "\"damage\": \"lots\", \"x\"");
  std::ofstream(copy / "items.json", std::ios::trunc) << items;

  // A saved game the player cares about.
  const std::string save = (dir_ / "settings.db").string();
  ASSERT_EQ(RunGame("--scene MenuInicio --steps 2 --save " + Quote(save)).status, 0);
  // Reads the file afresh at each call, so the contents before and after the refused run can be
  // compared byte for byte.
  auto bytes = [&] {
    std::ifstream in(save, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();

  const GameRun r = RunGame("--autoplay --steps 50 --assets " + Quote(copy.string()) + " --save " + Quote(save));
  EXPECT_EQ(r.status, 4) << r.out;
  EXPECT_NE(r.out.find("items.json"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("damage"), std::string::npos) << r.out;
  EXPECT_EQ(bytes(), before) << "the save was touched";
}

}  // namespace
