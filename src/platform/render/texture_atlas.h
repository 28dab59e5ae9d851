#pragma once
// Small pictures packed into a few shared textures ("pages") of an accelerated SDL renderer. SDL's
// GL and GLES2 renderers join consecutive draws of one texture with one blend mode into a single
// draw call, but every change of texture costs a bind, the vertex pointers and a draw of its own;
// with the small pictures (zombies, bullets, pick-ups, the interface's icons and frames) on a few
// pages, whole runs of different pictures are drawn at once, in the order they were asked for.
//
// Each picture is kept with a one-pixel frame repeating its edge pixels, so smoothed drawing
// samples exactly what a texture of its own clamped to its edge would.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/sprites.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace rf {

struct TextureAtlasDef {
  int pageSize = 1024;  ///< side of a page in pixels
  int maxPages = 6;     ///< pages made at most (4 MB each at 1024)
  int largest = 256;    ///< larger pictures keep textures of their own
};

class TextureAtlas {
 public:
  explicit TextureAtlas(SDL_Renderer* renderer, TextureAtlasDef def = {});
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  /// The page holding `image` and where it lies on it (`area`), packed on first use (`*made` counts
  /// the pages made or written). Null when it stays out: larger than `largest`, drawn into since it
  /// was made (a floor chunk), no room left, or SDL failed; the caller gives it a texture of its own.
  SDL_Texture* Find(const std::shared_ptr<const SpriteImage>& image, SDL_Rect* area, int* made);
  /// Forgets pictures that are gone; a page none of whose pictures is left is packed afresh.
  void Sweep();
  /// Pictures on the pages, and pages made.
  size_t Count() const { return slots_.size(); }
  size_t Pages() const { return pages_.size(); }

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;  // a row of pictures no taller than `height`, filled up to `x`
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    int top = 0;     // where the next shelf starts
    int pictures = 0;  // live pictures on it
    int gone = 0;      // pictures gone whose room is not free again until the page is packed afresh
  };
  struct Slot {
    std::weak_ptr<const SpriteImage> image;
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;  // the picture itself, inside its frame
  };
  bool Place(int w, int h, int* page, int* x, int* y);
  void Reset();

  SDL_Renderer* renderer_;
  TextureAtlasDef def_;
  std::vector<Page> pages_;
  std::unordered_map<uint64_t, Slot> slots_;  // by image id
  std::vector<uint32_t> framed_;              // a picture with its frame, as uploaded
};

}  // namespace rf
