/*
 * Packs small pictures into atlas pages on a software renderer and checks the atlas by what can be
 * drawn back out of it. The renderer draws into a 128 x 128 ARGB surface, so a picture's area can
 * be copied there from the page and compared value for value with the picture's own pixels. The
 * tests work through Find, which gives a page and fills in the area, or gives null when the
 * picture is to keep a texture of its own. Letting go of the shared pointers held here is what
 * frees room on a page.
 */
#include "platform/render/texture_atlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rf {
namespace {

// A picture of `w` x `h` whose every pixel differs from its neighbours.
std::shared_ptr<const SpriteImage> Picture(int w, int h, Uint32 seed) {
  // The surface is handed to SpriteImage below and is not freed here.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Rows are stepped by pitch, which may be larger than w * 4. With seed 1, the pixel at x 2, y 1
  // has red 37 + 58 = 95, green 53 and blue 1, so it is 0xFF5F3501.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
          0xFF000000u | ((seed * 37u + Uint32(x) * 29u) & 0xFF) << 16 | (Uint32(y) * 53u & 0xFF) << 8 | (seed & 0xFF);
  return std::make_shared<SpriteImage>(s);
}

class AtlasFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  // The order matters: the atlas's pages are textures of this renderer, so the atlas goes while
  // the renderer still exists, and the surface goes last because the renderer draws into it.
  void TearDown() override {
    atlas_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  // A second call replaces the first atlas, so a reference from an earlier call must not be used
  // after it.
  TextureAtlas& Atlas(TextureAtlasDef def) {
    atlas_ = std::make_unique<TextureAtlas>(renderer_, def);
    return *atlas_;
  }
  // The picture as drawn from its place on the page, pixel by pixel.
  std::vector<Uint32> DrawnFromPage(SDL_Texture* page, const SDL_Rect& area) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Without blending the page's pixels arrive unchanged, alpha included.
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    const SDL_Rect at{0, 0, area.w, area.h};
    SDL_RenderCopy(renderer_, page, &area, &at);
    // SDL may queue draw commands; the flush makes sure the surface holds the copy before it is
    // read.
    SDL_RenderFlush(renderer_);
    std::vector<Uint32> out;
    for (int y = 0; y < area.h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target_->pixels) + y * target_->pitch);
      out.insert(out.end(), row, row + area.w);
    }
    return out;
  }
  static std::vector<Uint32> PixelsOf(const SpriteImage& image) {
    const SDL_Surface* s = image.Surface();
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      out.insert(out.end(), row, row + s->w);
    }
    return out;
  }
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureAtlas> atlas_;
};

TEST_F(AtlasFixture, SmallPicturesShareAPageEachInAPlaceOfItsOwn) {
  TextureAtlas& atlas = Atlas({.pageSize = 128, .maxPages = 2, .largest = 40});
  std::vector<std::shared_ptr<const SpriteImage>> pictures;
  // The sizes run from 10 x 30 to 35 x 15, so no side goes over the limit of 40.
  for (Uint32 i = 0; i < 6; ++i) pictures.push_back(Picture(10 + int(i) * 5, 30 - int(i) * 3, i + 1));
  std::vector<SDL_Rect> areas;
  SDL_Texture* first = nullptr;
  int made = 0;
  for (const auto& p : pictures) {
    SDL_Rect area{};
    SDL_Texture* page = atlas.Find(p, &area, &made);
    ASSERT_NE(page, nullptr);
    if (!first) first = page;
    EXPECT_EQ(page, first) << "one page holds them all";
    EXPECT_EQ(area.w, p->Width());
    EXPECT_EQ(area.h, p->Height());
    for (const SDL_Rect& other : areas) EXPECT_FALSE(SDL_HasIntersection(&area, &other)) << "no two overlap";
    areas.push_back(area);
    EXPECT_EQ(DrawnFromPage(page, area), PixelsOf(*p));
  }
  EXPECT_EQ(made, 6);
  SDL_Rect again{};
  EXPECT_EQ(atlas.Find(pictures[2], &again, &made), first);
  EXPECT_TRUE(SDL_RectEquals(&again, &areas[2]));
  EXPECT_EQ(made, 6) << "found again, not packed again";
  EXPECT_EQ(atlas.Pages(), 1u);
}

TEST_F(AtlasFixture, PicturesTooLargeOrDrawnIntoKeepTexturesOfTheirOwn) {
  TextureAtlas& atlas = Atlas({.pageSize = 128, .maxPages = 1, .largest = 40});
  // One pixel wider than the limit of 40, though its height is well under it.
  auto large = Picture(41, 10, 1);
  auto chunk = std::make_shared<SpriteImage>(SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888));
  const_cast<SpriteImage&>(*chunk).PixelsChanged(true);
  auto later = Picture(20, 20, 2);
  SDL_Rect area{};
  int made = 0;
  EXPECT_EQ(atlas.Find(large, &area, &made), nullptr);
  EXPECT_EQ(atlas.Find(chunk, &area, &made), nullptr);
  ASSERT_NE(atlas.Find(later, &area, &made), nullptr);
  const_cast<SpriteImage&>(*later).PixelsChanged(false);  // drawn into after it was packed
  EXPECT_EQ(atlas.Find(later, &area, &made), nullptr);
  // The refusal also dropped the entry that the first look-up had made for this picture.
  EXPECT_EQ(atlas.Count(), 0u);
}

TEST_F(AtlasFixture, RoomOfPicturesThatAreGoneIsUsedAgain) {
  // A page of 64 x 64 holds four pictures of 30 x 30 (32 x 32 with their frames).
  TextureAtlas& atlas = Atlas({.pageSize = 64, .maxPages = 1, .largest = 40});
  std::vector<std::shared_ptr<const SpriteImage>> kept;
  SDL_Rect area{};
  int made = 0;
  for (Uint32 i = 0; i < 4; ++i) {
    kept.push_back(Picture(30, 30, i));
    ASSERT_NE(atlas.Find(kept.back(), &area, &made), nullptr) << i;
  }
  auto fifth = Picture(30, 30, 9);
  EXPECT_EQ(atlas.Find(fifth, &area, &made), nullptr) << "full: a texture of its own";
  // Three of the four go: the next picture finds the page packed afresh.
  kept.resize(1);
  ASSERT_NE(atlas.Find(fifth, &area, &made), nullptr);
  // The area is passed by reference, so DrawnFromPage sees the rectangle Find writes, whichever
  // argument is evaluated first.
  EXPECT_EQ(DrawnFromPage(atlas.Find(fifth, &area, &made), area), PixelsOf(*fifth));
  // The one that stayed is packed again when drawn again.
  ASSERT_NE(atlas.Find(kept[0], &area, &made), nullptr);
  EXPECT_EQ(DrawnFromPage(atlas.Find(kept[0], &area, &made), area), PixelsOf(*kept[0]));
  // All gone: the sweep empties the page.
  kept.clear();
  fifth.reset();
  // No look-up follows that could notice the lost pictures, so the sweep has to be called.
  atlas.Sweep();
  EXPECT_EQ(atlas.Count(), 0u);
}

}  // namespace
}  // namespace rf
