#include "platform/render/renderer.h"
#include "support/temp_path.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/renderer_null.h"
#include "platform/render/renderer_sdl.h"

namespace rf {
namespace {

float Area(const FillGeometry& g) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    PointF a = g.vertices[g.indices[i]].pos, b = g.vertices[g.indices[i + 1]].pos, c = g.vertices[g.indices[i + 2]].pos;
    area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return area;
}

TEST(FillGeometry, HorizontalRevealsFromTheLeft) {
  const RectF r{10, 20, 100, 40};
  struct Case {
    float fraction;
    float right;
  } cases[] = {{0.5f, 60.0f}, {1.0f, 110.0f}, {2.0f, 110.0f}};
  for (const Case& c : cases) {
    FillGeometry g = MakeFillGeometry(r, c.fraction, FillMethod::Horizontal);
    ASSERT_EQ(g.indices.size(), 6u) << c.fraction;
    EXPECT_NEAR(Area(g), (c.right - 10.0f) * 40.0f, 1e-2f) << c.fraction;
    float maxX = 0, maxU = 0;
    for (const auto& v : g.vertices) {
      maxX = std::max(maxX, v.pos.x);
      maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_NEAR(maxX, c.right, 1e-4f);
    EXPECT_NEAR(maxU, (c.right - 10.0f) / 100.0f, 1e-5f);
  }
  EXPECT_TRUE(MakeFillGeometry(r, 0.0f, FillMethod::Horizontal).indices.empty());
  EXPECT_TRUE(MakeFillGeometry(r, NAN, FillMethod::Horizontal).indices.empty());
  EXPECT_TRUE(MakeFillGeometry(r, -1.0f, FillMethod::Radial360).indices.empty());
}

TEST(FillGeometry, RadialSweepsClockwiseFromTheTop) {
  const RectF r{0, 0, 200, 100};
  for (float f : {0.25f, 0.5f, 0.75f, 1.0f}) {
    FillGeometry g = MakeFillGeometry(r, f, FillMethod::Radial360);
    EXPECT_NEAR(Area(g), f * 200.0f * 100.0f, 1e-1f) << f;
    EXPECT_EQ(g.vertices[1].pos, (PointF{100, 0}));  // starts at 12 o'clock
  }
  // A quarter ends at 3 o'clock, passing the top-right corner.
  FillGeometry q = MakeFillGeometry(r, 0.25f, FillMethod::Radial360);
  EXPECT_NEAR(q.vertices.back().pos.x, 200.0f, 1e-3f);
  EXPECT_NEAR(q.vertices.back().pos.y, 50.0f, 1e-3f);
  // On a square, 1/8 is the triangle up to the corner: an eighth of the area.
  EXPECT_NEAR(Area(MakeFillGeometry({0, 0, 100, 100}, 0.125f, FillMethod::Radial360)), 1250.0f, 1e-1f);
  // Turning keeps the area; flipping mirrors the texture coordinates.
  EXPECT_NEAR(Area(MakeFillGeometry(r, 0.3f, FillMethod::Radial360, 37.0f)), Area(MakeFillGeometry(r, 0.3f, FillMethod::Radial360)), 1e-1f);
  FillGeometry flipped = MakeFillGeometry(r, 1.0f, FillMethod::Horizontal, 0.0f, true);
  EXPECT_NEAR(flipped.vertices[0].uv.x, 1.0f, 1e-6f);
}

TEST(Culling, IsVisibleAgainstTheView) {
  const RectF view{0, 0, 100, 100};
  EXPECT_TRUE(IsVisible({10, 10, 5, 5}, 0, view));
  EXPECT_FALSE(IsVisible({100, 10, 5, 5}, 0, view));  // touching the right edge only
  EXPECT_FALSE(IsVisible({-20, -20, 10, 10}, 0, view));
  EXPECT_TRUE(IsVisible({-12, 40, 10, 10}, 45, view));  // its turned corner reaches in
  EXPECT_FALSE(IsVisible({10, 10, 0, 5}, 0, view));
  EXPECT_FALSE(IsVisible({NAN, 10, 5, 5}, 0, view));
}

TEST(NullRenderer, CountsCallsAndCulls) {
  NullRenderer r(320, 240);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  Sprite sprite = Sprite::FromSurface(s);
  r.BeginFrame({});
  r.DrawSprite(sprite, {10, 10, 4, 4});
  r.DrawSprite(sprite, {1000, 10, 4, 4});
  r.DrawSprite(Sprite(), {10, 10, 4, 4});
  r.DrawRect({0, 0, 5, 5}, {}, true);
  r.DrawText("no text renderer attached", {0, 0, 100, 20}, TextStyle{}, {});
  r.EndFrame();
  EXPECT_EQ(r.Stats().frames, 1);
  EXPECT_EQ(r.Stats().sprites, 3);
  EXPECT_EQ(r.Stats().spritesCulled, 1);
  EXPECT_EQ(r.Stats().spritesEmpty, 1);
  EXPECT_EQ(r.Stats().rects, 1);
  EXPECT_EQ(r.Stats().texts, 1);
  EXPECT_FALSE(r.SavePng("unused.png"));
}

TEST(PlaceText, AlignsTheBlockInTheBox) {
  TextLayout l;
  l.width = 40;
  l.height = 10;
  struct Case {
    HAlign h;
    VAlign v;
    PointF at;
  } cases[] = {{HAlign::Left, VAlign::Top, {0, 0}},
               {HAlign::Center, VAlign::Middle, {30, 45}},
               {HAlign::Right, VAlign::Bottom, {60, 90}}};
  for (const Case& c : cases) {
    l.style.align = c.h;
    l.style.valign = c.v;
    RectF r = PlaceText(l, {0, 0, 100, 100});
    EXPECT_EQ((PointF{r.x, r.y}), c.at);
  }
}

// Reads back one pixel of the software target.
Rgba PixelAt(SdlRenderer& r, int x, int y) {
  SDL_Surface* s = r.TargetSurface();
  Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  Rgba c;
  SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

class SoftwareFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    r_ = SdlRenderer::Software(200, 100, &error);
    ASSERT_TRUE(r_) << error;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_ = Sprite::FromSurface(s);
  }
  std::unique_ptr<SdlRenderer> r_;
  Sprite white_;
};

TEST_F(SoftwareFixture, ScreenshotIsNotBlank) {
  r_->BeginFrame({0, 0, 0, 255});
  r_->DrawSprite(white_, {10, 10, 40, 40}, 0, Rgba{255, 0, 0, 255});
  r_->DrawRect({100, 10, 30, 30}, Rgba{0, 0, 255, 255}, true);
  r_->DrawCircle({160, 60}, 20, Rgba{0, 255, 0, 255}, true);
  const std::string path = test::TempPath("renderer_screenshot.png");
  ASSERT_TRUE(r_->SavePng(path));
  r_->EndFrame();
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  auto at = [&](int x, int y) {
    Rgba c;
    Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(png->pixels) + y * png->pitch)[x];
    SDL_GetRGBA(p, png->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  };
  EXPECT_EQ(png->w, 200);
  EXPECT_EQ(at(30, 30), (Rgba{255, 0, 0, 255}));   // tinted sprite
  EXPECT_EQ(at(115, 25), (Rgba{0, 0, 255, 255}));  // rectangle
  EXPECT_EQ(at(160, 60), (Rgba{0, 255, 0, 255}));  // circle
  EXPECT_EQ(at(5, 90), (Rgba{0, 0, 0, 255}));      // background
  SDL_FreeSurface(png);
}

TEST_F(SoftwareFixture, FilledSpritesShowOnlyTheirFraction) {
  r_->BeginFrame({0, 0, 0, 255});
  r_->DrawSpriteFilled(white_, {10, 10, 40, 40}, 0.5f, FillMethod::Horizontal);
  r_->DrawSpriteFilled(white_, {110, 10, 40, 40}, 0.5f, FillMethod::Radial360);
  EXPECT_EQ(PixelAt(*r_, 15, 30).r, 255);  // left half shown
  EXPECT_EQ(PixelAt(*r_, 45, 30).r, 0);    // right half not
  EXPECT_EQ(PixelAt(*r_, 145, 30).r, 255); // radial half: the right side (clockwise from top)
  EXPECT_EQ(PixelAt(*r_, 115, 30).r, 0);
}

// Bars of one picture, each in its own tint and fraction (the item details' four bars): every bar
// shows its colour over its fraction, not only the last one drawn.
TEST_F(SoftwareFixture, BarsOfOnePictureKeepTheirOwnTint) {
  struct Bar {
    float fraction;
    Rgba tint;
  } bars[] = {{0.2f, {230, 76, 64, 255}}, {0.9f, {242, 191, 51, 255}}, {0.3f, {89, 191, 242, 255}}, {0.75f, {102, 217, 102, 255}}};
  r_->BeginFrame({0, 0, 0, 255});
  for (int i = 0; i < 4; ++i) {
    r_->DrawSprite(white_, {8, 8.0f + 20 * i, 104, 14}, 0.0f, Rgba{0, 0, 0, 255});  // the bar's frame, under it
    r_->DrawSpriteFilled(white_, {10, 10.0f + 20 * i, 100, 10}, bars[i].fraction, FillMethod::Horizontal, 0.0f, bars[i].tint);
  }
  r_->DrawSprite(white_, {150, 10, 20, 20}, 0.0f, Rgba{0, 0, 255, 255});  // another picture after them
  for (int i = 0; i < 4; ++i) {
    const int y = 15 + 20 * i, filledTo = 10 + int(100 * bars[i].fraction);
    EXPECT_EQ(PixelAt(*r_, 11, y), bars[i].tint) << "bar " << i;
    EXPECT_EQ(PixelAt(*r_, filledTo - 2, y), bars[i].tint) << "bar " << i;
    EXPECT_EQ(PixelAt(*r_, filledTo + 2, y), (Rgba{0, 0, 0, 255})) << "bar " << i;
  }
}

// A framed picture stretched over a wide box keeps its frame at the drawn width instead of
// stretching it with the picture.
TEST_F(SoftwareFixture, NineSliceFramesKeepTheirDrawnWidth) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_Rect inner{4, 4, 4, 4};
  SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  Sprite framed = Sprite::FromSurface(s);
  r_->BeginFrame({0, 0, 0, 255});
  r_->DrawSpriteSliced(framed, {10, 10, 120, 60}, 4, 4);
  EXPECT_EQ(PixelAt(*r_, 11, 40), (Rgba{255, 0, 0, 255}));     // the left edge, 4 px wide
  EXPECT_EQ(PixelAt(*r_, 16, 40), (Rgba{255, 255, 255, 255})); // already inside (stretched: red to x 50)
  EXPECT_EQ(PixelAt(*r_, 70, 12), (Rgba{255, 0, 0, 255}));     // the top edge
  EXPECT_EQ(PixelAt(*r_, 70, 40), (Rgba{255, 255, 255, 255})); // the middle
  EXPECT_EQ(PixelAt(*r_, 128, 68), (Rgba{255, 0, 0, 255}));    // the bottom-right corner
  // Pieces: nine, or fewer when the frame is wider than the box allows.
  EXPECT_EQ(SliceImage(12, 12, 4, {0, 0, 120, 60}, 4).size(), 9u);
  auto narrow = SliceImage(12, 12, 4, {0, 0, 6, 60}, 4);  // drawn frame narrowed to 3: no middle column
  EXPECT_EQ(narrow.size(), 6u);
  EXPECT_TRUE(SliceImage(0, 12, 4, {0, 0, 6, 6}, 4).empty());
}

