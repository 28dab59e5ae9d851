#pragma once
// The game window (SDL). Only the app's window runner uses this; game code never does.

#include <memory>
#include <string>

#include "platform/render/draw_types.h"

struct SDL_Window;

namespace rf {

/// How the window opens.
struct WindowDef {
  std::string title = {};           ///< the window's caption: the game's name
  int width = 1280, height = 720;  ///< initial size in window coordinates
  bool fullscreen = false;         ///< desktop-sized borderless fullscreen
  bool resizable = true;
};

/// Owns an SDL window and the SDL video subsystem reference it took.
class Window {
 public:
  /// Opens a window. On failure returns null and sets `error` to a message naming what is
  /// missing and how to get it (see VideoUnavailableMessage).
  static std::unique_ptr<Window> Create(const WindowDef& def, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// The SDL window; owned by this object.
  SDL_Window* Handle() const { return window_; }
  /// Switches between windowed and desktop fullscreen; false if SDL refused. The window is moved
  /// over the whole display before it goes fullscreen and gets its windowed place and size back
  /// after, so the size SDL reports is the window's even where no window manager acts on the
  /// fullscreen request.
  bool SetFullscreen(bool on);
  bool ToggleFullscreen() { return SetFullscreen(!Fullscreen()); }
  bool Fullscreen() const;
  /// Shows or hides the system's mouse pointer over the window (hidden where the game draws a crosshair).
  void ShowCursor(bool on);
  /// Size in window coordinates (the coordinates of mouse events).
  PointF Size() const;

 private:
  explicit Window(SDL_Window* w, int width, int height) : window_(w), windowedW_(width), windowedH_(height) {}
  SDL_Window* window_ = nullptr;
  // The windowed place and size to go back to (the place unknown, centred, until the window left it).
  int windowedX_ = -1, windowedY_ = -1, windowedW_ = 0, windowedH_ = 0;
  bool windowedPlaceKnown_ = false;
};

/// The message shown when no video driver works: what SDL said, the drivers it was built
/// with, and how to run anyway (a graphical session, --headless, or Xvfb).
std::string VideoUnavailableMessage(const std::string& sdlError, const std::string& title);

}  // namespace rf
