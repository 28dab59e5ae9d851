#pragma once
// Entering a shipped scene as the player does, cold, for the scene benchmarks: a fresh engine (no
// picture read, no chunk drawn, no texture made, no text laid out), the content's files dropped from
// the system's page cache (cold_files.h), a saved game past the opening, then the scene's load and
// its first frame drawn into a given renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "cold_files.h"
#include "core/engine_names.h"
#include "core/game_database.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "platform/content/asset_paths.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf::bench {

/// The shipped scenes (assets/scenes/*.json), by name, sorted: one benchmark each, so a new scene is
/// measured without touching the benchmarks.
inline std::vector<std::string> ShippedScenes() {
  std::vector<std::string> names;
  std::error_code ec;  // no content folder: no scene benchmarks, rather than no benchmark program
  for (std::filesystem::directory_iterator it(rf::DefaultAssetsDir() + "/scenes", ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// Registrations of one benchmark per shipped scene, made from main() (bench_main.cpp) once every
/// static initialiser has run: the content folder is found by the program's name, which the game gives
/// in one of them, and is looked up once for the run.
inline std::vector<std::function<void(const std::string&)>>& PerSceneRegistrations() {
  static std::vector<std::function<void(const std::string&)>> all;
  return all;
}
/// For a file's static initialiser: `add(scene)` is called for every shipped scene from main().
inline bool RegisterForEveryScene(std::function<void(const std::string&)> add) {
  PerSceneRegistrations().push_back(std::move(add));
  return true;
}
/// Called by main() before the benchmarks run.
inline void RegisterSceneBenchmarks() {
  const std::vector<std::string> scenes = ShippedScenes();
  for (const auto& add : PerSceneRegistrations())
    for (const std::string& scene : scenes) add(scene);
}

/// One cold entry's times in milliseconds, and what its first frame did.
struct SceneEntry {
  double loadMs = 0, firstMs = 0, secondMs = 0;
  int picturesRead = 0;       // picture files read by the load and the first frame
  int texturesMade = 0;       // textures the first frame's renderer made (the load's included)
  bool ok = false;
  std::string error;
};

/// Enters `scene` cold and draws its first two frames into `target` (its present included).
inline SceneEntry EnterSceneCold(const std::string& scene, rf::Renderer& target) {
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  SceneEntry r;
  DropCachedFiles(rf::DefaultAssetsDir());
  auto engine = std::make_unique<rf::Engine>(rf::GameEngineDef());
  rf::SettingsStore& s = engine->store();
  s.SetInt(rf::keys::kPartidaBorrada, 1);
  s.SetInt(rf::keys::kTutorial, 1);
  s.SetInt(rf::keys::kFase1, 1);
  // A level is entered with its number stored, as the scene flow does (else it sends the player home).
  if (auto number = rf::SceneNumber(scene)) s.SetInt(rf::keys::kFaseAJugar, *number);
  auto text = std::make_unique<rf::TextRenderer>(rf::TextRendererDef{});
  target.SetTextRenderer(text.get());
  auto* render = engine->GetSystem<rf::RenderSystem>();
  render->SetPicturesOfEveryScene(rf::GameItemPictures());  // as the game does
  render->SetRenderer(&target);
  const int texturesBefore = int(target.Stats().texturesMade);
  const auto t0 = Clock::now();
  r.ok = engine->LoadSceneNow(scene, &r.error);
  const auto t1 = Clock::now();
  if (r.ok) {
    engine->Frame(0.02f);
    const auto t2 = Clock::now();
    r.picturesRead = render->sprites().FilesRead();
    r.texturesMade = int(target.Stats().texturesMade) - texturesBefore;
    engine->Frame(0.02f);
    const auto t3 = Clock::now();
    r.loadMs = ms(t1 - t0);
    r.firstMs = ms(t2 - t1);
    r.secondMs = ms(t3 - t2);
  }
  render->SetRenderer(nullptr);
  engine.reset();
  target.SetTextRenderer(nullptr);
  return r;
}

/// Runs EnterSceneCold once per iteration, timed by hand (load + first frame), with the counters
/// load_ms, frame_ms (the first frame), second_ms (the frame after, for scale), pictures, textures.
inline void RunSceneEntries(benchmark::State& state, const std::string& scene, rf::Renderer& target) {
  double load = 0, first = 0, second = 0, pictures = 0, textures = 0;
  for (auto _ : state) {
    const SceneEntry e = EnterSceneCold(scene, target);
    if (!e.ok) {
      state.SkipWithError((scene + ": " + e.error).c_str());
      return;
    }
    state.SetIterationTime((e.loadMs + e.firstMs) / 1000.0);
    load += e.loadMs;
    first += e.firstMs;
    second += e.secondMs;
    pictures += e.picturesRead;
    textures += e.texturesMade;
  }
  const double n = double(std::max<int64_t>(1, int64_t(state.iterations())));
  state.counters["load_ms"] = load / n;
  state.counters["frame_ms"] = first / n;
  state.counters["second_ms"] = second / n;
  state.counters["pictures"] = pictures / n;
  state.counters["textures"] = textures / n;
}

}  // namespace rf::bench
