// The command line as GNU programs have it: --opt VALUE and --opt=VALUE, -h, --version, and every
// mistake one line that names the option and points at --help, with exit status 2.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int status = -1;
  std::string out, err;
};

// Runs the game through RunGame with a shell redirection added to the arguments, so that standard
// error can be read back apart from standard output. The process id in the directory name keeps
// tests running in parallel from sharing the file.
GameRun Game(const std::string& args) {
  const fs::path dir = fs::temp_directory_path() / ("refugio_cli_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string err = (dir / "err.txt").string();
  const rf::test::GameRun run = rf::test::RunGame(args + " 2>" + err, rf::test::ErrorOutput::kAsGiven);
  GameRun r{run.status, run.out, {}};
  // If the file cannot be opened, `err` stays empty and the caller's checks on the message fail.
  if (FILE* f = std::fopen(err.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) r.err.append(buf, n);
    std::fclose(f);
  }
  fs::remove_all(dir);
  return r;
}

// Gives the same path on each call within one process, so the runs of a test share one store until
// the test removes it.
std::string Save() { return (fs::temp_directory_path() / ("refugio_cli_save_" + std::to_string(::getpid()) + ".db")).string(); }

TEST(CommandLine, ValuesComeAfterASpaceOrAnEqualsSign) {
  for (const std::string& args : {"--headless --seed 5 --steps 3 --dump-store --save " + Save(),
                                 "--headless --seed=5 --steps=3 --dump-store --save=" + Save()}) {
    const GameRun r = Game(args);
    EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
    // An opening brace in the output is taken as the sign that the store was dumped.
    EXPECT_NE(r.out.find('{'), std::string::npos) << args;
  }
  fs::remove(Save());
}

TEST(CommandLine, MistakesAreOneLineNamingTheOptionWithStatusTwo) {
  // An option may be shortened as long as it stays unique; `--s` fits --seed, --steps, --save and
  // --size, hence the ambiguity. A value that starts with a dash, as in `--steps -1`, is still
  // read as the value.
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"--seed=x", "--seed needs a whole number, not 'x'"},
      {"--steps -1", "--steps needs a whole number >= 0, not '-1'"},
      {"--bogus", "unknown option '--bogus'"},
      {"-q", "unknown option '-q'"},
      {"--headless=1", "--headless takes no value"},
      {"--headless --steps", "--steps needs a value"},
      {"--s 3", "ambiguous option '--s'"},
      {"--headless stray", "unexpected argument 'stray'"},
      {"--save=", "--save needs a file name"},
      {"--size=10x10", "--size needs WIDTHxHEIGHT"},
      {"--lang=xx1", "--lang:"},
  };
  for (const auto& c : cases) {
    const GameRun r = Game(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    // rfind with position 0 matches only at the very start, so this is a prefix check.
    EXPECT_EQ(r.err.rfind("refugio: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find("(see refugio --help)"), std::string::npos) << r.err;
  }
}

// --frame-stats writes what every frame cost, with percentiles and the slowest frames; a file that
// cannot be written is named and the run ends with status 1.
TEST(CommandLine, FrameStatsListEveryFrameAndNameAFileTheyCannotWrite) {
  const fs::path file = fs::temp_directory_path() / ("refugio_cli_frames_" + std::to_string(::getpid()) + ".json");
  const GameRun r = Game("--headless --seed 5 --steps 40 --scene SampleScene --save " + Save() + " --frame-stats " +
                         file.string());
  EXPECT_EQ(r.status, 0) << r.err;
  std::ifstream in(file);
  // With exceptions turned off a bad file gives a discarded value, which the assertion below
  // reports along with the file's name.
  const nlohmann::json stats = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(stats.is_object()) << "not JSON: " << file;
  EXPECT_EQ(stats["frames"], 40);
  for (const char* spread : {"work_ms", "present_ms", "frame_ms", "cpu_ms"})
    for (const char* figure : {"mean", "p50", "p90", "p99", "max"}) EXPECT_TRUE(stats[spread][figure].is_number()) << spread;
  // The run has 40 frames, but the list holds just the 20 slowest.
  ASSERT_EQ(stats["slowest"].size(), 20u);
  const nlohmann::json& worst = stats["slowest"][0];
  EXPECT_EQ(worst["scene"], "SampleScene");
  // The list is ordered by work time, slowest first, so its head must equal the maximum in the
  // summary.
  EXPECT_DOUBLE_EQ(double(worst["work_ms"]), double(stats["work_ms"]["max"]));
  EXPECT_GE(stats["slowest"][0]["work_ms"], stats["slowest"][19]["work_ms"]);
  int pictures = 0;
  for (const auto& f : stats["slowest"]) pictures += int(f["pictures_read"]);
  EXPECT_GT(pictures, 0) << "the first frames read the scene's pictures";
  ASSERT_EQ(stats["scene_entries"].size(), 1u) << "one scene entered";
  EXPECT_EQ(stats["scene_entries"][0]["scene"], "SampleScene");
  EXPECT_EQ(stats["scene_entries"][0]["frame"], 0);
  for (const char* figure : {"frames", "pictures_read", "textures_made", "cpu_ms_max", "frame_ms_max"})
    EXPECT_TRUE(stats["first_uses_in_play"][figure].is_number()) << figure;
  fs::remove(file);
  // The directory does not exist, so the file cannot be created. Status 1 tells this failure
  // during a run apart from the 2 of a mistyped command line.
  const GameRun bad = Game("--headless --steps 2 --save " + Save() + " --frame-stats /nonexistent-dir/f.json");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("cannot write the frame statistics /nonexistent-dir/f.json"), std::string::npos) << bad.err;
  fs::remove(Save());
}

TEST(CommandLine, HelpAndVersionPrintAndExitWithoutStarting) {
  for (const char* help : {"-h", "--help"}) {
    const GameRun r = Game(help);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: refugio [OPTION]...", 0), 0u) << r.out;
    for (const char* listed : {"--seed N", "--steps N", "--version", "-h, --help", "Exit status:", "  3  another copy"})
      EXPECT_NE(r.out.find(listed), std::string::npos) << listed;
  }
  const GameRun v = Game("--version");
  EXPECT_EQ(v.status, 0);
  // Only the shape of the version is checked, three numbers alone on the first line, so a new
  // release does not break the test.
  EXPECT_TRUE(std::regex_search(v.out, std::regex("^refugio [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << v.out;
  EXPECT_NE(v.out.find("MIT"), std::string::npos) << v.out;
}

}  // namespace
