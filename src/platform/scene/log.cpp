/*
 * Sends each log line to stderr, a file and a capture, whichever are set. One mutex guards both
 * the writes and the changes of target, so lines from several threads do not mix.
 */
#include "platform/scene/log.h"

#include <cstdio>
#include <mutex>

namespace rf {
namespace {
std::mutex g_mutex;
std::FILE* g_file = nullptr;
bool g_stderr = true;
std::function<void(std::string_view)> g_capture;
}  // namespace

void LogLine(std::string_view line) {
  std::lock_guard lock(g_mutex);
  if (g_stderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (g_file) {
    std::fwrite(line.data(), 1, line.size(), g_file);
    std::fputc('\n', g_file);
    std::fflush(g_file);
  }
  // Called with the mutex held, so a capture must not log or call the setters itself.
  if (g_capture) g_capture(line);
}

bool OpenLogFile(const std::string& path) {
  std::lock_guard lock(g_mutex);
  if (g_file) std::fclose(g_file);
  // If this fails, g_file is null and LogLine skips the file.
  g_file = std::fopen(path.c_str(), "w");
  return g_file != nullptr;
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
