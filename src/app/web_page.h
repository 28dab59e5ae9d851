#pragma once
// The game as a web page: the browser's main loop drives the frames, and a small hook lets the
// browser test read the game's state (the scene and state hash of --dump-state) and the frame's cost.
#include <functional>

namespace rf {

struct App;

/// Hands `frame` to the browser, which calls it once per display frame from now on; never returns
/// to its caller (the page goes on after main). Measures each call for the test hook.
[[noreturn]] void RunBrowserLoop(App& app, std::function<void()> frame);

/// What the page told the game since the last frame (web/phone_page.js): the browser's back gesture
/// (the frame presses the pause control, as Escape does, instead of the page being left) and the
/// page being hidden (the game pauses, as when the window loses the focus); the player's first
/// gesture (touch, click or key), after which a browser lets the page's sound start; a font that
/// came after the game started (web/page_fonts.js), with which the text is drawn anew.
struct PageEvents {
  bool back = false;
  bool hidden = false;
  bool gesture = false;
  bool fonts = false;
};
PageEvents TakePageEvents();

}  // namespace rf
