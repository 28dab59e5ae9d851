// Entering a scene as the player does, cold: a fresh engine (no picture read yet, no chunk drawn, no
// texture made) loads the scene and runs its first frame into a real 1280 x 720 window (vsync off), the
// frame in which every picture the scene shows is read, its floor's chunks are drawn and its textures
// are made. The window stays open between repetitions, as the game's does between scenes.
//   time        load + first frame (target <= 100 ms)
//   load_ms     the load alone
//   frame_ms    the first frame alone
//   second_ms   the frame after it, for scale
// Named BM_SceneFirstFrame/<scene>/<renderer>; skipped without a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/engine_names.h"
#include "platform/content/asset_paths.h"
#include "platform/render/render_system.h"
#include "platform/scene/engine.h"
#include "window_target.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void SceneFirstFrame(benchmark::State& state, const std::string& scene, const char* driver) {
  rf::bench::WindowTarget win;
  if (!win.OpenOrSkip(state, 1280, 720, driver)) return;
  std::string err;
  double load = 0, first = 0, second = 0;
  for (auto _ : state) {
    auto engine = rf::bench::EnginePastOpening();
    auto* render = engine->GetSystem<rf::RenderSystem>();
    render->SetRenderer(win.renderer.get());
    const auto t0 = Clock::now();
    if (!engine->LoadSceneNow(scene, &err)) {
      state.SkipWithError((scene + ": " + err).c_str());
      render->SetRenderer(nullptr);
      return;
    }
    const auto t1 = Clock::now();
    engine->Frame(0.02f);
    const auto t2 = Clock::now();
    engine->Frame(0.02f);
    const auto t3 = Clock::now();
    render->SetRenderer(nullptr);
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    load += Ms(t1 - t0);
    first += Ms(t2 - t1);
    second += Ms(t3 - t2);
  }
  const double n = double(std::max<int64_t>(1, int64_t(state.iterations())));
  state.counters["load_ms"] = load / n;
  state.counters["frame_ms"] = first / n;
  state.counters["second_ms"] = second / n;
}

[[maybe_unused]] const bool kRegistered = [] {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(rf::DefaultAssetsDir() + "/scenes"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  for (const std::string& n : names)
    rf::bench::RegisterPerRenderer("BM_SceneFirstFrame/" + n, 5,
                                   [n](benchmark::State& s, const char* driver) { SceneFirstFrame(s, n, driver); });
  return true;
}();

}  // namespace
