/*
 * Sends each log line to up to four places: stderr, two files and a capture function. One mutex
 * guards all of these settings, so lines from several threads do not mix and a target cannot be
 * swapped in the middle of a line.
 */
#include "platform/scene/log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/scene/program_name.h"
#include "platform/scene/user_dirs.h"

namespace rf {
namespace {
std::mutex g_mutex;
std::FILE* g_file = nullptr;     // --log FILE
std::FILE* g_runFile = nullptr;  // this run's log in the state folder
bool g_stderr = true;
std::function<void(std::string_view)> g_capture;
}  // namespace

void LogLine(std::string_view line) {
  std::lock_guard lock(g_mutex);
  if (g_stderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  for (std::FILE* f : {g_file, g_runFile}) {
    if (!f) continue;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fflush(f);  // a crash must not lose the last lines
  }
  // Runs with g_mutex held, so a capture must not call back into LogLine or the setters here.
  if (g_capture) g_capture(line);
}

std::string RunLogName() { return ProgramName() + ".log"; }

bool OpenLogFile(const std::string& path) {
  std::lock_guard lock(g_mutex);
  if (g_file) std::fclose(g_file);
  // A failed open leaves g_file null, and LogLine then skips it.
  g_file = std::fopen(path.c_str(), "w");
  return g_file != nullptr;
}

std::string OpenRunLog(const std::string& dir, int keep, std::string* error) {
  namespace fs = std::filesystem;
  if (!MakeFolder(dir, error)) return {};
  const std::string path = dir + "/" + RunLogName();
  // The earlier runs, one place down: <log>.(keep-1) goes, <log> becomes <log>.1.
  std::error_code ec;
  // Goes from the oldest down so that no log is overwritten before it has moved: with keep 3, .1
  // becomes .2, then the plain log becomes .1. With keep 1 nothing moves.
  for (int n = keep - 1; n >= 1; --n) {
    const std::string from = n == 1 ? path : path + "." + std::to_string(n - 1);
    if (fs::exists(from, ec)) fs::rename(from, path + "." + std::to_string(n), ec);
  }
  std::lock_guard lock(g_mutex);
  if (g_runFile) std::fclose(g_runFile);
  g_runFile = std::fopen(path.c_str(), "w");
  if (!g_runFile) {
    if (error) *error = "cannot write the log file " + path;
    return {};
  }
  return path;
}

void SetLogToStderr(bool on) {
  std::lock_guard lock(g_mutex);
  g_stderr = on;
}

void SetLogCapture(std::function<void(std::string_view)> capture) {
  std::lock_guard lock(g_mutex);
  g_capture = std::move(capture);
}

}  // namespace rf
