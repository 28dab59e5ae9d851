#pragma once
// A real window for the benchmarks that measure what a player's frame costs: the same window and
// SDL renderer the game opens (SDL's OpenGL renderer, or the window's software renderer), vsync off,
// so a frame's time is its own work plus the present. Needs a display: run the benchmarks under
// `xvfb-run -s "-screen 0 1920x1080x24"`.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "platform/render/renderer_sdl.h"
#include "platform/render/text.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/store/settings_store.h"

namespace rf::bench {

/// The renderers a window can get: "opengl" (what SDL picks first where it works) and "software".
inline const char* const kWindowRenderers[] = {"opengl", "software"};

/// Registers `name`/<renderer> for every window renderer: `run(state, driver)`, `iterations` times,
/// timed by hand in milliseconds.
template <class Run>
void RegisterPerRenderer(const std::string& name, int iterations, Run run) {
  for (const char* driver : kWindowRenderers)
    benchmark::RegisterBenchmark((name + "/" + driver).c_str(), [run, driver](benchmark::State& s) { run(s, driver); })
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

struct WindowTarget {
  std::unique_ptr<rf::Window> window;
  std::unique_ptr<rf::SdlRenderer> renderer;
  std::unique_ptr<rf::TextRenderer> text;  // the window's, as the game's window runner has one

  /// Opens a `width` x `height` window drawn by SDL renderer `driver`; false with `error` when there
  /// is no display or the renderer is not the one asked for.
  bool Open(int width, int height, const char* driver, std::string* error) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    rf::WindowDef def;
    def.title = "Refugio benchmark";
    def.width = width;
    def.height = height;
    def.resizable = false;
    window = rf::Window::Create(def, error);
    if (!window) return false;
    renderer = rf::SdlRenderer::ForWindow(*window, false, error, [](std::string_view) {});
    if (!renderer) return false;
    text = std::make_unique<rf::TextRenderer>(rf::TextRendererDef{});
    renderer->SetTextRenderer(text.get());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer->Handle(), &info) != 0 || std::string(info.name) != driver) {
      *error = std::string("asked for the ") + driver + " renderer, got " + (info.name ? info.name : "none");
      return false;
    }
    const rf::PointF size = renderer->OutputSize();
    if (int(size.x) != width || int(size.y) != height) {
      *error = "the window is " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) +
               " pixels, not the size asked for (a display too small?)";
      return false;
    }
    return true;
  }

  /// Opens the window as Open does, with the game's log kept off the benchmark's output; without a
  /// window the benchmark is skipped with the reason.
  bool OpenOrSkip(benchmark::State& state, int width, int height, const char* driver) {
    rf::SetLogToStderr(false);
    std::string error;
    if (Open(width, height, driver, &error)) return true;
    state.SkipWithError(("no window: " + error).c_str());
    return false;
  }

  /// What every frame costs at least: the clear and the present of this window, nothing drawn.
  void BareFrame() {
    renderer->BeginFrame({20, 20, 26, 255});
    renderer->EndFrame();
  }
};

/// A fresh engine holding a saved game past the opening, as when the player walks into a scene
/// (nothing loaded yet).
inline std::unique_ptr<rf::Engine> EnginePastOpening() {
  auto engine = std::make_unique<rf::Engine>(rf::GameEngineDef());
  rf::SettingsStore& s = engine->store();
  s.SetInt(rf::keys::kPartidaBorrada, 1);
  s.SetInt(rf::keys::kTutorial, 1);
  s.SetInt(rf::keys::kFase1, 1);
  return engine;
}

}  // namespace rf::bench
