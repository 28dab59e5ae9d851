#include "platform/services/crash_report.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/scene/log.h"
#include "platform/scene/program_name.h"

// The C library's backtrace where there is one (glibc); elsewhere (the browser) the crash file says
// what happened without the frames.
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define CRASH_HAS_BACKTRACE 1
#else
#define CRASH_HAS_BACKTRACE 0
#endif

namespace rf {

namespace {

// Everything the handler needs, prepared beforehand: it may only call async-signal-safe functions.
constexpr size_t kPathMax = 4096;
char g_crashPath[kPathMax];
char g_logPath[kPathMax];
char g_title[256];
char g_notice[kPathMax + 128];  // "<program>: the game crashed; ..." with the crash file's path
char g_logNote[192];            // the crash file's last line, naming the run's log
// A stack of its own, so a stack overflow can still be reported.
std::vector<char> g_altStack;

[[maybe_unused]] constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The notice's words before the crash file's path; CrashOfRun finds a crashed run's log by them.
std::string Notice() { return ProgramName() + ": the game crashed; what happened is written to "; }

void Write(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= size_t(n);
  }
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bad memory access)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (aborted)";
  }
  return "a fatal signal";
}

[[maybe_unused]] void OnCrash(int sig) {
  // The crash file: what, then where in the code.
  const int fd = ::open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    Write(fd, g_title);
    Write(fd, "\nCrashed on ");
    Write(fd, SignalName(sig));
    Write(fd, ".\nBacktrace (innermost first):\n");
#if CRASH_HAS_BACKTRACE
    void* frames[128];
    const int n = backtrace(frames, 128);
    backtrace_symbols_fd(frames, n, fd);
#else
    Write(fd, "(no backtrace on this platform)\n");
#endif
    Write(fd, g_logNote);
    ::close(fd);
  }
  // Where it is: on the terminal and at the end of the run's log.
  Write(STDERR_FILENO, g_notice);
  if (g_logPath[0]) {
    const int log = ::open(g_logPath, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (log >= 0) {
      Write(log, g_notice);
      ::close(log);
    }
  }
  // SA_RESETHAND put the default action back: the process ends with this signal (and a core dump
  // where the system keeps them).
  ::raise(sig);
}

void Copy(char* to, size_t size, const std::string& from) {
  const size_t n = std::min(size - 1, from.size());
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

}  // namespace

void InstallCrashReport(const std::string& crashPath, const std::string& logPath, const std::string& title) {
  Copy(g_crashPath, sizeof g_crashPath, crashPath);
  Copy(g_logPath, sizeof g_logPath, logPath);
  Copy(g_title, sizeof g_title, title);
  Copy(g_notice, sizeof g_notice, Notice() + crashPath + "\n");
  Copy(g_logNote, sizeof g_logNote, "\nThe lines logged before it are in " + RunLogName() + " beside this file.\n");
  // backtrace() loads its unwinder on first use; that must not happen inside the handler.
#if CRASH_HAS_BACKTRACE
  void* warm[1];
  backtrace(warm, 1);
#endif
#if !defined(__EMSCRIPTEN__)  // in the browser a crash is a trap of the page, not a signal
  if (g_altStack.empty()) {
    g_altStack.resize(std::max<size_t>(SIGSTKSZ, 64 * 1024));
    stack_t ss{};
    ss.ss_sp = g_altStack.data();
    ss.ss_size = g_altStack.size();
    sigaltstack(&ss, nullptr);
  }
  struct sigaction sa{};
  sa.sa_handler = OnCrash;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (int sig : kSignals) sigaction(sig, &sa, nullptr);
#endif
}

std::string CrashFileName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "crash-%Y%m%d-%H%M%S.txt", &local);
  return name;
}

std::string CrashOfRun(const std::string& logPath) {
  std::ifstream in(logPath, std::ios::binary);
  if (!in) return {};
  // The notice is the log's last line; reading the end of the file is enough.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  const std::streamoff tail = std::min<std::streamoff>(size, std::streamoff(kPathMax + 128));
  in.seekg(size - tail);
  std::string text(static_cast<size_t>(tail), '\0');
  in.read(text.data(), tail);
  const std::string notice = Notice();
  const size_t at = text.rfind(notice);
  if (at == std::string::npos) return {};
  std::string path = text.substr(at + notice.size());
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  std::error_code ec;
  return path.find('\n') == std::string::npos && std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

void PruneCrashFiles(const std::string& dir, int keep) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("crash-") && name.ends_with(".txt")) found.push_back(it->path());
  }
  // The names sort by time; the newest are kept.
  std::sort(found.begin(), found.end());
  for (size_t i = 0; i + size_t(keep) < found.size(); ++i) fs::remove(found[i], ec);
}

}  // namespace rf
