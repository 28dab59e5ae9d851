// Cost of a frame of 10,000 small sprites that lie mostly outside the view, against an empty
// frame, through the software renderer. Off-target sprites must cost next to nothing.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/renderer_sdl.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 10000;

struct Scene {
  std::unique_ptr<rf::SdlRenderer> renderer;
  rf::Sprite sprite;
  std::vector<rf::RectF> rects;
  std::vector<uint32_t> visible;
};

// 10,000 16-px sprites spread evenly over a world 20 × 20 screens large: about 25 on screen.
Scene MakeScene() {
  Scene s;
  std::string error;
  s.renderer = rf::SdlRenderer::Software(kWidth, kHeight, &error);
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, 200, 80, 40, 255));
  s.sprite = rf::Sprite::FromSurface(surf);
  s.visible.reserve(kSprites);
  const int perRow = 100;
  const float stepX = kWidth * 20.0f / perRow, stepY = kHeight * 20.0f / (kSprites / perRow);
  for (int i = 0; i < kSprites; ++i) {
    s.rects.push_back({(i % perRow) * stepX - kWidth * 10.0f, (i / perRow) * stepY - kHeight * 10.0f, 16, 16});
  }
  return s;
}

void EmptyFrame(Scene& s) {
  s.renderer->BeginFrame({20, 20, 20, 255});
  s.renderer->EndFrame();
}

// Culls the batch against the view, then draws what is left.
void SpriteFrame(Scene& s) {
  s.renderer->BeginFrame({20, 20, 20, 255});
  rf::PointF size = s.renderer->OutputSize();
  s.visible.clear();
  rf::CullToView(s.rects, {0.0f, 0.0f, size.x, size.y}, s.visible);
  for (uint32_t i : s.visible) s.renderer->DrawSprite(s.sprite, s.rects[i], 0.0f);
  s.renderer->EndFrame();
}

// Hands every sprite to DrawSprite and lets it reject the off-target ones.
void UnculledSpriteFrame(Scene& s) {
  s.renderer->BeginFrame({20, 20, 20, 255});
  for (const rf::RectF& r : s.rects) s.renderer->DrawSprite(s.sprite, r, 0.0f);
  s.renderer->EndFrame();
}

void BM_EmptyFrame(benchmark::State& state) {
  Scene s = MakeScene();
  for (auto _ : state) EmptyFrame(s);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_MostlyOffscreenSprites(benchmark::State& state) {
  Scene s = MakeScene();
  for (auto _ : state) SpriteFrame(s);
  s.renderer->ResetStats();
  SpriteFrame(s);
  state.counters["drawn"] = s.renderer->Stats().sprites - s.renderer->Stats().spritesCulled;
}
BENCHMARK(BM_MostlyOffscreenSprites)->Unit(benchmark::kMicrosecond);

void BM_MostlyOffscreenSpritesUnculled(benchmark::State& state) {
  Scene s = MakeScene();
  for (auto _ : state) UnculledSpriteFrame(s);
}
BENCHMARK(BM_MostlyOffscreenSpritesUnculled)->Unit(benchmark::kMicrosecond);

// Both frames alternately in one run; "ratio" is sprite-frame time / empty-frame time
// (target ≤ 1.1).
void BM_SpritesOverEmptyRatio(benchmark::State& state) {
  Scene s = MakeScene();
  using Clock = std::chrono::steady_clock;
  Clock::duration empty{}, sprites{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    EmptyFrame(s);
    auto t1 = Clock::now();
    SpriteFrame(s);
    auto t2 = Clock::now();
    empty += t1 - t0;
    sprites += t2 - t1;
  }
  state.counters["ratio"] = static_cast<double>(sprites.count()) / static_cast<double>(empty.count());
}
BENCHMARK(BM_SpritesOverEmptyRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
