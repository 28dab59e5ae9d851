#include "app/app.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "platform/content/asset_paths.h"
#include "platform/services/app_services.h"
#include "platform/services/locale.h"
#include "platform/scene/log.h"
#include "platform/render/render_system.h"

namespace rf {

App::~App() {
  if (adverts) {
    SetAdService(nullptr);
    adverts->Detach();
  }
}

int StartApp(App& app) {
  AppOptions& o = app.options;
  if (!o.logPath.empty() && !OpenLogFile(o.logPath)) {
    std::fprintf(stderr, "refugio: cannot write the log file %s\n", o.logPath.c_str());
    return 1;
  }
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
    FindAssetsNearExecutable(&tried);
    std::fprintf(stderr, "refugio: the game's content is not next to the program (looked in %s); name it with --assets DIR\n",
                 tried.c_str());
    return 2;
  }
  std::string path = o.savePath.empty() ? SettingsStore::DefaultPath() : o.savePath;
  std::string message;
  app.store = SettingsStore::Open(path, &message);
  if (!message.empty()) LogLine(message);
  if (!app.store) {
    LogLine("The game goes on without saving: " + path + " cannot be used.");
    app.store = SettingsStore::InMemory();
  }
  EngineDef def;
  def.store = app.store.get();
  def.seed = o.seed ? *o.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  app.engine = std::make_unique<Engine>(def);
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
  plan.seed = def.seed;
  app.adverts = std::make_unique<LocalAdNetwork>(plan);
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
  if (o.autoplay) app.bot = std::make_unique<AutoplayBot>();
  std::string scene = o.scene.empty() ? kStartScene : o.scene;
  std::string err;
  if (!app.engine->LoadSceneNow(scene, &err)) {
    std::fprintf(stderr, "refugio: cannot load scene '%s': %s\n", scene.c_str(), err.c_str());
    return 1;
  }
  return 0;
}

void RunAppFrame(App& app, float dt) {
  if (app.script) app.script->Apply(*app.engine, app.frame, SlotDragHandler());
  if (app.bot) app.bot->Frame(*app.engine);
  if (!app.options.recordPath.empty())
    app.recorder.Frame(app.frame, app.engine->input().move, app.engine->input().aim);
  app.engine->Frame(dt);
  if (!app.options.screenshotPath.empty() && app.options.screenshotAt && *app.options.screenshotAt == app.frame)
    TakeScreenshot(app);
  ++app.frame;
}

void TakeScreenshot(App& app) {
  if (app.screenshotDone || app.options.screenshotPath.empty()) return;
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
  if (!app.engine) return 1;
  if (!app.options.screenshotPath.empty() && !app.screenshotDone) {
    if (app.options.screenshotAt)
      LogLine("--at-step " + std::to_string(*app.options.screenshotAt) + " was not reached (" +
              std::to_string(app.frame) + " frames ran); the screenshot shows the last frame");
    TakeScreenshot(app);
  }
  if (std::string msg; !app.store->Commit(&msg)) LogLine(msg);
  if (!app.options.recordPath.empty()) {
    std::ofstream out(app.options.recordPath);
    out << app.recorder.Document();
    if (!out) LogLine("Cannot write the input record " + app.options.recordPath);
  }
  if (app.options.headless)
    LogLine("Headless run ended in scene '" + app.engine->activeSceneName() + "' after " +
            std::to_string(int(app.engine->time())) + " s of game time");
  if (app.options.dumpStore) std::printf("%s\n", app.store->Dump().dump(2).c_str());
  if (app.options.dumpState)
    std::printf("%s\n", app.engine->DumpState().dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  return app.screenshotFailed ? 1 : 0;
}

int RunHeadless(App& app) {
  const AppOptions& o = app.options;
  const float dt = app.engine->fixedStep();
  int frames;
  if (o.steps) frames = *o.steps;
  else if (o.seconds) frames = int(*o.seconds / dt + 0.5f);
  else if (app.script) frames = app.script->lastFrame() + 1;
  else frames = 50 * 60;
  for (int i = 0; i < frames; ++i) RunAppFrame(app, dt);
  return 0;
}

}  // namespace rf
