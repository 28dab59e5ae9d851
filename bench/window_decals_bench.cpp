// Blood as the player sees it: the first level ("SampleScene": map, interface, survivor, zombies) in a
// real 1280 x 720 window, with and without N marks of the shipped templates "Sangre1" .. "Sangre7" at
// random angles scattered over 60 x 60 units about the survivor, who stands still. Both engines draw through
// the one window renderer, alternately, in whole engine frames (step, behaviours, visibility,
// drawing, present; vsync off).
//   time      the frame with the marks
//   ratio     the frame with the marks over the frame without (target <= 1.05 at 10k, <= 1.1 at 100k)
//   make_ms   the frame that makes the N marks: copies of the templates made, those in view drawn into
//             the chunks and their objects destroyed (target < 20 ms at 10k); make_cpu_ms its
//             processor time, copies_cpu_ms that of the copies alone
//   drain_frames        the frames after it that draw the marks out of view into their chunks, and
//   drain_frame_cpu_ms  the most processor time one of them took
//   merged_chunks       floor chunks drawn with their blood in them
//   bare_ms   a clear-and-present of the same window, for scale
// Named BM_DecalsWindowOverEmpty/N/<renderer>; skipped without a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_system.h"
#include "platform/scene/engine.h"
#include "window_target.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 0.02f;

// The first level as a saved game past the opening enters it (same seed in every engine, so the
// engines run the same frames); the survivor stands where he starts.
std::unique_ptr<rf::Engine> Level(std::string* error) {
  auto engine = rf::bench::EnginePastOpening();
  if (!engine->LoadSceneNow("SampleScene", error)) return nullptr;
  return engine;
}

// Processor time of this thread: on a loaded machine the wall clock of one frame says little.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// N marks scattered over 60 x 60 units about `center`.
void MakeMarks(rf::Engine& engine, int n, rf::Vec2 center) {
  std::vector<const rf::Template*> blood;
  for (int i = 1; i <= 7; ++i)
    if (const rf::Template* t = engine.FindTemplate("Sangre" + std::to_string(i))) blood.push_back(t);
  uint32_t seed = 777;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < n && !blood.empty(); ++i) {
    const rf::Vec2 at{center.x + (next() * 2 - 1) * 30.0f, center.y + (next() * 2 - 1) * 30.0f};
    engine.Instantiate(*blood[static_cast<size_t>(i) % blood.size()], at, next() * 360.0f);
  }
}

void DecalsWindowOverEmpty(benchmark::State& state, int marks, const char* driver) {
  rf::bench::WindowTarget win;
  if (!win.OpenOrSkip(state, 1280, 720, driver)) return;
  std::string err;
  auto without = Level(&err);
  auto with = without ? Level(&err) : nullptr;
  if (!with) {
    state.SkipWithError(("SampleScene: " + err).c_str());
    return;
  }
  auto* renderWithout = without->GetSystem<rf::RenderSystem>();
  auto* renderWith = with->GetSystem<rf::RenderSystem>();
  auto frame = [&](rf::Engine& e, rf::RenderSystem* r) {
    r->SetRenderer(win.renderer.get());
    e.Frame(kDt);
    r->SetRenderer(nullptr);
  };
  for (int i = 0; i < 30; ++i) {  // pictures loaded, chunks drawn, textures made
    frame(*without, renderWithout);
    frame(*with, renderWith);
  }
  const auto m0 = Clock::now();
  const double c0 = ThreadCpuMs();
  MakeMarks(*with, marks, with->CameraView().center);
  const double copiesCpuMs = ThreadCpuMs() - c0;
  frame(*with, renderWith);
  const double makeCpuMs = ThreadCpuMs() - c0;
  const double makeMs = std::chrono::duration<double, std::milli>(Clock::now() - m0).count();
  // The marks out of view are drawn into their chunks over the next frames.
  int drainFrames = 0;
  double drainMaxCpuMs = 0;
  while (renderWith->baked().PendingMarks() > 0 && drainFrames < 100000) {
    const double f0 = ThreadCpuMs();
    frame(*with, renderWith);
    drainMaxCpuMs = std::max(drainMaxCpuMs, ThreadCpuMs() - f0);
    ++drainFrames;
  }
  for (int i = 0; i < 10; ++i) frame(*with, renderWith);  // the marked chunks' textures made again
  Clock::duration tWithout{}, tWith{}, tBare{};
  int64_t frames = 0;
  for (auto _ : state) {
    // Blocks of 20 frames each, alternating: long enough for the caches, close enough in time.
    for (int k = 0; k < 20; ++k) {
      const auto t0 = Clock::now();
      frame(*without, renderWithout);
      const auto t1 = Clock::now();
      tWithout += t1 - t0;
    }
    Clock::duration block{};
    for (int k = 0; k < 20; ++k) {
      const auto t0 = Clock::now();
      frame(*with, renderWith);
      const auto t1 = Clock::now();
      block += t1 - t0;
    }
    tWith += block;
    for (int k = 0; k < 20; ++k) {
      const auto t0 = Clock::now();
      win.BareFrame();
      tBare += Clock::now() - t0;
    }
    frames += 20;
    state.SetIterationTime(std::chrono::duration<double>(block).count() / 20.0);
  }
  auto ms = [frames](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / double(frames); };
  state.counters["ratio"] = ms(tWith) / ms(tWithout);
  state.counters["make_ms"] = makeMs;
  state.counters["make_cpu_ms"] = makeCpuMs;
  state.counters["copies_cpu_ms"] = copiesCpuMs;
  state.counters["drain_frames"] = drainFrames;
  state.counters["drain_frame_cpu_ms"] = drainMaxCpuMs;
  state.counters["without_ms"] = ms(tWithout);
  state.counters["bare_ms"] = ms(tBare);
  state.counters["merged_chunks"] = double(renderWith->baked().stats().chunksMerged);
  state.counters["mark_chunks"] = double(renderWith->baked().stats().chunksDrawn - renderWithout->baked().stats().chunksDrawn);
}

[[maybe_unused]] const bool kRegistered = [] {
  for (int marks : {10000, 100000})
    rf::bench::RegisterPerRenderer("BM_DecalsWindowOverEmpty/" + std::to_string(marks), 10,
                                   [marks](benchmark::State& s, const char* driver) { DecalsWindowOverEmpty(s, marks, driver); });
  return true;
}();

}  // namespace
