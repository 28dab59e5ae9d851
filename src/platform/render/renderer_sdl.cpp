#include "platform/render/renderer_sdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "platform/render/window.h"

namespace rf {

namespace {

SDL_Color ToSdl(Rgba c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Surface* surface, LogFn log)
    : renderer_(r), surface_(surface), log_(std::move(log)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  PointF size = OutputSize();
  view_ = {0.0f, 0.0f, size.x, size.y};
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(Window& window, bool vsync, std::string* error, LogFn log) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window.Handle(), -1, flags);
  if (!r) r = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    if (error) *error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, std::move(log)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Software(int width, int height, std::string* error, LogFn log) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    if (error) *error = "software renderer size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    if (error) *error = std::string("cannot create the off-screen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s, std::move(log)));
}

SdlRenderer::~SdlRenderer() {
  ClearScaled();
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::Log(const std::string& line) const {
  if (log_) {
    log_(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

PointF SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlRenderer::SetVsync(bool on) { return SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0; }

void SdlRenderer::BeginFrame(Rgba clear) {
  ++stats_.frames;
  PointF size = OutputSize();
  view_ = {0.0f, 0.0f, size.x, size.y};
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderer::TextureFor(const Sprite& sprite) {
  const auto& image = sprite.Image();
  auto it = textures_.find(image->Id());
  if (it != textures_.end()) return it->second.texture;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, image->Surface());
  if (!t) {
    Log(std::string("renderer: cannot make a texture (") + SDL_GetError() + ")");
  } else {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  // A failed texture is remembered as null so the error is logged once per image.
  textures_.emplace(image->Id(), CachedTexture{image, t});
  return t;
}

// SDL's software renderer draws a copy whose size differs from the image's by stretching the
// image (bilinear) into a temporary surface of the destination's size and blending that: two
// allocations and a stretch per copy. The same stretch made once and kept gives the same pixels,
// and the copy becomes a plain blend of an image of the destination's size.
SdlRenderer::ScaledTexture* SdlRenderer::ScaledFor(const Sprite& sprite, int w, int h) {
  const auto& image = sprite.Image();
  ScaledKey key{image->Id(), w, h};
  ++drawCount_;
  auto it = scaled_.find(key);
  if (it != scaled_.end()) {
    it->second.lastUse = drawCount_;
    return &it->second;
  }
  size_t bytes = size_t(w) * size_t(h) * 4;
  if (bytes > scaledBudget_ / 4) return nullptr;  // too large to keep: drawn scaled as before
  SDL_Surface* src = SDL_ConvertSurfaceFormat(image->Surface(), SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = src && dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0;
  if (src) SDL_FreeSurface(src);
  if (!ok) {  // not remembered: the plain scaled path still draws it
    if (dst) SDL_FreeSurface(dst);
    return nullptr;
  }
  if (scaledBytes_ + bytes > scaledBudget_) TrimScaled(scaledBudget_ - bytes - scaledBudget_ / 4);
  scaledBytes_ += bytes;
  return &scaled_.emplace(key, ScaledTexture{image, dst, nullptr, bytes, drawCount_}).first->second;
}

namespace {

// Blends straight-alpha ARGB `src` onto ARGB `dst` at (x, y), clipped, colours and alpha first
// multiplied by `tint`: the arithmetic of SDL's own modulating blend blitter.
void BlendOnto(SDL_Surface* dst, const SDL_Surface* src, int x, int y, Rgba tint) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
  if (x0 >= x1 || y0 >= y1) return;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
  // The clear streams past the caches, so every destination line is a miss: ask for all of them
  // at once rather than one after another.
  for (int row = y0; row < y1; ++row) {
    auto* line = static_cast<uint8_t*>(dst->pixels) + row * dst->pitch;
    for (int b = x0 * 4; b < x1 * 4; b += 64) __builtin_prefetch(line + b, 1);
    __builtin_prefetch(line + x1 * 4 - 1, 1);
  }
  for (int row = y0; row < y1; ++row) {
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                      (row - y) * src->pitch) + (x0 - x);
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + row * dst->pitch) + x0;
    for (int i = 0, n = x1 - x0; i < n; ++i) {
      const uint32_t p = s[i];
      uint32_t sa = p >> 24, sr = (p >> 16) & 0xFF, sg = (p >> 8) & 0xFF, sb = p & 0xFF;
      if (!plain) {
        sr = sr * tr / 255;
        sg = sg * tg / 255;
        sb = sb * tb / 255;
        sa = sa * ta / 255;
      } else if (sa == 255) {
        d[i] = p;
        continue;
      }
      if (sa == 0) continue;
      if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
      }
      const uint32_t q = d[i], k = 255 - sa;
      const uint32_t da = sa + k * (q >> 24) / 255, dr = sr + k * ((q >> 16) & 0xFF) / 255;
      const uint32_t dg = sg + k * ((q >> 8) & 0xFF) / 255, db = sb + k * (q & 0xFF) / 255;
      d[i] = da << 24 | dr << 16 | dg << 8 | db;
    }
  }
}

}  // namespace

// Into our own surface the copy is blended here (after the queued draws before it, so the order
// holds); SDL's blitter for it costs several times as much per pixel. A window's software
// renderer gets an unscaled texture copy instead.
bool SdlRenderer::DrawScaled(ScaledTexture& copy, int x, int y, Rgba tint) {
  if (surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface_)) {
    SDL_RenderFlush(renderer_);
    BlendOnto(surface_, copy.pixels, x, y, tint);
    return true;
  }
  if (!copy.texture) {
    copy.texture = SDL_CreateTextureFromSurface(renderer_, copy.pixels);
    if (!copy.texture) return false;
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureColorMod(copy.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(copy.texture, tint.a);
  SDL_Rect r{x, y, copy.pixels->w, copy.pixels->h};
  return SDL_RenderCopy(renderer_, copy.texture, nullptr, &r) == 0;
}

// Drops the least recently drawn copies until at most `budget` bytes are held.
void SdlRenderer::TrimScaled(size_t budget) {
  std::vector<std::pair<uint64_t, ScaledKey>> byAge;
  byAge.reserve(scaled_.size());
  for (const auto& [key, t] : scaled_) byAge.emplace_back(t.lastUse, key);
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [age, key] : byAge) {
    if (scaledBytes_ <= budget) break;
    auto it = scaled_.find(key);
    scaledBytes_ -= it->second.bytes;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    SDL_FreeSurface(it->second.pixels);
    scaled_.erase(it);
  }
}

void SdlRenderer::ClearScaled() {
  for (auto& [key, t] : scaled_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    SDL_FreeSurface(t.pixels);
  }
  scaled_.clear();
  scaledBytes_ = 0;
}

void SdlRenderer::SetScaledCache(bool on) {
  scaledOn_ = on;
  if (!on) ClearScaled();
}

void SdlRenderer::DrawSprite(const Sprite& sprite, RectF dst, float rotationDeg, Rgba tint, bool flipX) {
  ++stats_.sprites;
  if (sprite.Empty()) {
    ++stats_.spritesEmpty;
    return;
  }
  if (!IsVisible(dst, rotationDeg, view_)) {
    ++stats_.spritesCulled;
    return;
  }
  SDL_Texture* t = TextureFor(sprite);
  if (!t) return;
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  if (rotationDeg == 0.0f && !flipX && software_ && scaledOn_) {
    // The software renderer truncates the destination to whole pixels the same way.
    SDL_Rect r{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
    const SDL_Surface* img = sprite.Image()->Surface();
    if (r.w > 0 && r.h > 0 && r.w <= 8192 && r.h <= 8192 && (r.w != img->w || r.h != img->h)) {
      ScaledTexture* copy = ScaledFor(sprite, r.w, r.h);
      if (copy && DrawScaled(*copy, r.x, r.y, tint)) return;
    }
  }
  if (rotationDeg == 0.0f && !flipX) {
    SDL_RenderCopyF(renderer_, t, nullptr, &d);  // the plain copy is much cheaper in software
  } else {
    SDL_RenderCopyExF(renderer_, t, nullptr, &d, rotationDeg, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
}

void SdlRenderer::DrawSpriteSliced(const Sprite& sprite, RectF dst, float border, float drawnBorder, Rgba tint) {
  ++stats_.sprites;
  if (sprite.Empty()) {
    ++stats_.spritesEmpty;
    return;
  }
  if (!IsVisible(dst, 0.0f, view_)) {
    ++stats_.spritesCulled;
    return;
  }
  SDL_Texture* t = TextureFor(sprite);
  if (!t) return;
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  for (const SlicePiece& p : SliceImage(sprite.Width(), sprite.Height(), border, dst, drawnBorder)) {
    SDL_Rect src{int(std::lround(p.src.x)), int(std::lround(p.src.y)), int(std::lround(p.src.w)),
                 int(std::lround(p.src.h))};
    // Whole pixels, so neighbouring pieces meet without seams.
    const float x0 = std::round(p.dst.x), y0 = std::round(p.dst.y);
    SDL_FRect d{x0, y0, std::round(p.dst.x + p.dst.w) - x0, std::round(p.dst.y + p.dst.h) - y0};
    if (src.w > 0 && src.h > 0 && d.w > 0 && d.h > 0) SDL_RenderCopyF(renderer_, t, &src, &d);
  }
}

void SdlRenderer::DrawSpriteFilled(const Sprite& sprite, RectF dst, float fraction, FillMethod method,
                                   float rotationDeg, Rgba tint, bool flipX) {
  ++stats_.fills;
  if (sprite.Empty() || !IsVisible(dst, rotationDeg, view_)) return;
  FillGeometry g = MakeFillGeometry(dst, fraction, method, rotationDeg, flipX);
  if (g.indices.empty()) return;
  SDL_Texture* t = TextureFor(sprite);
  if (!t) return;
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  std::vector<SDL_Vertex> verts;
  verts.reserve(g.vertices.size());
  for (const auto& v : g.vertices) verts.push_back({{v.pos.x, v.pos.y}, ToSdl(tint), {v.uv.x, v.uv.y}});
  SDL_RenderGeometry(renderer_, t, verts.data(), static_cast<int>(verts.size()), g.indices.data(),
                     static_cast<int>(g.indices.size()));
}

void SdlRenderer::DrawRect(RectF rect, Rgba color, bool filled) {
  ++stats_.rects;
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  if (filled) {
    SDL_RenderFillRectF(renderer_, &r);
  } else {
    SDL_RenderDrawRectF(renderer_, &r);
  }
}

void SdlRenderer::DrawCircle(PointF center, float radius, Rgba color, bool filled) {
  ++stats_.circles;
  if (!(radius > 0.0f)) return;
  int segments = std::clamp(static_cast<int>(radius * 0.5f), 16, 96);
  std::vector<SDL_FPoint> ring(segments + 1);
  for (int i = 0; i <= segments; ++i) {
    float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    ring[i] = {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
  }
  if (!filled) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(renderer_, ring.data(), static_cast<int>(ring.size()));
    return;
  }
  std::vector<SDL_Vertex> verts;
  verts.reserve(segments + 2);
  SDL_Color c = ToSdl(color);
  verts.push_back({{center.x, center.y}, c, {0.0f, 0.0f}});
  for (const auto& p : ring) verts.push_back({p, c, {0.0f, 0.0f}});
  std::vector<int> idx;
  idx.reserve(segments * 3);
  for (int i = 1; i <= segments; ++i) idx.insert(idx.end(), {0, i, i + 1});
  SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void SdlRenderer::SweepTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.image.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (it->second.image.expired()) {
      scaledBytes_ -= it->second.bytes;
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      SDL_FreeSurface(it->second.pixels);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
  framesSinceSweep_ = 0;
}

void SdlRenderer::EndFrame() {
  SDL_RenderPresent(renderer_);
  // Images whose last Sprite is gone (old texts, an unloaded scene) give back their textures.
  if (++framesSinceSweep_ >= 300 || textures_.size() > 4096) SweepTextures();
}

bool SdlRenderer::SavePng(const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    Log("screenshot " + path + ": the target has no size (" + SDL_GetError() + ")");
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    Log("screenshot " + path + ": out of memory");
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!ok) {
    Log("screenshot " + path + ": cannot read the pixels back (" + SDL_GetError() + ")");
  } else if (IMG_SavePNG(shot, path.c_str()) != 0) {
    Log("screenshot " + path + ": cannot write the file (" + IMG_GetError() + ")");
    ok = false;
  }
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace rf
