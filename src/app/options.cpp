/*
 * Turns the command line into the options of one run. getopt_long splits the words using a table
 * built from the shared option table, and each option it recognises goes by its long name to one
 * function that checks the value and stores it. The first mistake ends the parse with a message;
 * options stored before it keep their values, so the result should be used after success alone.
 * getopt's global state is reset at the start of each parse.
 */
#include "app/options.h"

#include <getopt.h>

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/option_table.h"
#include "platform/services/locale.h"

namespace rf {

namespace {
// At the 0.02 s of a headless frame this is 1,000,000,000 frames, which still fits a 32-bit int.
constexpr float kMaxSeconds = 20'000'000.0f;

template <class T>
bool Number(std::string_view s, T& out) {
  // The whole text must be the number: "12x" stops at the x and is refused, as are an empty text,
  // a leading space or plus sign, and a value too large for T. A minus sign is refused when T is
  // unsigned, as for the seed.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Sets the option `name` (its long name) from `v`; a bad value gives false with a message naming it.
bool Apply(std::string_view name, std::string_view v, AppOptions& o, std::string* error) {
  const std::string opt = "--" + std::string(name);
  auto path = [&](std::string& field) {
    field = v;
    return true;
  };
  if (name == "headless") o.headless = true;
  else if (name == "dump-store") o.dumpStore = true;
  else if (name == "dump-state") o.dumpState = true;
  else if (name == "autoplay") o.autoplay = true;
  else if (name == "autoplay-keys") o.autoplay = o.autoplayKeys = true;
  else if (name == "autoplay-pad") o.autoplay = o.autoplayPad = true;
  else if (name == "fullscreen") o.fullscreen = true;
  else if (name == "help") o.help = true;
  else if (name == "version") o.version = true;
  else if (name == "scene") return path(o.scene);
  else if (name == "assets") return path(o.assetsDir);
  else if (name == "script") return path(o.scriptPath);
  else if (name == "record") return path(o.recordPath);
  else if (name == "log") return path(o.logPath);
  else if (name == "scene-log") return path(o.sceneLogPath);
  else if (name == "frame-stats") return path(o.frameStatsPath);
  else if (name == "adverts") return path(o.advertsPath);
  else if (name == "screenshot") return path(o.screenshotPath);
  else if (name == "save") {
    // An empty name would quietly mean the player's own save.
    if (v.empty()) { *error = "--save needs a file name; an empty one is not allowed"; return false; }
    o.savePath = v;
  } else if (name == "size") {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "800x600x2" fails because
    // "600x2" is no number. The test for a missing x comes first, and both sizes are stored only
    // after every check has passed.
    const size_t x = v.find('x');
    int w = 0, h = 0;
    if (x == std::string_view::npos || !Number(v.substr(0, x), w) || !Number(v.substr(x + 1), h) || w < 16 ||
        h < 16 || w > 8192 || h > 8192) {
      *error = "--size needs WIDTHxHEIGHT in pixels (16 to 8192 each), not '" + std::string(v) + "'";
      return false;
    }
    o.width = w;
    o.height = h;
  } else if (name == "seed") {
    uint64_t n;
    if (!Number(v, n)) { *error = "--seed needs a whole number, not '" + std::string(v) + "'"; return false; }
    o.seed = n;
  } else if (name == "lang") {
    std::string why;
    o.lang = LanguageCodeFromOption(v, &why);
    // Asks whether a code is held, not whether it is non-zero.
    if (!o.lang) { *error = "--lang: " + why; return false; }
  } else if (name == "steps" || name == "at-step") {
    int n;
    if (!Number(v, n) || n < 0) { *error = opt + " needs a whole number >= 0, not '" + std::string(v) + "'"; return false; }
    (name == "steps" ? o.steps : o.screenshotAt) = n;
  } else if (name == "seconds") {
    char* end = nullptr;
    // strtof needs a terminated string, which a string_view does not promise.
    std::string s(v);
    // strtof also reads "nan" and "inf". The range tests are written as negations so that NaN, for
    // which each comparison is false, is refused too.
    float f = std::strtof(s.c_str(), &end);
    // Headless frames are counted in an int: about 230 days of game time at most.
    if (s.empty() || end != s.c_str() + s.size() || !(f >= 0) || !(f <= kMaxSeconds)) {
      *error = "--seconds needs a number from 0 to " + std::to_string(int(kMaxSeconds)) + ", not '" + s + "'";
      return false;
    }
    o.seconds = f;
  } else {
    *error = "unknown option '" + opt + "'";
    return false;
  }
  return true;
}

// Why getopt_long refused `written` ("--headless=1", "--s", "--nope").
std::string Refusal(std::string_view written, std::span<const OptionSpec> table) {
  if (written.size() > 2 && written.substr(0, 2) == "--") {
    std::string_view name = written.substr(2);
    int prefixOf = 0;
    for (const OptionSpec& s : table) {
      // The name is known, so getopt refused it for the value attached to a switch.
      if (name == s.name) return std::string(written) + " takes no value";
      if (std::string_view(s.name).substr(0, name.size()) == name) ++prefixOf;
    }
    // getopt_long accepts a shortened name that fits one option; "--s" fits several, such as scene
    // and seed.
    if (prefixOf > 1) return "ambiguous option '" + std::string(written) + "'";
  }
  return "unknown option '" + std::string(written) + "'";
}
}  // namespace

bool ParseOptions(int argc, char** argv, AppOptions& o, std::string* error) {
  // getopt_long's table, built from the option table; each option's index is its value.
  const std::span<const OptionSpec> table = OptionTable();
  std::vector<option> longs;
  // '+': stop at the first word that is no option (it is then refused); ':': a missing value is
  // reported apart from an unknown option.
  std::string shorts = "+:";
  for (size_t k = 0; k < table.size(); ++k) {
    // Values from 256 up cannot collide with a short option's letter. The third entry, seed, gets
    // 258, and 258 - 256 leads back to index 2.
    longs.push_back({table[k].name, table[k].value ? required_argument : no_argument, nullptr, int(256 + k)});
    if (table[k].shortName) shorts += table[k].shortName;
  }
  // getopt_long finds the end of the table by this all-zero entry.
  longs.push_back({nullptr, 0, nullptr, 0});
  optind = 0;  // a fresh scan, also when called again
  opterr = 0;
  for (;;) {
    // Remembers the word about to be scanned, since the call moves optind on. At the first call
    // optind is still 0, while the first word after the program name is at 1.
    const int previous = optind ? optind : 1;
    const int c = getopt_long(argc, argv, shorts.c_str(), longs.data(), nullptr);
    if (c == -1) break;
    // The option as the player wrote it, without any "=value".
    std::string_view written = previous < argc ? argv[previous] : "";
    written = written.substr(0, written.find('='));
    // For an unknown letter optopt holds that letter. It is 0 for an unknown long name and 256 or
    // more for a switch given a value, and both of those go to Refusal.
    if (c == '?') {
      *error = optopt && optopt < 256 ? "unknown option '-" + std::string(1, char(optopt)) + "'" : Refusal(written, table);
      return false;
    }
    if (c == ':') {
      *error = std::string(written) + " needs a value";
      return false;
    }
    const OptionSpec* spec = c >= 256 ? &table[size_t(c - 256)] : nullptr;
    for (const OptionSpec& s : table)
      if (c < 256 && s.shortName == c) spec = &s;
    if (!spec) {
      *error = "unknown option '" + std::string(written) + "'";
      return false;
    }
    // optarg is null for a switch, and a string_view must not be built from a null pointer. An
    // option given twice keeps its last value.
    if (!Apply(spec->name, optarg ? std::string_view(optarg) : std::string_view(), o, error)) return false;
  }
  if (optind < argc) {
    *error = "unexpected argument '" + std::string(argv[optind]) + "'";
    return false;
  }
  return true;
}

}  // namespace rf
