#include "platform/render/window.h"

#include <SDL.h>

namespace rf {

std::string VideoUnavailableMessage(const std::string& sdlError, const std::string& title) {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    if (!drivers.empty()) drivers += ", ";
    drivers += SDL_GetVideoDriver(i);
  }
  return (title.empty() ? std::string("The game") : title) + " cannot open a window: no usable video driver (SDL says: " + sdlError +
         "; drivers built into SDL: " + (drivers.empty() ? "none" : drivers) +
         "). Run it from a graphical session (X11 or Wayland, with DISPLAY or WAYLAND_DISPLAY set), "
         "or without a window using --headless. For a virtual display install Xvfb "
         "(apt-get install xvfb) and start the game under xvfb-run. SDL's X11 and Wayland support "
         "comes with the Debian package libsdl2-2.0-0 (apt-get install libsdl2-2.0-0).";
}

std::unique_ptr<Window> Window::Create(const WindowDef& def, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = VideoUnavailableMessage(SDL_GetError(), def.title);
    return nullptr;
  }
  // A back buffer at the display's scale, so the game draws sharp on scaled displays; mouse events
  // stay in window coordinates and are scaled to pixels where they are read (PumpWindowEvents).
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   def.width, def.height, flags);
  if (!w) {
    if (error) *error = VideoUnavailableMessage(SDL_GetError(), def.title);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(w, def.width, def.height));
}

Window::~Window() {
  // The window must go before the subsystem it belongs to.
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::SetFullscreen(bool on) {
  if (on == Fullscreen()) return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
  if (on) {
#if !defined(__EMSCRIPTEN__)  // in a browser the page sizes the canvas
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    windowedPlaceKnown_ = true;
    // Without a window manager nobody resizes the window for the fullscreen state, yet SDL reports
    // the display's size from then on: the game would lay out for a size it is not drawn at. Moved
    // over the display first, the window has that size either way.
    SDL_Rect b;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &b) == 0) {
      SDL_SetWindowPosition(window_, b.x, b.y);
      SDL_SetWindowSize(window_, b.w, b.h);
    }
#endif
    return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  }
  if (SDL_SetWindowFullscreen(window_, 0) != 0) return false;
#if !defined(__EMSCRIPTEN__)
  // Back to the windowed size (SDL would keep reporting the display's where no window manager
  // restores it), centred when the window started fullscreen.
  if (windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
  if (windowedPlaceKnown_) {
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
  } else {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
#endif
  return true;
}

bool Window::Fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::ShowCursor(bool on) {
  // SDL_QUERY only reads the state, so SDL is told to change the pointer only when it differs.
  if ((SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE) != on) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

PointF Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace rf
