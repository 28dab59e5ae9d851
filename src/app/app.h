#pragma once
// Start-up shared by the window and the headless runners: the store, the log, the engine, the first scene.
#include <memory>

#include "app/options.h"
#include "platform/scene/engine.h"
#include "platform/services/local_ad_network.h"
#include "platform/input/input_script.h"
#include "platform/store/settings_store.h"
#include "app/autoplay/autoplay_bot.h"
#include "app/frame_stats.h"

namespace rf {

/// The name of the start menu scene.
inline constexpr const char* kStartScene = "MenuInicio";

/// Why the save cannot take progress, found when it is opened.
enum class SaveTrouble { kNone, kUnusable, kReadOnly, kDiskFull, kBusy, kBusyUnusable };

struct App {
  App() = default;
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();
  AppOptions options;
  std::unique_ptr<SettingsStore> store;
  /// The local advert network (the advertising service of this run); it outlives the engine.
  std::unique_ptr<LocalAdNetwork> adverts;
  std::unique_ptr<Engine> engine;
  std::optional<InputScript> script;
  InputRecorder recorder;
  std::unique_ptr<AutoplayBot> bot;  ///< with --autoplay
  int frame = 0;
  bool screenshotDone = false;  ///< the --screenshot file was written (or failed)
  bool screenshotFailed = false;
  std::string loggedScene;  ///< the last scene written to the --scene-log
  SaveTrouble saveTrouble = SaveTrouble::kNone;  ///< told the player once in the game
  std::string lastCrash;  ///< the crash file of the run before, when it crashed (told the player once)
  std::unique_ptr<FrameStats> frameStats;  ///< with --frame-stats
};

/// Opens the store, the log and the engine and loads the first scene. Returns an exit code (0 = go on).
int StartApp(App& app);
/// Applies the frame's script events (if any), then runs one engine frame; writes the --screenshot
/// once the frame given by --at-step has run.
void RunAppFrame(App& app, float dt);
/// With --frame-stats: remembers the frame just run, `seconds` long from its start to its end (its
/// present of `presentSeconds` included, the pacing sleep not), in which the game's thread got
/// `cpuSeconds` of processor time.
void RecordFrameStats(App& app, double seconds, double presentSeconds, double cpuSeconds);
/// Writes the --screenshot file now (software surface, no display needed), once per run.
void TakeScreenshot(App& app);
/// Writes a --screenshot still owed (of the last frame), the record, the dumps, and commits the
/// store. Returns the exit code.
int StopApp(App& app);
/// The headless runner.
int RunHeadless(App& app);
/// The window runner (returns 2 when no window can be opened).
int RunWindow(App& app);

}  // namespace rf
