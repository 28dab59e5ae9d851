// What a player's frame costs in a real window against what any frame costs at least: a shipped
// scene played in a window of W x H pixels (vsync off), in whole engine frames (step, behaviours,
// visibility, drawing, present), against a bare clear-and-present of the same window, in alternating
// blocks of 20 frames in the same run.
//   time        the scene's frame
//   ratio       the scene's frame over the bare frame (target <= 2)
//   draw_ratio  the scene's frame drawn and presented again without a step, over the bare frame: what
//               the drawing alone costs
//   floor_ratio, floor_cpu_ratio  one opaque picture the size of the window copied and presented, over
//               the bare frame: the least any frame that shows the floor can cost
//   cpu_ratio, draw_cpu_ratio  the same in processor time of the whole process (GL's threads too):
//               steadier than the wall clock on a busy machine
//   frame_ms, draw_ms, bare_ms   the three, per frame
//   sprites, texts, chunks, layers  what one frame draws: pictures and texts, the floor's chunks and
//               the layers they belong to
// The first level ("SampleScene") and the estate ("Urbanizacion_4") are entered as a saved game past
// the opening; the survivor stands where he starts. Named BM_WindowFrameOverBare/<scene>/<W>x<H>/<renderer>;
// skipped without a display (run under xvfb-run with a screen of at least 1920 x 1080).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "platform/render/render_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/store/settings_store.h"
#include "window_target.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 0.02f;
constexpr int kBlock = 20;

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void WindowFrameOverBare(benchmark::State& state, const std::string& scene, int width, int height,
                         const char* driver) {
  rf::SetLogToStderr(false);
  std::string err;
  rf::bench::WindowTarget win;
  if (!win.Open(width, height, driver, &err)) {
    state.SkipWithError(("no window: " + err).c_str());
    return;
  }
  auto engine = std::make_unique<rf::Engine>(rf::GameEngineDef());
  rf::SettingsStore& s = engine->store();
  s.SetInt(rf::keys::kPartidaBorrada, 1);
  s.SetInt(rf::keys::kTutorial, 1);
  s.SetInt(rf::keys::kFase1, 1);
  if (!engine->LoadSceneNow(scene, &err)) {
    state.SkipWithError((scene + ": " + err).c_str());
    return;
  }
  auto* render = engine->GetSystem<rf::RenderSystem>();
  render->SetRenderer(win.renderer.get());
  for (int i = 0; i < 60; ++i) engine->Frame(kDt);  // pictures read, chunks drawn, textures made
  // The least a frame that shows the floor can cost: one opaque picture as large as the window, made as
  // the floor's chunks are (drawn into) and copied pixel for pixel.
  SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(full, nullptr, 0xFF406030u);
  const rf::Sprite floor = rf::Sprite::FromSurface(full);
  const_cast<rf::SpriteImage&>(*floor.Image()).PixelsChanged(true);
  auto floorFrame = [&] {
    win.renderer->BeginFrame({20, 20, 26, 255});
    win.renderer->DrawSprite(floor, {0, 0, float(width), float(height)});
    win.renderer->EndFrame();
  };
  Clock::duration tFrame{}, tDraw{}, tBare{}, tFloor{};
  double cpuFrame = 0, cpuDraw = 0, cpuBare = 0, cpuFloor = 0;
  int64_t frames = 0;
  // Times a block of frames on the wall clock and in processor time (of every thread, so GL's own).
  auto block = [](Clock::duration& wall, double& cpu, auto&& frame) {
    const double c0 = ProcessCpuMs();
    const auto t0 = Clock::now();
    for (int k = 0; k < kBlock; ++k) frame();
    const auto d = Clock::now() - t0;
    wall += d;
    cpu += ProcessCpuMs() - c0;
    SDL_PumpEvents();  // as the game does every frame; the window stays shown
    return d;
  };
  for (auto _ : state) {
    const auto d = block(tFrame, cpuFrame, [&] { engine->Frame(kDt); });
    block(tDraw, cpuDraw, [&] {
      render->Draw(*win.renderer);
      win.renderer->EndFrame();
    });
    block(tBare, cpuBare, [&] { win.BareFrame(); });
    block(tFloor, cpuFloor, floorFrame);
    frames += kBlock;
    state.SetIterationTime(std::chrono::duration<double>(d).count() / kBlock);
  }
  if (SDL_GetWindowFlags(win.window->Handle()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
    state.SkipWithError("the window was hidden: SDL skipped the drawing");
    render->SetRenderer(nullptr);
    return;
  }
  auto ms = [frames](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / double(std::max<int64_t>(1, frames));
  };
  state.counters["ratio"] = ms(tFrame) / ms(tBare);
  state.counters["draw_ratio"] = ms(tDraw) / ms(tBare);
  state.counters["floor_ratio"] = ms(tFloor) / ms(tBare);
  state.counters["floor_cpu_ratio"] = cpuFloor / cpuBare;
  state.counters["cpu_ratio"] = cpuFrame / cpuBare;
  state.counters["draw_cpu_ratio"] = cpuDraw / cpuBare;
  state.counters["frame_ms"] = ms(tFrame);
  state.counters["draw_ms"] = ms(tDraw);
  state.counters["bare_ms"] = ms(tBare);
  state.counters["frame_cpu_ms"] = cpuFrame / double(std::max<int64_t>(1, frames));
  state.counters["bare_cpu_ms"] = cpuBare / double(std::max<int64_t>(1, frames));
  // What one frame draws, for scale.
  win.renderer->ResetStats();
  render->Draw(*win.renderer);
  win.renderer->EndFrame();
  const rf::RenderStats& drawn = win.renderer->Stats();
  state.counters["sprites"] = drawn.sprites + drawn.fills - drawn.spritesCulled - drawn.spritesEmpty;
  state.counters["texts"] = drawn.texts;
  state.counters["chunks"] = render->baked().stats().chunksDrawn;
  state.counters["layers"] = double(render->baked().stats().layers);
  render->SetRenderer(nullptr);
}

[[maybe_unused]] const bool kRegistered = [] {
  struct Size {
    int w, h;
  };
  for (const char* scene : {"SampleScene", "Urbanizacion_4"})
    for (Size size : {Size{1280, 720}, Size{1920, 1080}}) {
      const std::string name = std::string("BM_WindowFrameOverBare/") + scene + "/" + std::to_string(size.w) + "x" +
                               std::to_string(size.h);
      rf::bench::RegisterPerRenderer(name, 10, [scene = std::string(scene), size](benchmark::State& s, const char* driver) {
        WindowFrameOverBare(s, scene, size.w, size.h, driver);
      });
    }
  return true;
}();

}  // namespace
