#pragma once
// The game's command-line options as one table: the parser, --help and the manual page are all
// made from it, so they cannot disagree. Depends on nothing but the C++ library (tools/distgen
// compiles it to write the manual page).
#include <span>
#include <string>

namespace rf {

/// One option of the command line.
struct OptionSpec {
  const char* name;   ///< long name without the dashes ("seed")
  char shortName;     ///< one-letter form, or 0
  const char* value;  ///< name of its value in the help ("N"), or nullptr for a switch
  const char* help;   ///< what it does, one sentence; may hold "\n" for a second line
};

/// The exit status of the game and what it means.
struct ExitCodeSpec {
  int code;
  const char* meaning;
};

/// Every option, in the order --help lists them.
std::span<const OptionSpec> OptionTable();
/// Every exit status the game returns.
std::span<const ExitCodeSpec> ExitCodeTable();

/// The --help text: usage line, options, exit statuses.
std::string UsageText();

}  // namespace rf
