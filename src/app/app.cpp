/*
 * Takes the game from its parsed options to a running engine, steps it frame by frame and closes
 * it down. StartApp opens the log, the content, the save, the engine and the adverts in that
 * order, and loads the first scene last; a non-zero result is an exit code and may leave App
 * partly built. After it, RunAppFrame is called once per frame, followed by RecordFrameStats when
 * timings are wanted. StopApp then commits the save and writes the requested outputs. App owns
 * everything these functions share, including the frame counter that scripts, recordings and logs
 * refer to.
 */
#include "app/app.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/browser_storage.h"
#include "app/version.h"
#include "core/engine_names.h"
#include "core/game_options.h"
#include "core/sounds.h"
#include "hud/menu_ajustes.h"
#include "i18n/i18n_link.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_sdl.h"
#include "core/game_database.h"
#include "core/saved_game_check.h"
#include "core/settings_keys.h"
#include "platform/content/asset_paths.h"
#include "platform/services/app_services.h"
#include "platform/services/crash_report.h"
#include "platform/services/locale.h"
#include "platform/services/message_box.h"
#include "platform/scene/log.h"
#include "platform/scene/user_dirs.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"

namespace rf {

namespace {

// The engine's own notices, in the player's language.
std::string EngineNoticeText(EngineNotice kind, const std::string& detail) {
  // The Spanish text is the key that i18n looks up. A kind without a case falls through to an
  // empty text.
  switch (kind) {
    case EngineNotice::kSceneLoadFailed:
      return i18n::TrFormat("No se pudo cargar «{0}»: puede que los archivos del juego estén dañados.", detail);
    case EngineNotice::kSaveFailing:
      return i18n::Tr("Tu progreso no se está guardando en este momento.");
  }
  return {};
}

// What the player is told at start when the save cannot take progress.
std::string SaveTroubleText(SaveTrouble trouble, const std::string& path) {
  // The two unusable kinds mean the game runs on a store in memory, so they name the path that
  // failed. With kDiskFull and kBusy the file's store is still in use and waiting, hence the "not
  // yet" wording.
  switch (trouble) {
    case SaveTrouble::kNone:
      return {};
    case SaveTrouble::kUnusable:
      return i18n::TrFormat("Tu progreso no se está guardando: no se puede usar {0}.", path);
    case SaveTrouble::kReadOnly:
      return i18n::Tr("Tu progreso no se guardará: el archivo de la partida es de solo lectura.");
    case SaveTrouble::kDiskFull:
      return i18n::Tr("Tu progreso aún no se está guardando: el disco está lleno.");
    case SaveTrouble::kBusy:
      return i18n::Tr("Tu progreso aún no se está guardando: otro programa está usando el archivo de la partida.");
    case SaveTrouble::kBusyUnusable:
      return i18n::TrFormat("Tu progreso no se está guardando: otro programa está usando {0}.", path);
  }
  return {};
}

// What the player is told at start when the save was damaged: how much of it was kept, whether the
// inventory was among it, and where the damaged file is.
std::string SaveDamageText(const SettingsStore::OpenInfo& info, const SettingsStore& store) {
  if (!info.damaged) return {};
  if (info.salvagedKeys == 0)
    return i18n::TrFormat("La partida guardada estaba dañada y no se pudo recuperar nada. La copia dañada está en {0}.",
                          info.aside);
  const std::string kept = std::to_string(info.salvagedKeys);
  // Looks into the store as salvaged, so the text tells whether the inventory itself came through
  // and not just how many keys did.
  if (store.HasKey(keys::kInventory))
    return i18n::TrFormat(
        "La partida guardada estaba dañada: se recuperaron {0} datos, el inventario incluido. La copia dañada está en {1}.",
        kept, info.aside);
  return i18n::TrFormat(
      "La partida guardada estaba dañada: se recuperaron {0} datos, pero no el inventario. La copia dañada está en {1}.",
      kept, info.aside);
}

// Says why the game cannot start: on the terminal always, and in a dialog when it runs in a window.
void Refuse(const AppOptions& o, const std::string& text) {
  std::fprintf(stderr, "refugio: %s\n", text.c_str());
  LogLine(text);
  if (!o.headless) ShowErrorBox("Refugio cannot start", text);
}

}  // namespace

App::~App() {
  // This body runs before the members are destroyed, so the engine still exists while the network
  // detaches. The service pointer is cleared first, so that nothing can fetch a network that is
  // going away. The pointer is null when StartApp stopped before creating the network.
  if (adverts) {
    SetAdService(nullptr);
    adverts->Detach();
  }
}

int StartApp(App& app) {
  // Results: 0 ready to run, 1 a named file or the scene could not be opened, 2 a bad language or
  // assets option or no content found, 3 the save is in use elsewhere, 4 the content is damaged.
  AppOptions& o = app.options;
  {
    // This run's log and, should it crash, its crash file, in the player's state folder; the last
    // few runs of each are kept.
    constexpr int kRunsKept = 5;
    const std::string stateDir = UserFolder(UserDir::kState);
    // Asked before OpenRunLog, while the log under that name is still the one of the last run.
    app.lastCrash = CrashOfRun(stateDir + "/" + RunLogName());
    std::string logError;
    const std::string runLog = OpenRunLog(stateDir, kRunsKept, &logError);
    // Missing the automatic log is no reason to stop, whereas a log file named in the options must
    // open or the start fails.
    if (runLog.empty()) std::fprintf(stderr, "refugio: %s; the log goes to the terminal only\n", logError.c_str());
    PruneCrashFiles(stateDir, kRunsKept);
    InstallCrashReport(stateDir + "/" + CrashFileName(), runLog, std::string("Refugio ") + GameVersion());
  }
  if (!o.logPath.empty() && !OpenLogFile(o.logPath)) {
    std::fprintf(stderr, "refugio: cannot write the log file %s\n", o.logPath.c_str());
    return 1;
  }
  // Set before the first translated notice is built further down.
  if (o.lang && !SetLanguageOverride(*o.lang)) {
    std::fprintf(stderr, "refugio: --lang %d is not a language of the game (1, 10, 14, 22, 23, 28, 30, 34 or 40)\n",
                 *o.lang);
    return 2;
  }
  if (!o.assetsDir.empty()) {
    if (std::string problem = CheckAssetsDir(o.assetsDir); !problem.empty()) {
      std::fprintf(stderr, "refugio: --assets: %s\n", problem.c_str());
      return 2;
    }
    SetDefaultAssetsDir(o.assetsDir);
  } else if (DefaultAssetsDir().empty()) {
    std::string tried;
    // Called for its list of searched places, which goes into the message; the folder it returns
    // is not needed here.
    FindAssetsNearExecutable(&tried);
    std::fprintf(stderr, "refugio: the game's content is not next to the program (looked in %s); name it with --assets DIR\n",
                 tried.c_str());
    return 2;
  }
  EngineDef def = GameEngineDef();
  // Read after the branches above, which may just have changed the default folder.
  def.assetsDir = DefaultAssetsDir();
  // The game's content is checked before the saved game is touched: a game that cannot fight must not
  // load, let alone save over, the player's progress.
  if (std::string error; !LoadGameDatabase(def.assetsDir, &error)) {
    Refuse(o, "The game's content is damaged and the game cannot start:\n" + error);
    return 4;
  }
#if defined(__EMSCRIPTEN__)
  // In a web page the save belongs to one tab at a time, as it belongs to one copy of the game.
  if (std::string refusal = BrowserSaveRefusal(); !refusal.empty()) {
    Refuse(o, refusal);
    return 3;
  }
#endif
  const std::string path = o.savePath.empty() ? SettingsStore::DefaultPath() : o.savePath;
  std::string message;
  SettingsStore::OpenOptions openOptions;
  // Names the keys worth recovering should the file turn out to be damaged.
  openOptions.salvageKeys = SavedGameKeys();
  SettingsStore::OpenInfo info;
  app.store = SettingsStore::Open(path, &message, openOptions, &info);
  // Tested before the null store below; otherwise a second copy of the game would carry on in
  // memory instead of stopping.
  if (info.inUse) {
    // Two copies of the game on one save would mix their games; the second one stops here.
    Refuse(o, message + ".");
    return 3;
  }
  if (!message.empty()) LogLine(message);
  if (!app.store) {
    LogLine("The game goes on without saving: " + path + " cannot be used.");
    app.store = SettingsStore::InMemory();
    // The trouble is just noted here, because the notice needs an engine to show it.
    app.saveTrouble = info.busy ? SaveTrouble::kBusyUnusable : SaveTrouble::kUnusable;
  } else if (info.readOnly) {
    app.saveTrouble = SaveTrouble::kReadOnly;
  } else if (info.waiting) {
    app.saveTrouble = info.busy ? SaveTrouble::kBusy : SaveTrouble::kDiskFull;
  }
  // Built before CheckSavedGame, whose corrections may change which keys the store holds; the text
  // has to describe what the salvage kept.
  const std::string damage = SaveDamageText(info, *app.store);
  for (const std::string& fix : CheckSavedGame(*app.store, &GameDatabase())) LogLine("saved game: " + fix);
  // A plain pointer: App keeps ownership, and the store has to outlive the engine that uses it.
  def.store = app.store.get();
  def.fallbackScene = kStartScene;
  // A given seed makes the run's random draws repeatable; without one the clock supplies a
  // different start.
  def.seed = o.seed ? *o.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  def.noticeText = EngineNoticeText;
  app.engine = std::make_unique<Engine>(def);
  if (std::string notice = SaveTroubleText(app.saveTrouble, path); !notice.empty()) app.engine->Notify(notice, 10.0f);
  if (!damage.empty()) app.engine->Notify(damage, 15.0f);
#if defined(__EMSCRIPTEN__)
  TellBrowserSaveTrouble(app);
#endif
  if (!app.lastCrash.empty()) {
    // The player may not have seen the terminal: the game says so once, at the next start.
    LogLine("The last run crashed; its report is " + app.lastCrash);
    app.engine->Notify(i18n::TrFormat("La última vez el juego se cerró por un fallo. Lo ocurrido está en {0}", app.lastCrash), 10.0f);
  }
  // Both sides are converted first, since integer division would turn 1280 by 720 into 1 instead
  // of about 1.78.
  app.engine->SetViewAspect(float(app.options.width) / float(app.options.height));
  LocalAdPlan plan;
  if (!o.advertsPath.empty()) {
    std::string planError;
    std::optional<LocalAdPlan> read = LocalAdPlan::Load(o.advertsPath, &planError);
    if (!read) {
      std::fprintf(stderr, "refugio: %s\n", planError.c_str());
      return 1;
    }
    plan = *read;
  }
  // Set after the plan is read, so the run's seed replaces any that the file gave and one option
  // governs both the game and the adverts.
  plan.seed = def.seed;
  app.adverts = std::make_unique<LocalAdNetwork>(plan);
  // The network has to be in place before the first scene loads: VideoTodo asks the service for an
  // advert in its OnStart.
  app.adverts->Attach(*app.engine);
  SetAdService(app.adverts.get());
  if (!o.recordPath.empty()) {
    // Presses and slot drags are heard as they happen; the sticks are read once per frame.
    app.engine->inputHooks().pressed = [&app](const std::string& name) { app.recorder.Press(app.frame, name); };
    app.engine->inputHooks().slotDragged = [&app](int from, int to) { app.recorder.Drag(app.frame, from, to); };
  }
  if (!o.scriptPath.empty()) {
    std::string err;
    app.script = InputScript::Load(o.scriptPath, &err);
    if (!app.script) {
      std::fprintf(stderr, "refugio: %s\n", err.c_str());
      return 1;
    }
  }
  if (auto* audio = app.engine->GetSystem<AudioSystem>()) {
    // Sounds and the scene-to-music choice are ready before the first scene asks for them.
    audio->LoadFolder(DefaultSoundsDir());
    audio->musicForScene = [](const std::string& scene) { return std::string(sounds::MusicForScene(scene)); };
  }
  {
    // The player's options, read back; a bad value is reported and its default used.
    std::vector<std::string> problems;
    // Applied after the audio setup and before the scene loads, so the first scene already starts
    // under the player's settings.
    AplicarOpciones(*app.engine, LoadOptions(*app.store, &problems));
    for (const std::string& p : problems) LogLine(p);
  }
  if (o.autoplay) app.bot = std::make_unique<AutoplayBot>(o.autoplayKeys, o.autoplayPad);
  if (!o.frameStatsPath.empty()) app.frameStats = std::make_unique<FrameStats>();
  std::string scene = o.scene.empty() ? kStartScene : o.scene;
  std::string err;
  // Comes last because the scene's behaviours start using the store, the adverts, the audio and
  // the options at once.
  if (!app.engine->LoadSceneNow(scene, &err)) {
    std::fprintf(stderr, "refugio: cannot load scene '%s': %s\n", scene.c_str(), err.c_str());
    return 1;
  }
  return 0;
}

namespace {
// The --scene-log line of a scene just entered: its name, the frame, and the keys that record
// progress through the scene table.
void LogSceneEntered(App& app) {
  const std::string& scene = app.engine->activeSceneName();
  // Waits until no further load is pending and the name differs from the last one logged, so
  // passing through a scene on the way to another, or reloading the same one, adds no line.
  if (app.options.sceneLogPath.empty() || scene == app.loggedScene || app.engine->sceneLoadPending()) return;
  app.loggedScene = scene;
  nlohmann::json keys = nlohmann::json::object();
  const SettingsStore& store = *app.store;
  for (int n = 1; n <= 10; ++n) keys["Fase" + std::to_string(n)] = store.GetInt("Fase" + std::to_string(n));
  for (const char* k : {"FaseAJugar", "VariableFase", "Tutorial", "Dinero"}) keys[k] = store.GetInt(k);
  nlohmann::json line = {{"frame", app.frame}, {"scene", scene}, {"keys", keys}};
  // Opened in append mode for every line, so earlier runs and earlier scenes stay in the file.
  std::ofstream out(app.options.sceneLogPath, std::ios::app);
  out << line.dump() << "\n";
  if (!out) LogLine("Cannot write the scene log " + app.options.sceneLogPath);
}
}  // namespace

void RunAppFrame(App& app, float dt) {
  // The script and the bot set the input first, then the recorder reads the sticks, then the
  // engine consumes them; a recording thus holds what the frame really used.
  if (app.script) app.script->Apply(*app.engine, app.frame, SlotDragHandler());
  if (app.bot) app.bot->Frame(*app.engine);
  if (!app.options.recordPath.empty())
    app.recorder.Frame(app.frame, app.engine->input().move, app.engine->input().aim, app.engine->input().face);
  app.engine->Frame(dt);
  LogSceneEntered(app);
  // Checked after the engine's frame and before the counter rises, so a picture asked for at step
  // 30 shows the result of frame 30.
  if (!app.options.screenshotPath.empty() && app.options.screenshotAt && *app.options.screenshotAt == app.frame)
    TakeScreenshot(app);
  ++app.frame;
}

void RecordFrameStats(App& app, double seconds, double presentSeconds, double cpuSeconds) {
  if (!app.frameStats) return;
  FrameCounts counts;
  // Without a render system, or with one that has no renderer, the counts concerned keep their
  // defaults and the timings are still recorded.
  if (auto* render = app.engine->GetSystem<RenderSystem>()) {
    counts.chunksRendered = render->baked().stats().chunksRendered;
    counts.marksStamped = render->baked().stats().marksStamped;
    counts.picturesRead = render->sprites().FilesRead();
    if (const Renderer* r = render->renderer()) counts.texturesMade = r->Stats().texturesMade;
  }
  // RunAppFrame has already raised the counter, so the measured frame is one less. Time spent
  // presenting is taken out: 16 ms in all with 10 ms presenting leaves 6 ms, and the clamp stops
  // differing clocks from giving a negative value.
  app.frameStats->Add(app.frame - 1, std::max(0.0, seconds - presentSeconds), presentSeconds, cpuSeconds, counts,
                      app.engine->activeSceneName());
}

void TakeScreenshot(App& app) {
  if (app.screenshotDone || app.options.screenshotPath.empty()) return;
  // Set before the attempt, so a failed picture is not tried again by StopApp; the failure flag
  // reaches the exit code instead.
  app.screenshotDone = true;
  auto* render = app.engine->GetSystem<RenderSystem>();
  std::string err;
  if (!render || !render->SaveScreenshot(app.options.screenshotPath, app.options.width, app.options.height, &err)) {
    LogLine("Screenshot failed: " + err);
    app.screenshotFailed = true;
    return;
  }
  LogLine("Screenshot written to " + app.options.screenshotPath);
}

int StopApp(App& app) {
  // No engine means StartApp gave up early, so there is nothing to save or write.
  if (!app.engine) return 1;
  bool recordFailed = false;
  if (!app.options.screenshotPath.empty() && !app.screenshotDone) {
    if (app.options.screenshotAt)
      LogLine("--at-step " + std::to_string(*app.options.screenshotAt) + " was not reached (" +
              std::to_string(app.frame) + " frames ran); the screenshot shows the last frame");
    TakeScreenshot(app);
  }
  // A failed commit is logged but does not change the exit code, which covers the requested output
  // files.
  if (std::string msg; !app.store->Commit(&msg)) LogLine(msg);
  bool statsFailed = false;
  if (app.frameStats) {
    std::string err;
    if (!app.frameStats->Write(app.options.frameStatsPath, &err)) {
      std::fprintf(stderr, "refugio: %s\n", err.c_str());
      LogLine(err);
      statsFailed = true;
    }
  }
  if (!app.options.recordPath.empty()) {
    std::ofstream out(app.options.recordPath);
    out << app.recorder.Document();
    // Closed before the test because buffered text may reach the disk only now, and a full disk
    // would show no earlier.
    out.close();
    if (!out) {
      std::fprintf(stderr, "refugio: cannot write the input record %s\n", app.options.recordPath.c_str());
      LogLine("Cannot write the input record " + app.options.recordPath);
      recordFailed = true;
    }
  }
  if (app.options.headless)
    LogLine("Headless run ended in scene '" + app.engine->activeSceneName() + "' after " +
            std::to_string(int(app.engine->time())) + " s of game time");
  // A stored text that is not UTF-8 (a damaged or hand-edited save) shows with U+FFFD in place of its
  // bad bytes rather than stopping the dump.
  if (app.options.dumpStore)
    std::printf("%s\n", app.store->Dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  if (app.options.dumpState)
    std::printf("%s\n", app.engine->DumpState().dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  return app.screenshotFailed || recordFailed || statsFailed ? 1 : 0;
}

int RunHeadless(App& app) {
  const AppOptions& o = app.options;
  const float dt = app.engine->fixedStep();
  // An explicit step count wins over seconds, seconds over the script's length, and 3000 frames is
  // the fallback. At a step of 0.02 s, 2 seconds make 100 frames; rounding keeps a float error
  // from losing one. A script whose last frame is 120 needs 121, since frames count from 0.
  int frames;
  if (o.steps) frames = *o.steps;
  else if (o.seconds) frames = int(std::lround(double(*o.seconds) / double(dt)));
  else if (app.script) frames = app.script->lastFrame() + 1;
  else frames = 50 * 60;
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < frames && !app.engine->quitRequested(); ++i) {
    const auto start = Clock::now();
    // The clocks are read around the whole frame. Nothing is presented in a headless run, so that
    // share is passed as zero.
    const double cpu = app.frameStats ? ThreadCpuSeconds() : 0.0;
    RunAppFrame(app, dt);
    if (app.frameStats)
      RecordFrameStats(app, std::chrono::duration<double>(Clock::now() - start).count(), 0.0, ThreadCpuSeconds() - cpu);
  }
  return 0;
}

}  // namespace rf
