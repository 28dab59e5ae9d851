// The window runner: a resizable window, the engine's frames at the display's rate (vsync) with
// fixed steps of 0.02 s inside them, pointers to the UI first and then to the sticks, F11 or
// Alt+Enter for fullscreen. Returns 2 when no window can be opened (the caller runs headless).
#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/app.h"
#include "app/player_controls.h"
#include "app/version.h"
#include "app/web_page.h"
#include "core/game_options.h"
#include "hud/menu_ajustes.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_sdl.h"
#include "platform/input/input_sdl.h"
#include "platform/input/stick_overlay.h"
#include "platform/input/window_events.h"
#include "platform/scene/log.h"
#include "platform/scene/user_dirs.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer_sdl.h"
#include "platform/render/text.h"
#include "platform/ui/pad_focus.h"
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

// One window and what draws and reads it, and the frame that runs between them. On the desktop the
// runner loops over Frame(); in the web page the browser calls it once per display frame, so it
// lives on the heap for as long as the page does.
class WindowSession {
 public:
  explicit WindowSession(App& app) : app_(app), engine_(*app.engine) {}
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;
  ~WindowSession();

  /// Opens the window, the renderer, the text, the input and the sound. False (and a message on the
  /// terminal) when no window can be opened.
  bool Open();
  /// Reads the window's events and runs one frame of the game. False once the game should stop.
  bool Frame();
  /// The display's refresh period in seconds.
  double period() const { return period_; }
  /// How long a frame should last at least, in seconds: the player's frame-rate cap, else the
  /// display's period while vsync is on (where vsync does not block, the rest is slept off), else 0.
  double pace() const { return frameRateCap_ > 0 ? 1.0 / frameRateCap_ : vsync_ ? period_ : 0.0; }
  /// Whether the player's frame-rate cap paces the frames.
  bool capped() const { return frameRateCap_ > 0; }

 private:
  void OpenAudio();
  void OpenText();
  void ApplyOptions(bool atStart);
  void Layout();

  App& app_;
  Engine& engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<SdlInput> input_;
  AudioSystem* audio_ = nullptr;
  bool audioTried_ = false;
  RenderSystem* render_ = nullptr;
  UiSystem* ui_ = nullptr;
  StickOverlay* sticks_ = nullptr;
  std::unique_ptr<PlayerControls> controls_;
  int optionsSeen_ = 0;
  using Clock = std::chrono::steady_clock;
  Clock::time_point started_, last_;
  double period_ = 1.0 / 60.0;
  bool vsync_ = true;
  int frameRateCap_ = 0;
};

bool WindowSession::Open() {
  const AppOptions& o = app_.options;
  std::string err;
  WindowDef wd;
  wd.title = std::string("Refugio ") + GameVersion();
  wd.fullscreen = o.fullscreen;
  wd.width = o.width;
  wd.height = o.height;
  window_ = Window::Create(wd, &err);
  if (!window_) {
    std::fprintf(stderr, "refugio: %s\n", err.c_str());
    return false;
  }
  renderer_ = SdlRenderer::ForWindow(*window_, true, &err, Log);
  if (!renderer_) {
    std::fprintf(stderr, "refugio: cannot draw into the window: %s\n", err.c_str());
    return false;
  }
  OpenText();
  SdlInputDef id;
  id.log = Log;
  id.mappingsFile = UserFolder(UserDir::kConfig) + "/gamecontrollerdb.txt";
  input_ = std::make_unique<SdlInput>(id);

  audio_ = engine_.GetSystem<AudioSystem>();
  // A browser lets a page's sound start only in answer to a gesture, and opening the device is a
  // good part of the page's start: there it opens at the player's first touch, click or key
  // (Frame); the music asked for until then starts at that moment.
#if !defined(__EMSCRIPTEN__)
  OpenAudio();
#endif

  render_ = engine_.GetSystem<RenderSystem>();
  ui_ = engine_.GetSystem<UiSystem>();
  sticks_ = engine_.GetSystem<StickOverlay>();
  controls_ = std::make_unique<PlayerControls>(engine_);
  render_->SetRenderer(renderer_.get());

  optionsSeen_ = OptionsSerial();
  ApplyOptions(true);
  Layout();
  started_ = last_ = Clock::now();
  period_ = DisplayRefreshPeriod(*window_);
  return true;
}

// The text renderer, which finds the fonts as they are now: at the start, and in the web page again
// when a font came after it (the new one draws every text anew, the old one's cache goes with it).
void WindowSession::OpenText() {
  TextRendererDef td;
  td.log = Log;
  auto text = std::make_unique<TextRenderer>(td);
  renderer_->SetTextRenderer(text.get());
  text_ = std::move(text);
}

// The sound device, once: the sounds and the music the game asked for so far go to it.
void WindowSession::OpenAudio() {
  audioTried_ = true;
  std::string err;
  if (auto device = SdlMixerAudio::Open(kAudioChannels, &err)) {
    audio_->SetBackend(std::move(device));
  } else {
    LogLine("Sound: " + err + "; the game plays silently");
  }
}

// The player's options: bindings, fullscreen (unless --fullscreen asked for it), volumes, vsync,
// the frame-rate cap and the rest. The renderer starts with vsync on.
void WindowSession::ApplyOptions(bool atStart) {
  GameOptions opts = LoadOptions(engine_.store());
  BindControls(*input_, opts);
  AplicarOpciones(engine_, opts);
  if (opts.vsync != vsync_ && !renderer_->SetVsync(opts.vsync)) LogLine("Vsync could not be switched: " + WindowSystemError());
  if (atStart || opts.vsync != vsync_ || opts.frameRateCap != frameRateCap_)
    LogLine(std::string("Frames: vsync ") + (opts.vsync ? "on" : "off") + ", " +
            (opts.frameRateCap > 0 ? "at most " + std::to_string(opts.frameRateCap) + " a second" : "no cap"));
  vsync_ = opts.vsync;
  frameRateCap_ = opts.frameRateCap;
  if (!(atStart && app_.options.fullscreen) && opts.fullscreen != window_->Fullscreen() &&
      !window_->SetFullscreen(opts.fullscreen))
    LogLine("Fullscreen refused: " + WindowSystemError());
}

void WindowSession::Layout() {
  PointF size = renderer_->OutputSize();
  LogLine("Window: laid out for " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
  if (size.x > 0 && size.y > 0) engine_.SetViewAspect(size.x / size.y);
  ui_->SetScreenSize(size);
  input_->SetScreenSize(size.x, size.y);
  sticks_->SetLiveSticks(&input_->MoveStick(), &input_->AimStick(), size);
}

bool WindowSession::Frame() {
  const auto frameStart = Clock::now();
  const double cpuStart = app_.frameStats ? ThreadCpuSeconds() : 0.0;
  const AppOptions& o = app_.options;
  SdlInput& input = *input_;
  UiSystem& ui = *ui_;
  RenderSystem& render = *render_;
  input.SetCapturing(engine_.input().capturing);
  input.BeginFrame();
  PumpWindowEvents(input, ui, renderer_->OutputSize(), window_->Size());
  InputFrame in = input.Frame();
  if (in.quit || engine_.quitRequested()) return false;
  if (in.toggleFullscreen) {
    if (!window_->ToggleFullscreen()) {
      LogLine("Fullscreen refused: " + WindowSystemError());
    } else {
      GameOptions opts = LoadOptions(engine_.store());  // F11 is remembered like the option
      opts.fullscreen = window_->Fullscreen();
      SaveOptions(engine_.store(), opts);
    }
    optionsSeen_ = OptionsSerial();
  }
  if (OptionsSerial() != optionsSeen_) {
    optionsSeen_ = OptionsSerial();
    ApplyOptions(false);
  }
  if (in.resized || in.toggleFullscreen || renderer_->OutputSize() != ui.screenSize()) Layout();

  if (auto p = render.PlayerOnScreen(renderer_->OutputSize())) input.SetAimOrigin(*p);
  in = input.Frame();  // the aim from the mouse follows the survivor's new place on screen
  if (!app_.script) {
    engine_.input().move = {in.move.h, in.move.v};
    engine_.input().aim = {in.aim.h, in.aim.v};
    engine_.input().face = {in.face.h, in.face.v};
  }
  engine_.input().keysPressed = in.keys;
  engine_.input().buttonsPressed = in.buttons;
#if defined(__EMSCRIPTEN__)
  // The page's back gesture works as Escape does; a hidden page has lost the player as a window
  // without the focus has.
  const PageEvents page = TakePageEvents();
  if (page.back) in.presses.push_back(kPauseControl);
  if (page.hidden) in.focusLost = true;
  if (page.gesture && !audioTried_) OpenAudio();
  if (page.fonts) OpenText();
#endif
  engine_.input().focusLost = in.focusLost;
  engine_.input().device = in.device;
  if (engine_.input().rumble > 0.0f) {
    input.Rumble(engine_.input().rumble, engine_.input().rumbleSeconds);
    engine_.input().rumble = 0.0f;
  }
  controls_->Work(in);
  // The crosshair where the pointer is, in play (a survivor on screen, the game running).
  const bool aimingScene = render.PlayerOnScreen(renderer_->OutputSize()).has_value();
  const bool crosshair = in.pointerShown && aimingScene && engine_.timeScale > 0.0f;
  render.SetCrosshair(crosshair ? std::optional<PointF>(in.pointer) : std::nullopt);
  window_->ShowCursor(!crosshair);

  auto now = Clock::now();
  float dt = std::clamp(std::chrono::duration<float>(now - last_).count(), 0.0f, kMaxFrameTime);
  last_ = now;
  RunAppFrame(app_, dt);  // draws and presents through the render system
  if (app_.frameStats)
    RecordFrameStats(app_, std::chrono::duration<double>(Clock::now() - frameStart).count(),
                     renderer_->LastPresentSeconds(), ThreadCpuSeconds() - cpuStart);
  engine_.input().focusLost = false;
  if (engine_.quitRequested()) return false;

  double elapsed = std::chrono::duration<double>(Clock::now() - started_).count();
  if (o.steps && app_.frame >= *o.steps) return false;
  if (o.seconds && elapsed >= *o.seconds) return false;
  return true;
}

WindowSession::~WindowSession() {
  if (!render_) return;
  render_->SetRenderer(nullptr);
  if (sticks_) sticks_->SetLiveSticks(nullptr, nullptr, {});
  render_->SetCrosshair(std::nullopt);
  audio_->SetBackend(nullptr);  // the device closes with the window
}

}  // namespace

#if defined(__EMSCRIPTEN__)
int RunWindow(App& app) {
  // The browser calls the frame once per display frame, so the page never blocks; the session and
  // the app outlive this call (the page's main loop keeps them).
  auto* session = new WindowSession(app);
  if (!session->Open()) {
    delete session;
    return 2;
  }
  RunBrowserLoop(app, [session] { session->Frame(); });
}
#else
int RunWindow(App& app) {
  WindowSession session(app);
  if (!session.Open()) return 2;
  using Clock = std::chrono::steady_clock;
  for (;;) {
    const auto start = Clock::now();
    if (!session.Frame()) break;
    // The cap paces the loop when the player set one. Otherwise vsync does; where it does not block
    // (some software renderers), the rest of the display's period is slept off. With neither, frames
    // come as fast as they are drawn.
    double spent = std::chrono::duration<double>(Clock::now() - start).count();
    const double pace = session.pace();
    if (pace > 0 && spent < pace * (session.capped() ? 1.0 : 0.8)) SleepSeconds(pace - spent);
  }
  return 0;
}
#endif

}  // namespace rf
