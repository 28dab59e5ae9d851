#include "platform/render/window.h"
#include "support/temp_path.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer_sdl.h"

namespace rf {
namespace {

// Runs a body with SDL_VIDEODRIVER set, then restores it.
template <class Body>
void WithVideoDriver(const char* driver, Body body) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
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

// A window's software renderer keeps its stretched and turned copies only as textures (the pixels
// go once uploaded); a turn of a picture whose stretch is kept so is made from a fresh stretch and
// must look as one made while the stretch still had its pixels.
TEST(Window, KeptCopiesLiveOnlyAsTexturesAndTurnAlike) {
  WithVideoDriver("dummy", [] {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        static_cast<uint32_t*>(src->pixels)[y * src->pitch / 4 + x] = 0xFF000000u | uint32_t(x * 8) << 16 | uint32_t(y * 8);
    const Sprite sprite(std::make_shared<SpriteImage>(src));
    auto frame = [&](bool stretchFirst) {
      std::string error;
      auto window = Window::Create({.width = 160, .height = 120}, &error);
      auto renderer = window ? SdlRenderer::ForWindow(*window, false, &error) : nullptr;
      std::vector<uint32_t> pixels(160 * 120);
      if (!renderer) {
        ADD_FAILURE() << error;
        return pixels;
      }
      renderer->BeginFrame({10, 20, 30, 255});
      if (stretchFirst) renderer->DrawSprite(sprite, {100, 10, 50, 50});  // the stretch, kept as a texture
      renderer->DrawSprite(sprite, {20, 20, 50, 50}, 30.0f);
      EXPECT_EQ(SDL_RenderReadPixels(renderer->Handle(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 160 * 4), 0);
      renderer->EndFrame();
      for (int y = 0; y < 120; ++y)
        for (int x = 90; x < 160; ++x) pixels[size_t(y * 160 + x)] = 0;  // where only the first drew
      return pixels;
    };
    EXPECT_EQ(frame(true), frame(false));
  });
}

}  // namespace
}  // namespace rf
