#pragma once
// The command line of the game, parsed into the options of one run.
#include <optional>
#include <string>

namespace rf {

struct AppOptions {
  bool headless = false;
  std::string scene;        ///< start scene; empty = the start menu
  std::optional<uint64_t> seed;
  std::string savePath;     ///< empty = the default store under the user's data folder
  std::string assetsDir;    ///< empty = the content folder found near the executable
  std::string scriptPath;
  std::string recordPath;
  std::optional<int> steps;
  std::optional<float> seconds;
  bool dumpStore = false;
  bool dumpState = false;
  std::string logPath;
  std::string sceneLogPath;  ///< one JSON line per scene entered, with the progress keys
  std::string frameStatsPath;  ///< what each frame cost, written at exit (app/frame_stats.h)
  int width = 1280, height = 720;  ///< the window's first size and the screenshot's size (--size)
  std::string advertsPath;  ///< plan of the local advert network; empty = its defaults
  std::string screenshotPath;
  std::optional<int> screenshotAt;
  std::optional<int> lang;
  bool autoplay = false;
  bool autoplayKeys = false;  ///< --autoplay-keys: the bot works interactions by the interact key
  bool autoplayPad = false;   ///< --autoplay-pad: the bot plays with a gamepad alone
  bool fullscreen = false;
  bool help = false;
  bool version = false;
};

/// Parses argv (GNU style: --opt VALUE, --opt=VALUE, -h; the options of app/option_table.h). On a
/// mistake returns false with a one-line message naming the option.
bool ParseOptions(int argc, char** argv, AppOptions& out, std::string* error);

}  // namespace rf
