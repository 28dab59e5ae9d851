/*
 * Opens windows on SDL video drivers chosen through the environment and checks the error text, a
 * first frame, and that a software window draws the same pixels as an off-screen renderer. Each
 * test body runs inside a helper that sets the driver and puts the old value back. A frame runs
 * from BeginFrame through the draw calls to EndFrame, after which the window's own surface is
 * expected to show it.
 */
#include "platform/render/window.h"
#include "support/temp_path.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/renderer_sdl.h"

namespace rf {
namespace {

// Runs a body with SDL_VIDEODRIVER set, then restores it.
template <class Body>
void WithVideoDriver(const char* driver, Body body) {
  // The text is copied before setenv, which may make the pointer from getenv stale. Afterwards the
  // pointer only tells whether the variable was set at all.
  const char* old = std::getenv("SDL_VIDEODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", driver, 1);
  // A failed ASSERT in the body returns from the body alone, so the restoring below still runs.
  body();
  if (old) {
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  } else {
    // A variable that was not set is removed, because an empty one is a different state.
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
    // The picture is saved while the frame is still open, before EndFrame.
    EXPECT_TRUE(renderer->SavePng(test::TempPath("window_screenshot.png")));
    renderer->EndFrame();
  });
}

// Every pixel of an ARGB surface, row by row.
std::vector<Uint32> Pixels(const SDL_Surface* s) {
  std::vector<Uint32> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

// A window's software renderer draws into a surface of its own, as the off-screen renderer does, and
// hands it to the window whole; a window made larger gets a larger surface.
TEST(Window, ASoftwareWindowDrawsItsFramesAsTheOffScreenRendererDoes) {
  WithVideoDriver("dummy", [] {
    std::string error;
    auto window = Window::Create({.width = 200, .height = 100}, &error);
    ASSERT_NE(window, nullptr) << error;
    auto onWindow = SdlRenderer::ForWindow(*window, false, &error);
    ASSERT_NE(onWindow, nullptr) << error;
    auto offScreen = SdlRenderer::Software(200, 100, &error);
    ASSERT_NE(offScreen, nullptr) << error;
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    // Alpha climbs from 40 to 220 across the picture, so the draws below have to blend. The pixel
    // at x 2, y 1 has alpha 64, red 32, green 16 and blue 200, which is 0x402010C8.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(pic->pixels) + y * pic->pitch)[x] =
            Uint32(40 + x * 12) << 24 | Uint32(x * 16) << 16 | Uint32(y * 16) << 8 | 200u;
    const Sprite sprite = Sprite::FromSurface(pic);
    // Both renderers run this same list, so a difference in the pixels comes from the renderers
    // and not from the scene.
    auto draw = [&](SdlRenderer& r) {
      r.BeginFrame({30, 60, 90, 255});
      r.DrawSprite(sprite, {5, 5, 16, 16});                                 // its own size
      r.DrawSprite(sprite, {30.4f, 10.2f, 41, 23}, 0.0f, {255, 128, 64, 200});  // stretched, tinted
      r.DrawSprite(sprite, {90, 20, 30, 30}, 33.0f, {}, true);              // turned and mirrored
      r.DrawSpriteFilled(sprite, {130, 10, 50, 20}, 0.6f, FillMethod::Horizontal);
      r.DrawRect({10, 60, 40, 20}, {255, 0, 0, 128}, true);
      r.DrawCircle({150, 70}, 18.0f, {0, 255, 0, 180}, true);
    };
    draw(*onWindow);
    ASSERT_NE(onWindow->TargetSurface(), nullptr);
    // Copied out before EndFrame, so the later comparisons do not depend on what the surface holds
    // once the frame has been handed over.
    const std::vector<Uint32> drawn = Pixels(onWindow->TargetSurface());
    onWindow->EndFrame();
    draw(*offScreen);
    offScreen->EndFrame();
    EXPECT_EQ(drawn, Pixels(offScreen->TargetSurface()));
    // What the window shows is that frame.
    SDL_Surface* shown = SDL_GetWindowSurface(window->Handle());
    ASSERT_NE(shown, nullptr) << SDL_GetError();
    Rgba c;
    // The point 150, 70 is the centre of the circle, which lies well inside the frame. The read
    // takes the window's surface to have four bytes a pixel.
    const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) + 70 * shown->pitch)[150];
    SDL_GetRGBA(p, shown->format, &c.r, &c.g, &c.b, &c.a);
    // The window's format may order its channels differently or have no alpha, so the colour is
    // rebuilt as ARGB and alpha is set to full on both sides.
    EXPECT_EQ(Uint32(0xFF000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b), drawn[70 * 200 + 150] | 0xFF000000u);

    SDL_SetWindowSize(window->Handle(), 240, 130);
    SDL_PumpEvents();
    // The larger size is checked only once a new frame has begun after the resize.
    onWindow->BeginFrame({0, 0, 0, 255});
    onWindow->DrawRect({0, 0, 240, 130}, {255, 255, 255, 255}, true);
    EXPECT_EQ(onWindow->OutputSize(), (PointF{240, 130}));
    EXPECT_EQ(onWindow->TargetSurface()->w, 240);
    EXPECT_EQ(onWindow->TargetSurface()->h, 130);
    onWindow->EndFrame();
  });
}

}  // namespace
}  // namespace rf
