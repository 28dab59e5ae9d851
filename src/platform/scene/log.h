#pragma once
// The debug log: every line goes to stderr and, when opened, to this run's log in the player's state
// folder and to a file named on the command line. Tests may capture lines.
#include <functional>
#include <string>
#include <string_view>

namespace rf {

/// Writes one line to the debug log exactly as given (a newline is appended).
void LogLine(std::string_view line);

/// Also writes every later line to `path` (truncated first). Returns false if it cannot be opened.
bool OpenLogFile(const std::string& path);

/// The file name of a run's log: "<program name>.log" (program_name.h).
std::string RunLogName();

/// Opens this run's log, `dir`/RunLogName(), after moving the earlier runs' logs one place down
/// (<log>.1, <log>.2, ...; the oldest of `keep` runs is dropped). Creates `dir`. Returns the log's
/// path, or empty with `error` saying why; the game then logs as before, without it.
std::string OpenRunLog(const std::string& dir, int keep, std::string* error);

/// Silences stderr output (the file and the capture still get lines). Used by tests and benchmarks.
void SetLogToStderr(bool on);

/// Installs a capture that receives every line (nullptr removes it). Used by tests.
void SetLogCapture(std::function<void(std::string_view)> capture);

}  // namespace rf