TEST_F(SoftwareFixture, OffTargetSpritesAreCulledAndTexturesShared) {
  r_->BeginFrame({});
  r_->DrawSprite(white_, {-100, -100, 10, 10});
  r_->DrawSprite(white_, {10, 10, 10, 10}, 30.0f, Rgba{255, 255, 255, 128}, true);
  r_->DrawSprite(white_, {30, 10, 10, 10});
  r_->EndFrame();
  EXPECT_EQ(r_->Stats().spritesCulled, 1);
  // One image, at most one texture: drawn by the renderer's own blend onto its surface, it needs none.
  EXPECT_LE(r_->TextureCount(), 1u);
}

// Pre-scaled copies must draw what SDL's scaled copies draw: the same frame of blood decals
// (shrunk and enlarged, tinted and translucent, some across the target's edges, overlapping)
// with the cache on and off, compared pixel by pixel.
TEST(SoftwareScaledCache, DrawsTheSameFrameAsScaledCopies) {
  SDL_Surface* png = IMG_Load(REFUGIO_ASSETS_DIR "/sprites/Efectos/Sangre3.png");
  ASSERT_NE(png, nullptr) << IMG_GetError();
  Sprite blood = Sprite::FromSurface(png);
  struct Draw {
    RectF dst;
    Rgba tint;
  } draws[] = {
      {{10.4f, 12.7f, 18.0f, 18.0f}, {}},                    // shrunk
      {{20.0f, 20.0f, 18.3f, 17.6f}, {255, 255, 255, 128}},  // over the first, half transparent
      {{60.0f, 5.0f, 100.0f, 70.0f}, {200, 40, 40, 255}},    // enlarged and tinted
      {{-7.5f, 60.0f, 30.0f, 30.0f}, {}},                    // across the left edge
      {{185.0f, 85.0f, 33.0f, 21.0f}, {90, 255, 90, 200}},   // across the bottom-right corner
      {{120.0f, 40.0f, 64.0f, 64.0f}, {}},                   // the image's own size: not cached
  };
  auto render = [&](bool cache) {
    std::string error;
    auto r = SdlRenderer::Software(200, 100, &error);
    EXPECT_TRUE(r) << error;
    r->SetScaledCache(cache);
    std::vector<Uint32> pixels;
    for (int frame = 0; frame < 2; ++frame) {  // the second frame draws from the cache
      r->BeginFrame({30, 60, 90, 255});
      for (const Draw& d : draws) r->DrawSprite(blood, d.dst, 0.0f, d.tint);
      r->DrawRect({0, 0, 5, 5}, {255, 255, 0, 255}, true);  // an SDL draw after the copies
      r->EndFrame();
    }
    EXPECT_EQ(r->ScaledCacheCount(), cache ? 5u : 0u);
    SDL_Surface* s = r->TargetSurface();
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      pixels.insert(pixels.end(), row, row + s->w);
    }
    return pixels;
  };
  std::vector<Uint32> scaled = render(false), cached = render(true);
  ASSERT_EQ(scaled.size(), cached.size());
  int worst = 0, changed = 0;
  for (size_t i = 0; i < scaled.size(); ++i) {
    int diff = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      diff = std::max(diff, std::abs(int((scaled[i] >> shift) & 0xFF) - int((cached[i] >> shift) & 0xFF)));
    }
    worst = std::max(worst, diff);
    changed += diff > 0;
  }
  EXPECT_LE(worst, 2) << changed << " pixels differ";
  EXPECT_NE(scaled[30 * 200 + 100], 0xFF1E3C5Au) << "the enlarged decal is drawn";
}

TEST(SoftwareScaledCache, StaysWithinItsMemoryBound) {
  std::string error;
  auto r = SdlRenderer::Software(64, 64, &error);
  ASSERT_TRUE(r) << error;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  Sprite red = Sprite::FromSurface(s);
  r->SetScaledCacheBudget(16 * 16 * 4 * 10);  // ten 16 x 16 copies
  r->BeginFrame({});
  for (int size = 10; size < 40; ++size) r->DrawSprite(red, {0, 0, float(size), float(size)});
  r->DrawSprite(red, {0, 0, 16, 16});
  r->EndFrame();
  EXPECT_LE(r->ScaledCacheBytes(), r->ScaledCacheBudget());
  EXPECT_GT(r->ScaledCacheCount(), 0u);
  EXPECT_EQ(PixelAt(*r, 20, 20), (Rgba{255, 0, 0, 255}));  // copies too large to keep still draw
  red = Sprite();
  for (int i = 0; i < 300; ++i) {  // the image gone, the sweep gives its copies back
    r->BeginFrame({});
    r->EndFrame();
  }
  EXPECT_EQ(r->ScaledCacheCount(), 0u);
  EXPECT_EQ(r->ScaledCacheBytes(), 0u);
}

}  // namespace
}  // namespace rf
