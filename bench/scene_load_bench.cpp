// Scene loads without a display: every shipped scene entered cold (scene_entry.h: a fresh engine, the
// content's files out of the page cache) and its first frame drawn into an off-screen 1280 x 720
// software target, so the pictures are read and drawn as in a window. The baseline is the same engine
// loading a scene with one empty object. Counters as BM_SceneFirstFrame's (window_first_frame_bench.cpp).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/engine_names.h"
#include "platform/render/renderer_sdl.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "scene_entry.h"

namespace {

void BM_SceneLoad_Baseline_EmptyScene(benchmark::State& state) {
  rf::SetLogToStderr(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<rf::Engine>(rf::GameEngineDef());
    state.ResumeTiming();
    std::string err;
    if (!engine->LoadSceneJson({{"objects", {{{"name", "Vacio"}}}}}, "Vacio", &err)) {
      state.SkipWithError(err.c_str());
      break;
    }
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  rf::SetLogToStderr(true);
}
BENCHMARK(BM_SceneLoad_Baseline_EmptyScene)->Unit(benchmark::kMillisecond);

void SceneLoad(benchmark::State& state, const std::string& scene) {
  rf::SetLogToStderr(false);
  std::string err;
  auto target = rf::SdlRenderer::Software(1280, 720, &err);
  if (!target) {
    state.SkipWithError(("no software target: " + err).c_str());
    return;
  }
  rf::bench::RunSceneEntries(state, scene, *target);
  rf::SetLogToStderr(true);
}

[[maybe_unused]] const bool kRegistered = rf::bench::RegisterForEveryScene([](const std::string& n) {
  benchmark::RegisterBenchmark(("BM_SceneLoad/" + n).c_str(), [n](benchmark::State& s) { SceneLoad(s, n); })
      ->Iterations(5)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
});

}  // namespace
