// The run's log in the player's state folder (the last few runs kept) and, on a crash, a crash file
// beside it with a backtrace, a line naming it, and the save left as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RunLog : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("refugio_runlog_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    state_ = dir_ / "state";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Runs the game headless with its own state folder; returns the exit status.
  int Game(const std::string& args, const std::string& out = "/dev/null") {
    return rf::test::RunGame("--headless --save '" + (dir_ / "save.db").string() + "' " + args + " >'" + out + "'",
                             rf::test::ErrorOutput::kDropped, "XDG_STATE_HOME='" + state_.string() + "'")
        .status;
  }
  // The save's keys and values as --dump-store prints them after a short run ("" when it fails).
  std::string Dump() {
    const fs::path out = dir_ / "dump.json";
    if (Game("--steps 1 --dump-store", out.string()) != 0) return "";
    return Read(out);
  }
  fs::path dir_, state_;
};

TEST_F(RunLog, EachRunLogsToTheStateFolderAndTheLastFiveAreKept) {
  // Run n plays n seconds, which its last line says.
  for (int run = 1; run <= 7; ++run) ASSERT_EQ(Game("--steps " + std::to_string(50 * run + 10)), 0);
  const fs::path logs = state_ / "refugio";
  // The newest run is refugio.log; four earlier ones follow, newest first; older ones are gone.
  for (int k = 0; k < 5; ++k) {
    const fs::path f = logs / (k == 0 ? std::string("refugio.log") : "refugio.log." + std::to_string(k));
    EXPECT_NE(Read(f).find("after " + std::to_string(7 - k) + " s of game time"), std::string::npos) << f << ": " << Read(f);
  }
  EXPECT_FALSE(fs::exists(logs / "refugio.log.5"));
}

TEST_F(RunLog, AnUnwritableStateFolderDoesNotStopTheGame) {
  std::ofstream(dir_ / "file") << "x";
  state_ = dir_ / "file";  // a file where the folder should be
  EXPECT_EQ(Game("--steps 2"), 0);
}

TEST_F(RunLog, ACrashLeavesACrashFileNamedOnStderrAndInTheLogAndKeepsTheSave) {
  const fs::path save = dir_ / "save.db";
  ASSERT_EQ(Game("--steps 2"), 0);
  const std::string saveBefore = Dump();
  const fs::path err = dir_ / "err.txt";
  const fs::path log = state_ / "refugio" / "refugio.log";
  fs::remove(log);  // the first run's; the wait below is for the crashing run's own
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    setenv("XDG_STATE_HOME", state_.c_str(), 1);
    if (FILE* f = std::freopen(err.c_str(), "w", stderr); !f) _exit(126);
    execl(REFUGIO_BINARY, REFUGIO_BINARY, "--headless", "--scene", "MenuInicio", "--steps", "50000000", "--save",
          save.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The game is made to crash once its crash report is armed: that is just after the run opens its new
  // log, and then the game catches SIGSEGV, so the wait is for both (a sanitizer build on a busy machine
  // can take seconds to get there).
  const auto catchesSegv = [game] {
    std::ifstream status("/proc/" + std::to_string(game) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("SigCgt:")) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGSEGV - 1)) & 1;
    return 0ull;
  };
  for (int i = 0; i < 3000 && !fs::exists(log); ++i) usleep(20000);
  for (int i = 0; i < 250 && !catchesSegv(); ++i) usleep(20000);
  usleep(300000);
  kill(game, SIGSEGV);
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game should end with the signal, status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);

  fs::path crash;
  for (const auto& e : fs::directory_iterator(state_ / "refugio"))
    if (e.path().filename().string().starts_with("crash-")) crash = e.path();
  ASSERT_FALSE(crash.empty()) << "no crash file in " << state_ / "refugio";
  const std::string report = Read(crash);
  EXPECT_NE(report.find("Refugio "), std::string::npos) << report;
  EXPECT_NE(report.find("SIGSEGV"), std::string::npos) << report;
  EXPECT_NE(report.find("refugio("), std::string::npos) << "no frame of the game in the backtrace:\n" << report;
  EXPECT_NE(report.find("The lines logged before it are in refugio.log beside this file."), std::string::npos) << report;
  const std::string notice = "refugio: the game crashed; what happened is written to " + crash.string();
  EXPECT_NE(Read(err).find(notice), std::string::npos) << Read(err);
  EXPECT_NE(Read(log).find(notice), std::string::npos) << Read(log);
  // The next start tells the player about it once, in its log too; the one after does not.
  ASSERT_EQ(Game("--steps 2"), 0);
  EXPECT_NE(Read(log).find("The last run crashed; its report is " + crash.string()), std::string::npos) << Read(log);
  ASSERT_EQ(Game("--steps 2"), 0);
  EXPECT_EQ(Read(log).find("The last run crashed"), std::string::npos) << Read(log);
  // The save is the one the last commit left, which the next runs took as it is.
  EXPECT_EQ(Dump(), saveBefore);
}

}  // namespace
