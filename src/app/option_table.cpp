/*
 * Holds the option and exit status tables and lays them out as the help text. Both tables are
 * handed out as spans, which the text builder walks in order, so the order of the entries is the
 * order on screen. The command line parser walks the same option table, and an entry's value name
 * decides there whether the option takes an argument.
 */
#include "app/option_table.h"

namespace rf {

std::span<const OptionSpec> OptionTable() {
  // Static, because the span returned points into this array and must outlive the call. A new
  // entry also needs its branch in Apply (options.cpp), or the parser reports the option as
  // unknown. The help text must not be null, since UsageText reads it character by character.
  static const OptionSpec kOptions[] = {
      {"headless", 0, nullptr, "run without a window (simulated time)"},
      {"scene", 0, "NAME", "start in scene NAME instead of the start menu"},
      {"seed", 0, "N", "seed of the random generator (default: from the clock)"},
      {"save", 0, "PATH", "settings store file (default: $XDG_DATA_HOME/refugio/settings.db)"},
      {"assets", 0, "DIR", "the game's content folder (default: share/refugio next to the program)"},
      {"script", 0, "FILE", "replay an input script (see assets/README.md)"},
      {"record", 0, "FILE", "write the session's input as a script at exit"},
      {"steps", 0, "N", "headless: run N frames of 0.02 s"},
      {"seconds", 0, "S", "headless: run S seconds of game time"},
      {"autoplay", 0, nullptr, "the bot plays"},
      {"autoplay-keys", 0, nullptr,
       "the bot plays as a keyboard player: what is at hand it works with the\n"
       "interact key (E), never with a click on the control"},
      {"autoplay-pad", 0, nullptr,
       "the bot plays with a gamepad alone: its sticks, its buttons and the\n"
       "d-pad's focus on the controls, never a click"},
      {"dump-store", 0, nullptr, "print the whole store as JSON at exit"},
      {"dump-state", 0, nullptr, "print the scene's objects and a state hash at exit"},
      {"log", 0, "FILE",
       "also write the debug log to FILE (it always goes to $XDG_STATE_HOME/refugio/refugio.log,\n"
       "the last few runs kept)"},
      {"scene-log", 0, "FILE", "write one JSON line per scene entered, with the progress keys"},
      {"frame-stats", 0, "FILE",
       "write what each frame cost to FILE at exit (JSON: work and present times, percentiles,\n"
       "the slowest frames and what they did)"},
      {"adverts", 0, "FILE", "timing and failures of the local advert network (see assets/README.md)"},
      {"screenshot", 0, "FILE", "render one frame to a PNG (headless works too)"},
      {"at-step", 0, "N", "frame of the screenshot (default: the last)"},
      {"size", 0, "WxH", "window and screenshot size in pixels (default 1280x720; 1080x2340 is a tall phone)"},
      {"lang", 0, "LANG",
       "display language for this run instead of the device's or the stored one:\n"
       "a tag (es, en, fr, pt-BR, zh-Hans, ar, ja, ko, ru; another language, e.g. de\n"
       "or it, shows English) or a code (34, 10, 14, 28, 40, 1, 22, 23, 30)"},
      {"fullscreen", 0, nullptr, "start in fullscreen (F11 or Alt+Enter toggles)"},
      {"version", 0, nullptr, "print the game's version and licence, then exit"},
      {"help", 'h', nullptr, "print this text, then exit"},
  };
  return kOptions;
}

std::span<const ExitCodeSpec> ExitCodeTable() {
  // Static for the same reason as the option table: callers keep a span, not a copy.
  static const ExitCodeSpec kCodes[] = {
      {0, "the game ended normally"},
      {1, "a file named on the command line could not be read or written, or the scene could not load"},
      {2, "a mistake on the command line, or the game's content folder is missing"},
      {3, "another copy of the game is using the same save"},
      {4, "the game's content is damaged"},
  };
  return kCodes;
}

std::string UsageText() {
  std::string out = "Usage: refugio [OPTION]...\nA top-down zombie-survival shooter.\n\nOptions:\n";
  for (const OptionSpec& o : OptionTable()) {
    // "  -h, --help" or "      --seed N", the help starting at column 28, continued lines aligned.
    std::string left = o.shortName ? std::string("  -") + o.shortName + ", --" : std::string("      --");
    // Both prefixes are eight characters wide, so the long names line up with or without a short
    // letter.
    left += o.name;
    if (o.value) left += std::string(" ") + o.value;
    // Pads to 28 characters, or adds one space when the left part is already that long, so the
    // help never touches it. "      --steps N" is 15 characters and gets 13 spaces; a left part of
    // 30 would become 31 and push its help to the right.
    left.resize(left.size() < 28 ? 28 : left.size() + 1, ' ');
    out += left;
    // Copies the help one character at a time so that each line break in it can be followed by 28
    // spaces, which puts the next line under the first.
    for (const char* c = o.help; *c; ++c) {
      out += *c;
      if (*c == '\n') out += std::string(28, ' ');
    }
    out += '\n';
  }
  out += "\nOptions that take a value accept both --option VALUE and --option=VALUE.\n\nExit status:\n";
  for (const ExitCodeSpec& e : ExitCodeTable()) out += "  " + std::to_string(e.code) + "  " + e.meaning + "\n";
  return out;
}

}  // namespace rf
