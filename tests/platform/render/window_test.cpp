/*
 * Checks window creation by steering SDL's driver choice through the SDL_VIDEODRIVER environment
 * variable. An unknown driver must give a null window and an error text with advice, and the dummy
 * driver must give a window that a renderer can draw into and save from. Both tests run their body
 * inside one helper, which puts the variable back afterwards.
 */
#include "platform/render/window.h"
#include "support/temp_path.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/renderer_sdl.h"

namespace rf {
namespace {

// Runs a body with SDL_VIDEODRIVER set, then restores it.
template <class Body>
void WithVideoDriver(const char* driver, Body body) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied before setenv, which may invalidate the text getenv points to; later the old pointer
  // only tells unset from set.
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", driver, 1);
  body();
  if (old) {
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
}

TEST(Window, NoUsableDriverGivesAMessageSayingWhatToDo) {
  WithVideoDriver("no-such-driver", [] {
    std::string error;
    EXPECT_EQ(Window::Create({}, &error), nullptr);
    EXPECT_NE(error.find("no usable video driver"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("apt-get install xvfb"), std::string::npos) << error;
  });
}

TEST(Window, OpensOnTheDummyDriverAndRendersIntoIt) {
  WithVideoDriver("dummy", [] {
    std::string error;
    auto window = Window::Create({.width = 320, .height = 200}, &error);
    // A failed ASSERT returns from the lambda alone, so the helper still restores the variable.
    ASSERT_NE(window, nullptr) << error;
    EXPECT_EQ(window->Size(), (PointF{320, 200}));
    auto renderer = SdlRenderer::ForWindow(*window, false, &error);
    ASSERT_NE(renderer, nullptr) << error;
    renderer->BeginFrame({10, 20, 30, 255});
    renderer->DrawRect({0, 0, 50, 50}, {255, 0, 0, 255}, true);
    EXPECT_TRUE(renderer->SavePng(test::TempPath("window_screenshot.png")));
    renderer->EndFrame();
  });
}

}  // namespace
}  // namespace rf
