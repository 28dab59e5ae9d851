#include "platform/services/message_box.h"

#include <SDL.h>

#include <cstdlib>

namespace rf {

bool ShowErrorBox(const std::string& title, const std::string& text) {
  // Without a display the dialog cannot appear; asking SDL would only print its own complaint.
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace rf
