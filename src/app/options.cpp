/*
 * Turns the command line into an AppOptions in one pass from left to right, and holds the usage
 * text. Each argument is matched against a chain of names; options with a value take the next
 * argument through a small lambda, which moves the loop index past it. Numbers are checked before
 * they are stored, and the first fault stops the pass with a message. Options left out keep the
 * defaults the caller passed in, and a repeated option overwrites its earlier value.
 */
#include "app/options.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/services/locale.h"

namespace rf {

// Kept by hand beside the chain in ParseOptions: a new option needs an entry in both.
const char* UsageText() {
  return "Usage: refugio [options]\n"
         "  --headless            run without a window (simulated time)\n"
         "  --scene NAME          start in scene NAME instead of the start menu\n"
         "  --seed N              seed of the random generator (default: from the clock)\n"
         "  --save PATH           settings store file (default: $XDG_DATA_HOME/refugio/settings.db)\n"
         "  --assets DIR          the game's content folder (default: share/refugio next to the program)\n"
         "  --script FILE         replay an input script (see assets/README.md)\n"
         "  --record FILE         write the session's input as a script at exit\n"
         "  --steps N             headless: run N frames of 0.02 s\n"
         "  --seconds S           headless: run S seconds of game time\n"
         "  --autoplay            the bot plays\n"
         "  --dump-store          print the whole store as JSON at exit\n"
         "  --dump-state          print the scene's objects and a state hash at exit\n"
         "  --log FILE            also write the debug log to FILE\n"
         "  --scene-log FILE      write one JSON line per scene entered, with the progress keys\n"
         "  --adverts FILE        timing and failures of the local advert network (see assets/README.md)\n"
         "  --screenshot FILE     render one frame to a PNG (headless works too)\n"
         "  --at-step N           frame of the screenshot (default: the last)\n"
         "  --size WxH            window and screenshot size in pixels (default 1280x720; 1080x2340 is a tall phone)\n"
         "  --lang LANG           display language for this run instead of the device's or the stored one:\n"
         "                        a tag (es, en, fr, pt-BR, zh-Hans, ar, ja, ko, ru; another language, e.g. de\n"
         "                        or it, shows English) or a code (34, 10, 14, 28, 40, 1, 22, 23, 30)\n"
         "  --fullscreen          start in fullscreen (F11 or Alt+Enter toggles)\n"
         "  --help                this text\n";
}

namespace {
// At 0.02 s a frame this makes 1,000,000,000 frames, which still fits a 32-bit int
// (2,147,483,647).
constexpr float kMaxSeconds = 20'000'000.0f;

// True only when the whole text is one number that fits T. from_chars stops at the first character
// it cannot use, so "12x" parses as 12 but fails the end check; empty text, a leading space or
// plus sign, and an overflowing value fail too. For an unsigned T a minus sign is refused.
template <class T>
bool Number(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// Fields set before a fault keep their new values, so after false the caller should use only the
// message. `error` must not be null, as it is written without a check.
bool ParseOptions(int argc, char** argv, AppOptions& o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the next argument whatever it looks like: "--scene --headless" asks for a scene named
    // "--headless" and leaves headless mode off. The view points into argv, so nothing is copied
    // until a field stores it.
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        *error = std::string(a) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--headless") o.headless = true;
    else if (a == "--dump-store") o.dumpStore = true;
    else if (a == "--dump-state") o.dumpState = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--scene") { if (!value(v)) return false; o.scene = v; }
    else if (a == "--save") {
      if (!value(v)) return false;
      // An empty name would quietly mean the player's own save.
      if (v.empty()) { *error = "--save needs a file name; an empty one is not allowed"; return false; }
      o.savePath = v;
    }
    else if (a == "--assets") { if (!value(v)) return false; o.assetsDir = v; }
    else if (a == "--script") { if (!value(v)) return false; o.scriptPath = v; }
    else if (a == "--record") { if (!value(v)) return false; o.recordPath = v; }
    else if (a == "--log") { if (!value(v)) return false; o.logPath = v; }
    else if (a == "--scene-log") { if (!value(v)) return false; o.sceneLogPath = v; }
    else if (a == "--adverts") { if (!value(v)) return false; o.advertsPath = v; }
    else if (a == "--screenshot") { if (!value(v)) return false; o.screenshotPath = v; }
    else if (a == "--size") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      int w = 0, h = 0;
      // npos is tested first because x + 1 would wrap round to 0. For "1280x720" x is 4, giving
      // "1280" and "720"; in "1x2x3" the second part is "2x3", which Number refuses. The locals
      // keep a bad size out of the options.
      if (x == std::string_view::npos || !Number(v.substr(0, x), w) || !Number(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 8192 || h > 8192) {
        *error = "--size needs WIDTHxHEIGHT in pixels (16 to 8192 each), not '" + std::string(v) + "'";
        return false;
      }
      o.width = w;
      o.height = h;
    }
    else if (a == "--seed") {
      uint64_t n;
      if (!value(v)) return false;
      // n has no value until Number succeeds, so it is read only after this check.
      if (!Number(v, n)) { *error = "--seed needs a whole number, not '" + std::string(v) + "'"; return false; }
      o.seed = n;
    } else if (a == "--lang") {
      if (!value(v)) return false;
      std::string why;
      o.lang = LanguageCodeFromOption(v, &why);
      if (!o.lang) { *error = "--lang: " + why; return false; }
    } else if (a == "--steps" || a == "--at-step") {
      int n;
      if (!value(v)) return false;
      // The sign is checked apart because Number accepts "-5" for an int. Zero is a valid value,
      // distinct from the option being absent, since both targets are optionals.
      if (!Number(v, n) || n < 0) { *error = std::string(a) + " needs a whole number >= 0, not '" + std::string(v) + "'"; return false; }
      (a == "--steps" ? o.steps : o.screenshotAt) = n;
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      char* end = nullptr;
      // strtof needs terminated text, which a view does not promise, and `end` must point into a
      // string that outlives the check. The negated comparisons there also turn away NaN, which
      // fails every ordering test; infinity fails the upper bound.
      std::string s(v);
      float f = std::strtof(s.c_str(), &end);
      // Headless frames are counted in an int: about 230 days of game time at most.
      if (end != s.c_str() + s.size() || !(f >= 0) || !(f <= kMaxSeconds)) {
        *error = "--seconds needs a number from 0 to " + std::to_string(int(kMaxSeconds)) + ", not '" + s + "'";
        return false;
      }
      o.seconds = f;
    } else {
      *error = "unknown option '" + std::string(a) + "'";
      return false;
    }
  }
  return true;
}

}  // namespace rf
