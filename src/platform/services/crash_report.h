#pragma once
// What a crash leaves behind: a crash file with the signal and a backtrace, beside the run's log,
// and one line on stderr and in the log saying where it is.
#include <string>

namespace rf {

/// Installs handlers for the fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT). On one they
/// write `title`, the signal and a backtrace to `crashPath`, write a line naming that file to stderr
/// and append it to `logPath` (when not empty), then end the process with the same signal. They
/// touch nothing else: the save stays as its last commit left it. Call once, early; the paths are
/// copied now because nothing may be allocated inside a signal handler.
void InstallCrashReport(const std::string& crashPath, const std::string& logPath, const std::string& title);

/// A crash file's name for a run started now: "crash-YYYYMMDD-HHMMSS.txt" (local time).
std::string CrashFileName();

/// The crash file of the run that wrote the log `logPath`, when that run ended in a crash (its log
/// ends with the line naming the file, and the file is still there); else empty.
std::string CrashOfRun(const std::string& logPath);

/// Removes all but the newest `keep` crash files ("crash-*.txt") of `dir`.
void PruneCrashFiles(const std::string& dir, int keep);

}  // namespace rf
