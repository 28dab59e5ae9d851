// The window runner: a resizable window, the engine's frames at the display's rate (vsync) with
// fixed steps of 0.02 s inside them, pointers to the UI first and then to the sticks, F11 or
// Alt+Enter for fullscreen. Returns 2 when no window can be opened (the caller runs headless).
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/app.h"
#include "core/game_options.h"
#include "hud/menu_ajustes.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_sdl.h"
#include "platform/input/input_sdl.h"
#include "platform/input/stick_overlay.h"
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
// Mixing channels of the sound device.
constexpr int kAudioChannels = 16;

void Log(std::string_view line) { LogLine(line); }

// Binds the keys and buttons of the options to the controls they press; Escape and Start always pause.
void BindControls(SdlInput& input, const GameOptions& o) {
  input.ClearBindings();
  input.BindKey("Escape", kPauseControl);
  input.BindButton("start", kPauseControl);
  for (const auto& [key, control] : ControlsOf(o.keys))
    if (!input.BindKey(key, control)) LogLine("Options: '" + std::string(option_keys::kTeclas) + "': unknown key '" + key + "'");
  for (const auto& [button, control] : ControlsOf(o.buttons))
    if (!input.BindButton(button, control))
      LogLine("Options: '" + std::string(option_keys::kBotones) + "': unknown gamepad button '" + button + "'");
}

}  // namespace

int RunWindow(App& app) {
  const AppOptions& o = app.options;
  Engine& engine = *app.engine;
  std::string err;
  WindowDef wd;
  wd.title = "Refugio";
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

  auto& audio = *engine.GetSystem<AudioSystem>();
  if (auto device = SdlMixerAudio::Open(kAudioChannels, &err)) {
    audio.SetBackend(std::move(device));
  } else {
    LogLine("Sound: " + err + "; the game plays silently");
  }

  auto& render = *engine.GetSystem<RenderSystem>();
  auto& ui = *engine.GetSystem<UiSystem>();
  auto& sticks = *engine.GetSystem<StickOverlay>();
  render.SetRenderer(renderer.get());

  // The player's options: bindings, fullscreen (unless --fullscreen asked for it), volumes and the rest.
  int optionsSeen = OptionsSerial();
  auto applyOptions = [&](bool atStart) {
    GameOptions opts = LoadOptions(engine.store());
    BindControls(input, opts);
    AplicarOpciones(engine, opts);
    if (!(atStart && o.fullscreen) && opts.fullscreen != window->Fullscreen() && !window->SetFullscreen(opts.fullscreen))
      LogLine("Fullscreen refused: " + WindowSystemError());
  };
  applyOptions(true);

  auto layout = [&] {
    PointF size = renderer->OutputSize();
    if (size.x > 0 && size.y > 0) engine.SetViewAspect(size.x / size.y);
    ui.SetScreenSize(size);
    input.SetScreenSize(size.x, size.y);
    sticks.SetLiveSticks(&input.MoveStick(), &input.AimStick(), size);
  };
  layout();

  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto last = started;
  const double period = DisplayRefreshPeriod(*window);
  bool running = true;
  while (running) {
    input.SetCapturing(engine.input().capturing);
    input.BeginFrame();
    PumpWindowEvents(input, ui, renderer->OutputSize());
    InputFrame in = input.Frame();
    if (in.quit || engine.quitRequested()) break;
    if (in.toggleFullscreen) {
      if (!window->ToggleFullscreen()) {
        LogLine("Fullscreen refused: " + WindowSystemError());
      } else {
        GameOptions opts = LoadOptions(engine.store());  // F11 is remembered like the option
        opts.fullscreen = window->Fullscreen();
        SaveOptions(engine.store(), opts);
      }
      optionsSeen = OptionsSerial();
    }
    if (OptionsSerial() != optionsSeen) {
      optionsSeen = OptionsSerial();
      applyOptions(false);
    }
    if (in.resized || in.toggleFullscreen || renderer->OutputSize() != ui.screenSize()) layout();

    if (auto p = render.PlayerOnScreen(renderer->OutputSize())) input.SetAimOrigin(*p);
    in = input.Frame();  // the aim from the mouse follows the survivor's new place on screen
    if (!app.script) {
      engine.input().move = {in.move.h, in.move.v};
      engine.input().aim = {in.aim.h, in.aim.v};
      engine.input().face = {in.face.h, in.face.v};
    }
    engine.input().keysPressed = in.keys;
    engine.input().buttonsPressed = in.buttons;
    engine.input().focusLost = in.focusLost;
    if (engine.input().rumble > 0.0f) {
      input.Rumble(engine.input().rumble, engine.input().rumbleSeconds);
      engine.input().rumble = 0.0f;
    }
    // A key works an on-screen button only where a click would reach it (no panel over it); the
    // pause control always answers, to close its own menu.
    // Which of them answer is settled before any is pressed: a key that opens a screen must not also
    // press that screen's close control in the same frame.
    std::vector<std::string> reachable;
    for (const std::string& control : in.presses) {
      GameObject* target = engine.FindPressable(control);
      if (target && (control == kPauseControl || ui.ReachableByPointer(*target))) reachable.push_back(control);
    }
    for (const std::string& control : reachable) engine.Press(control);
    // The crosshair where the pointer is, in play (a survivor on screen, the game running).
    const bool aimingScene = render.PlayerOnScreen(renderer->OutputSize()).has_value();
    const bool crosshair = in.pointerShown && aimingScene && engine.timeScale > 0.0f;
    render.SetCrosshair(crosshair ? std::optional<PointF>(in.pointer) : std::nullopt);
    window->ShowCursor(!crosshair);

    auto now = Clock::now();
    float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, kMaxFrameTime);
    last = now;
    RunAppFrame(app, dt);  // draws and presents through the render system
    engine.input().focusLost = false;
    if (engine.quitRequested()) running = false;

    double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    if (o.steps && app.frame >= *o.steps) running = false;
    if (o.seconds && elapsed >= *o.seconds) running = false;
    // Vsync paces the loop; where it does not block (some software renderers), sleep off the rest.
    double spent = std::chrono::duration<double>(Clock::now() - now).count();
    if (spent < period * 0.8) SleepSeconds(period - spent);
  }
  render.SetRenderer(nullptr);
  sticks.SetLiveSticks(nullptr, nullptr, {});
  render.SetCrosshair(std::nullopt);
  audio.SetBackend(nullptr);  // the device closes with the window
  return 0;
}

}  // namespace rf
