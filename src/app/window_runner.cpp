// The window runner: a resizable window, the engine's frames at the display's rate (vsync) with
// fixed steps of 0.02 s inside them, pointers to the UI first and then to the sticks, F11 or
// Alt+Enter for fullscreen. Returns 2 when no window can be opened (the caller runs headless).
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/app.h"
#include "platform/input/input_sdl.h"
#include "platform/input/window_events.h"
#include "platform/scene/log.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer_sdl.h"
#include "platform/render/text.h"
#include "platform/ui/ui_system.h"
#include "platform/render/window.h"

namespace rf {

namespace {

// Longest real time one frame may hand the engine: after a stall the game slows down instead of
// running a burst of catch-up steps.
constexpr float kMaxFrameTime = 0.1f;

void Log(std::string_view line) { LogLine(line); }

}  // namespace

int RunWindow(App& app) {
  const AppOptions& o = app.options;
  Engine& engine = *app.engine;
  std::string err;
  WindowDef wd;
  wd.fullscreen = o.fullscreen;
  wd.width = o.width;
  wd.height = o.height;
  auto window = Window::Create(wd, &err);
  if (!window) {
    std::fprintf(stderr, "refugio: %s\n", err.c_str());
    return 2;
  }
  auto renderer = SdlRenderer::ForWindow(*window, true, &err, Log);
  if (!renderer) {
    std::fprintf(stderr, "refugio: cannot draw into the window: %s\n", err.c_str());
    return 2;
  }
  TextRendererDef td;
  td.log = Log;
  TextRenderer text(td);
  renderer->SetTextRenderer(&text);
  SdlInputDef id;
  id.log = Log;
  SdlInput input(id);

  auto& render = *engine.GetSystem<RenderSystem>();
  auto& ui = *engine.GetSystem<UiSystem>();
  render.SetRenderer(renderer.get());

  auto layout = [&] {
    PointF size = renderer->OutputSize();
    if (size.x > 0 && size.y > 0) engine.SetViewAspect(size.x / size.y);
    ui.SetScreenSize(size);
    input.SetScreenSize(size.x, size.y);
    render.SetLiveSticks(&input.MoveStick(), &input.AimStick(), size);
  };
  layout();

  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto last = started;
  const double period = DisplayRefreshPeriod(*window);
  bool running = true;
  while (running) {
    input.BeginFrame();
    PumpWindowEvents(input, ui, renderer->OutputSize());
    InputFrame in = input.Frame();
    if (in.quit) break;
    if (in.toggleFullscreen && !window->ToggleFullscreen()) LogLine("Fullscreen refused: " + WindowSystemError());
    if (in.resized || in.toggleFullscreen || renderer->OutputSize() != ui.screenSize()) layout();

    if (auto p = render.PlayerOnScreen(renderer->OutputSize())) input.SetAimOrigin(*p);
    in = input.Frame();  // the aim from the mouse follows the survivor's new place on screen
    if (!app.script) {
      engine.input().move = {in.move.h, in.move.v};
      engine.input().aim = {in.aim.h, in.aim.v};
    }
    for (const std::string& control : in.presses) engine.Press(control);

    auto now = Clock::now();
    float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, kMaxFrameTime);
    last = now;
    RunAppFrame(app, dt);  // draws and presents through the render system

    double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    if (o.steps && app.frame >= *o.steps) running = false;
    if (o.seconds && elapsed >= *o.seconds) running = false;
    // Vsync paces the loop; where it does not block (some software renderers), sleep off the rest.
    double spent = std::chrono::duration<double>(Clock::now() - now).count();
    if (spent < period * 0.8) SleepSeconds(period - spent);
  }
  render.SetRenderer(nullptr);
  render.SetLiveSticks(nullptr, nullptr, {});
  return 0;
}

}  // namespace rf
