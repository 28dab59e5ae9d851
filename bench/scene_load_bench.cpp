// Scene loads: every shipped scene (its map, templates and interface) built into a fresh engine, as
// when the player first enters it. The baseline is the same engine loading a scene with one empty
// object, so the ratio shows what the scene's own content costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/asset_paths.h"
#include "core/engine_names.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"

namespace {

namespace fs = std::filesystem;

void LoadInFreshEngine(benchmark::State& state, const std::string& scene) {
  rf::SetLogToStderr(false);
  size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<rf::Engine>(rf::GameEngineDef());
    state.ResumeTiming();
    std::string err;
    bool ok = scene.empty() ? engine->LoadSceneJson({{"objects", {{{"name", "Vacio"}}}}}, "Vacio", &err)
                            : engine->LoadSceneNow(scene, &err);
    if (!ok) {
      state.SkipWithError(err.c_str());
      break;
    }
    state.PauseTiming();
    objects = engine->AllObjects().size();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = double(objects);
  rf::SetLogToStderr(true);
}

void BM_SceneLoad_Baseline_EmptyScene(benchmark::State& state) { LoadInFreshEngine(state, ""); }
BENCHMARK(BM_SceneLoad_Baseline_EmptyScene)->Unit(benchmark::kMillisecond);

// One benchmark per scene file, so a new scene is measured without touching this file.
const int kRegistered = [] {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(rf::DefaultAssetsDir() + "/scenes"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  for (const std::string& n : names)
    benchmark::RegisterBenchmark(("BM_SceneLoad/" + n).c_str(),
                                 [n](benchmark::State& s) { LoadInFreshEngine(s, n); })
        ->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace
