#include "platform/input/window_events.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "platform/input/input_sdl.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"

namespace rf {
namespace {

constexpr int64_t kMousePointer = -1;

// Offers a pointer event to the UI. True when the UI took it (the sticks must not see it).
bool RouteToUi(UiSystem& ui, const SDL_Event& e, PointF screen) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also make mouse events out of touches; the UI gets the finger events themselves,
      // so these would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      return ui.PointerDown(kMousePointer, {float(e.button.x), float(e.button.y)});
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      return ui.PointerMove(kMousePointer, {float(e.motion.x), float(e.motion.y)});
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      return ui.PointerUp(kMousePointer, {float(e.button.x), float(e.button.y)});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: 0.5 on a width of 1280 becomes 640.
      PointF p{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
      auto id = int64_t(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) return ui.PointerDown(id, p);
      if (e.type == SDL_FINGERMOTION) return ui.PointerMove(id, p);
      return ui.PointerUp(id, p);
    }
    case SDL_WINDOWEVENT:
      // The release may never arrive once focus is gone. The event still returns false, so the
      // input sees it too.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ui.CancelPointers();
      return false;
    default:
      return false;
  }
}

// The display's refresh period, for pacing frames when vsync does not block.
double RefreshPeriodOf(SDL_Window* w) {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(w);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60.0;
}

// Mouse events come in window coordinates; on a hi-DPI display the picture has more pixels than
// that, and everything downstream works in the picture's pixels.
void ToPixels(SDL_Event& e, PointF scale) {
  auto px = [](Sint32 v, float s) { return Sint32(std::lround(float(v) * s)); };
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    e.button.x = px(e.button.x, scale.x);
    e.button.y = px(e.button.y, scale.y);
  } else if (e.type == SDL_MOUSEMOTION) {
    e.motion.x = px(e.motion.x, scale.x);
    e.motion.y = px(e.motion.y, scale.y);
    e.motion.xrel = px(e.motion.xrel, scale.x);
    e.motion.yrel = px(e.motion.yrel, scale.y);
  }
}

}  // namespace

void PumpWindowEvents(SdlInput& input, UiSystem& ui, PointF screen, PointF windowSize) {
  const PointF scale{windowSize.x > 0 ? screen.x / windowSize.x : 1.0f, windowSize.y > 0 ? screen.y / windowSize.y : 1.0f};
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (scale.x != 1.0f || scale.y != 1.0f) ToPixels(e, scale);
    input.Observe(e);
    if (RouteToUi(ui, e, screen)) continue;
    input.Handle(e);
  }
}

double DisplayRefreshPeriod(const Window& window) { return RefreshPeriodOf(window.Handle()); }

void SleepSeconds(double seconds) {
  // Cut to whole milliseconds: 0.0167 waits 16.
  if (seconds > 0) SDL_Delay(Uint32(seconds * 1000.0));
}

std::string WindowSystemError() { return SDL_GetError(); }

}  // namespace rf
