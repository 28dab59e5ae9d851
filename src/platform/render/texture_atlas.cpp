#include "platform/render/texture_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace rf {

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, TextureAtlasDef def) : renderer_(renderer), def_(def) {}

TextureAtlas::~TextureAtlas() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

// Shelf packing: the first shelf tall enough (and not much taller) with room, else a new shelf, on
// the first page that has one, else a new page.
bool TextureAtlas::Place(int w, int h, int* page, int* x, int* y) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (size_t i = 0; i < pages_.size(); ++i) {
      Page& p = pages_[i];
      for (Shelf& s : p.shelves)
        if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= def_.pageSize) {
          *page = int(i);
          *x = s.x;
          *y = s.y;
          s.x += w;
          return true;
        }
      if (p.top + h <= def_.pageSize) {
        p.shelves.push_back({p.top, h, w});
        *page = int(i);
        *x = 0;
        *y = p.top;
        p.top += h;
        return true;
      }
    }
    if (int(pages_.size()) < def_.maxPages) {
      SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, def_.pageSize,
                                         def_.pageSize);
      if (!t) return false;
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      pages_.push_back(Page{t, {}, 0, 0, 0});
      continue;  // the new page has room
    }
    // Full. When many of the pictures packed are gone (old texts), everything is packed afresh as it
    // is drawn again; otherwise the picture keeps a texture of its own.
    Sweep();
    size_t gone = 0;
    for (const Page& p : pages_) gone += size_t(p.gone);
    if (attempt > 0 || gone * 4 < slots_.size() + gone + 4) return false;
    Reset();
  }
  return false;
}

void TextureAtlas::Reset() {
  slots_.clear();
  for (Page& p : pages_) {
    p.shelves.clear();
    p.top = 0;
    p.pictures = 0;
    p.gone = 0;
  }
}

SDL_Texture* TextureAtlas::Find(const std::shared_ptr<const SpriteImage>& image, SDL_Rect* area, int* made) {
  if (auto it = slots_.find(image->Id()); it != slots_.end()) {
    const Slot& s = it->second;
    if (image->Version() != 0) {  // drawn into since: a texture of its own from now on
      Page& p = pages_[size_t(s.page)];
      --p.pictures;
      ++p.gone;
      slots_.erase(it);
      return nullptr;
    }
    *area = {s.x, s.y, s.w, s.h};
    return pages_[size_t(s.page)].texture;
  }
  const SDL_Surface* src = image->Surface();
  const int w = image->Width(), h = image->Height();
  if (!src || image->Version() != 0 || w <= 0 || h <= 0 || w > def_.largest || h > def_.largest ||
      src->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(src))
    return nullptr;
  int page = 0, x = 0, y = 0;
  if (!Place(w + 2, h + 2, &page, &x, &y)) return nullptr;
  // The picture inside a frame of its own edge pixels.
  const int fw = w + 2, fh = h + 2;
  framed_.resize(size_t(fw) * size_t(fh));
  for (int row = 0; row < fh; ++row) {
    const int sy = std::clamp(row - 1, 0, h - 1);
    const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
    uint32_t* out = framed_.data() + size_t(row) * size_t(fw);
    out[0] = line[0];
    std::memcpy(out + 1, line, size_t(w) * 4);
    out[fw - 1] = line[w - 1];
  }
  Page& p = pages_[size_t(page)];
  const SDL_Rect at{x, y, fw, fh};
  ++*made;
  if (SDL_UpdateTexture(p.texture, &at, framed_.data(), fw * 4) != 0) return nullptr;
  ++p.pictures;
  slots_.emplace(image->Id(), Slot{image, page, x + 1, y + 1, w, h});
  *area = {x + 1, y + 1, w, h};
  return p.texture;
}

void TextureAtlas::Sweep() {
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (!it->second.image.expired()) {
      ++it;
      continue;
    }
    Page& p = pages_[size_t(it->second.page)];
    ++p.gone;
    if (--p.pictures == 0) {  // nothing left on it: packed afresh
      p.shelves.clear();
      p.top = 0;
      p.gone = 0;
    }
    it = slots_.erase(it);
  }
}

}  // namespace rf
