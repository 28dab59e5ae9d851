#pragma once
// Runs the game's program as a player would start it, for the tests of whole runs: the arguments as
// on a shell's command line, the program's output read to its end. Header-only: the sources of
// tests/support also go into refugio_dev, which knows no test binaries.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace rf::test {

/// What a run left: its exit status (-1 when it did not end by itself) and its standard output.
struct GameRun {
  int status = -1;
  std::string out;
};

/// Where the program's error output goes: into `out` with the standard output, away, or where the
/// command line sends it (it redirects it itself).
enum class ErrorOutput { kMerged, kDropped, kAsGiven };

/// Runs a shell command line to its end.
inline GameRun RunCommand(std::string command, ErrorOutput errors = ErrorOutput::kMerged) {
  if (errors == ErrorOutput::kMerged) command += " 2>&1";
  if (errors == ErrorOutput::kDropped) command += " 2>/dev/null";
  GameRun r;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return r;
}

/// Runs the game (REFUGIO_BINARY) with `args`, after the variables of `environment` ("NAME=value ...").
inline GameRun RunGame(const std::string& args, ErrorOutput errors = ErrorOutput::kMerged,
                       const std::string& environment = {}) {
  return RunCommand((environment.empty() ? std::string() : environment + " ") + REFUGIO_BINARY + " " + args, errors);
}

/// Runs the development build (REFUGIO_DEV_BINARY) on its content folder, which adds the test scenes.
inline GameRun RunDevGame(const std::string& args, ErrorOutput errors = ErrorOutput::kMerged) {
  return RunCommand(std::string(REFUGIO_DEV_BINARY) + " --assets " REFUGIO_DEV_ASSETS_DIR " " + args, errors);
}

}  // namespace rf::test
