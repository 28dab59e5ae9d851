#include "platform/services/message_box.h"

#include <SDL.h>

#include <cstdlib>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace rf {

bool ShowErrorBox(const std::string& title, const std::string& text) {
#if defined(__EMSCRIPTEN__)
  // A web page has no dialogs worth the name: the text takes the page's status line (web/index.html).
  (void)title;
  return EM_ASM_INT({
    if (!Module.showStop) return 0;
    Module.showStop(UTF8ToString($0));
    return 1;
  }, text.c_str()) != 0;
#else
  // Without a display the dialog cannot appear; asking SDL would only print its own complaint.
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
#endif
}

}  // namespace rf
