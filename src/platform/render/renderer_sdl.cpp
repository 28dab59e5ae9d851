#include "platform/render/renderer_sdl.h"

#include <SDL.h>
#include <SDL_image.h>

// Four pixels at a time where the processor has SSE2 (every x86-64; the web build with -msimd128
// -msse2); elsewhere (ARM) the scalar blend gives the same pixels.
#if defined(__SSE2__)
#include <emmintrin.h>
#define BLEND_WITH_SSE2 1
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/render/window.h"

namespace rf {

namespace {

SDL_Color ToSdl(Rgba c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// The smallest rectangle holding every pixel of an ARGB surface whose alpha is not 0 (empty when none).
SDL_Rect InkBounds(const SDL_Surface* s) {
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    int first = -1, last = -1;
    for (int x = 0; x < s->w; ++x)
      if (row[x] >> 24) {
        if (first < 0) first = x;
        last = x;
      }
    if (first < 0) continue;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A picture turned `degrees` clockwise about its centre into `out` (cleared, its centre at out's
// centre), mirrored first when `flipX`; bilinear, straight alpha, what lies outside the picture
// clear. This is SDL's own smooth turn in arithmetic (each output pixel samples the four source
// pixels around the point that turns onto it), done here without the surfaces and renderer SDL
// makes for every turn.
void TurnInto(const SDL_Surface* src, SDL_Surface* out, int degrees, bool flipX) {
  const double a = double(degrees) * std::numbers::pi / 180.0;
  const float c = float(std::cos(a)), s = float(std::sin(a));
  const int w = src->w, h = src->h;
  const float cx = 0.5f * float(out->w), cy = 0.5f * float(out->h);
  const auto* base = static_cast<const uint8_t*>(src->pixels);
  auto at = [&](int x, int y) -> uint32_t {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return reinterpret_cast<const uint32_t*>(base + y * src->pitch)[x];
  };
  // Two channels at once in the 0x00FF00FF lanes; weights out of 256 keep every lane within 16 bits.
  auto mix = [](uint32_t p, uint32_t q, uint32_t t) {
    const uint32_t rb = (((p & 0x00FF00FFu) * (256 - t) + (q & 0x00FF00FFu) * t) >> 8) & 0x00FF00FFu;
    const uint32_t ag = ((((p >> 8) & 0x00FF00FFu) * (256 - t) + ((q >> 8) & 0x00FF00FFu) * t)) & 0xFF00FF00u;
    return rb | ag;
  };
  // The source column steps by du for each output pixel to the right (mirrored: backwards).
  const float du = flipX ? -c : c;
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    const float vy = float(y) + 0.5f - cy, vx = 0.5f - cx;
    // The source point (less half a pixel, for the sampling) of this row's first output pixel.
    const float u = vx * c + vy * s + 0.5f * float(w) - 0.5f;
    const float su0 = flipX ? float(w - 1) - u : u;
    const float v0 = -vx * s + vy * c + 0.5f * float(h) - 0.5f;
    // Only the output pixels whose source point lies on the picture (a pixel to spare each side).
    float lo = 0.0f, hi = float(out->w);
    auto within = [&lo, &hi](float start, float step, float min, float max) {
      if (step == 0.0f) {
        if (!(start > min && start < max)) hi = lo;
        return;
      }
      float x1 = (min - start) / step, x2 = (max - start) / step;
      if (x1 > x2) std::swap(x1, x2);
      lo = std::max(lo, x1);
      hi = std::min(hi, x2);
    };
    within(su0, du, -1.0f, float(w));
    within(v0, -s, -1.0f, float(h));
    if (!(hi > lo)) continue;
    const int xFrom = std::max(0, int(lo) - 1), xTo = std::min(out->w, int(hi) + 2);
    for (int x = xFrom; x < xTo; ++x) {
      const float su = su0 + du * float(x), v = v0 - s * float(x);
      if (su >= 0.0f && v >= 0.0f && su < float(w - 1) && v < float(h - 1)) {
        // Inside: the four neighbours exist, and truncation is the floor.
        const int i = int(su), j = int(v);
        const uint32_t tx = uint32_t((su - float(i)) * 256.0f), ty = uint32_t((v - float(j)) * 256.0f);
        const auto* r0 = reinterpret_cast<const uint32_t*>(base + j * src->pitch) + i;
        const auto* r1 = reinterpret_cast<const uint32_t*>(base + (j + 1) * src->pitch) + i;
        row[x] = mix(mix(r0[0], r0[1], tx), mix(r1[0], r1[1], tx), ty);
        continue;
      }
      if (!(su > -1.0f && v > -1.0f && su < float(w) && v < float(h))) continue;
      const float fx = std::floor(su), fy = std::floor(v);
      const int i = int(fx), j = int(fy);
      const uint32_t tx = uint32_t((su - fx) * 256.0f), ty = uint32_t((v - fy) * 256.0f);
      row[x] = mix(mix(at(i, j), at(i + 1, j), tx), mix(at(i, j + 1), at(i + 1, j + 1), tx), ty);
    }
  }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Surface* surface, LogFn log, bool ownsSurface)
    : renderer_(r), surface_(surface), ownsSurface_(ownsSurface), log_(std::move(log)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (!software_) atlas_ = std::make_unique<TextureAtlas>(renderer_);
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
  std::unique_ptr<SdlRenderer> self(new SdlRenderer(r, nullptr, std::move(log)));
  // A window's kept copies live as long as the window: what one view draws at its sizes and angles,
  // not every angle ever drawn.
  self->scaledBudget_ = kWindowCopiesBytes;
  if (self->software_) {
    // Frames are drawn into a surface of our own and handed to the window's renderer as one texture.
    self->window_ = r;
    self->renderer_ = nullptr;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    if (!self->FitFrameSurface(std::max(w, 1), std::max(h, 1), error)) return nullptr;
  }
  return self;
}

// A window's software renderer: surface_ (and the renderer drawing into it, and the texture that hands
// it to the window) made anew at `width` x `height`. The old ones stay when that fails.
bool SdlRenderer::FitFrameSurface(int width, int height, std::string* error) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
  SDL_Texture* t =
      r ? SDL_CreateTexture(window_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height) : nullptr;
  if (!t) {
    if (error) *error = std::string("cannot make the window's frame surface: ") + SDL_GetError();
    if (r) SDL_DestroyRenderer(r);
    if (s) SDL_FreeSurface(s);
    return false;
  }
  if (renderer_) {
    DropTextures();
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_) SDL_FreeSurface(surface_);
  if (frame_) SDL_DestroyTexture(frame_);
  renderer_ = r;
  surface_ = s;
  frame_ = t;
  ownsSurface_ = true;
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  view_ = {0.0f, 0.0f, float(width), float(height)};
  return true;
}

// Textures belong to the SDL renderer they were made for; the kept pixels do not.
void SdlRenderer::DropTextures() {
  SDL_RenderFlush(renderer_);
  if (atlas_) atlas_ = std::make_unique<TextureAtlas>(renderer_);
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  textures_.clear();
  for (auto& [key, copy] : scaled_)
    if (copy.texture) {
      SDL_DestroyTexture(copy.texture);
      copy.texture = nullptr;
    }
}

namespace {
// SDL's software renderer drawing into `target`, or null with the reason in `error`.
SDL_Renderer* SoftwareRendererOn(SDL_Surface* target, std::string* error) {
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  if (!r && error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
  return r;
}
}  // namespace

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
  SDL_Renderer* r = SoftwareRendererOn(s, error);
  if (!r) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s, std::move(log)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::OnSurface(SDL_Surface* target, std::string* error, LogFn log) {
  if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (error) *error = "a software renderer draws only into ARGB8888 surfaces";
    return nullptr;
  }
  SDL_Renderer* r = SoftwareRendererOn(target, error);
  if (!r) return nullptr;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, target, std::move(log), false));
}

bool SdlRenderer::Retarget(SDL_Surface* target, std::string* error) {
  if (target == surface_) return true;
  if (ownsSurface_ || !target || target->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (error) *error = "only a renderer drawing into a caller's surface moves, and only to an ARGB8888 one";
    return false;
  }
  SDL_Renderer* r = SoftwareRendererOn(target, error);
  if (!r) return false;
  DropTextures();
  SDL_DestroyRenderer(renderer_);
  renderer_ = r;
  surface_ = target;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const PointF size = OutputSize();
  view_ = {0.0f, 0.0f, size.x, size.y};
  return true;
}

SdlRenderer::~SdlRenderer() {
  ClearScaled();
  atlas_.reset();
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  SDL_DestroyRenderer(renderer_);
  if (surface_ && ownsSurface_) SDL_FreeSurface(surface_);
  if (frame_) SDL_DestroyTexture(frame_);
  if (window_) SDL_DestroyRenderer(window_);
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
  SDL_GetRendererOutputSize(window_ ? window_ : renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlRenderer::SetVsync(bool on) { return SDL_RenderSetVSync(Handle(), on ? 1 : 0) == 0; }

void SdlRenderer::BeginFrame(Rgba clear) {
  ++stats_.frames;
  ++frameCount_;
  PointF size = OutputSize();
  if (window_ && size.x >= 1 && size.y >= 1 && (int(size.x) != surface_->w || int(size.y) != surface_->h)) {
    // The window changed size: so does the surface its frames are drawn into.
    std::string error;
    if (!FitFrameSurface(int(size.x), int(size.y), &error)) Log("renderer: " + error);
    size = {float(surface_->w), float(surface_->h)};
  }
  view_ = {0.0f, 0.0f, size.x, size.y};
  covered_.clear();
  if (software_ && scaledOn_ && DrawsOntoOwnSurface()) {
    SDL_RenderFlush(renderer_);
    clearPending_ = true;
    clearColor_ = clear;
    return;
  }
  clearPending_ = false;
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

namespace {
void BlendOnto(SDL_Surface* dst, const SDL_Surface* src, int x, int y, Rgba tint, bool opaque);
}  // namespace

// The clear put off by BeginFrame, of every pixel no picture drawn since has covered.
void SdlRenderer::FlushClear() {
  if (!clearPending_) return;
  clearPending_ = false;
  const Rgba c = clearColor_;
  if (covered_.empty()) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    return;
  }
  const uint32_t pixel = uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
  for (int y = 0; y < surface_->h; ++y) {
    spans_.clear();
    for (const SDL_Rect& r : covered_)
      if (y >= r.y && y < r.y + r.h) spans_.emplace_back(r.x, r.x + r.w);
    std::sort(spans_.begin(), spans_.end());
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
    int x = 0;
    for (const auto& [from, to] : spans_) {
      if (from > x) std::fill(row + x, row + from, pixel);
      x = std::max(x, to);
    }
    if (x < surface_->w) std::fill(row + x, row + surface_->w, pixel);
  }
  covered_.clear();
}

// While the clear waits: a picture at its own size landing on pixels nothing has covered yet clears
// just those (while they are in the cache) and is blended over them, or is copied when opaque. False
// when it cannot be drawn so; the caller then clears and draws it the ordinary way.
bool SdlRenderer::DrawFirst(const Sprite& sprite, RectF dst, Rgba tint) {
  const SDL_Surface* img = sprite.Image()->Surface();
  const SDL_Rect r{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (r.w != img->w || r.h != img->h || img->format->format != SDL_PIXELFORMAT_ARGB8888 || covered_.size() >= 256)
    return false;
  const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const int x1 = std::min(surface_->w, r.x + r.w), y1 = std::min(surface_->h, r.y + r.h);
  if (x0 >= x1 || y0 >= y1) return true;  // nothing of it on the target
  const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
  for (const SDL_Rect& c : covered_)
    if (clip.x < c.x + c.w && c.x < clip.x + clip.w && clip.y < c.y + c.h && c.y < clip.y + clip.h) return false;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  const bool opaque = sprite.Image()->Opaque() && plain;
  if (!opaque) {
    const Rgba c = clearColor_;
    const uint32_t pixel = uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
      std::fill(row + x0, row + x1, pixel);
    }
  }
  BlendOnto(surface_, img, r.x, r.y, tint, opaque);
  covered_.push_back(clip);
  return true;
}

// A picture drawn into (a floor chunk) and copied pixel for pixel, as chunks are, gets a texture sampled
// without smoothing: the same pixels (every sample falls on a texel's centre), and a rasteriser that
// runs on the processor (llvmpipe under Xvfb, SwiftShader in a browser without a GPU) copies it
// faster. Drawn any other way once, it is smoothed from then on.
SDL_Texture* SdlRenderer::TextureFor(const Sprite& sprite, SDL_Rect* area, bool exactCopy, SDL_Rect* ink) {
  const auto& image = sprite.Image();
  if (ink) *ink = {0, 0, image->Width(), image->Height()};
  if (atlas_) {
    int made = 0;
    SDL_Texture* page = atlas_->Find(image, area, &made);
    stats_.texturesMade += made;
    if (page) return page;
  }
  *area = {0, 0, image->Width(), image->Height()};
  bool smoothed = !exactCopy || image->Version() == 0 || software_;
  auto it = textures_.find(image->Id());
  if (it != textures_.end()) {
    smoothed = smoothed || it->second.smoothed;
    if (it->second.version == image->Version() && (it->second.nearest == !smoothed || !it->second.texture)) {
      if (ink && it->second.inkW >= 0) *ink = {it->second.inkX, it->second.inkY, it->second.inkW, it->second.inkH};
      it->second.lastFrame = frameCount_;
      return it->second.texture;
    }
    // Drawn into since (a pre-rendered chunk), or drawn smoothed for the first time: made again.
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, image->Surface());
  ++stats_.texturesMade;
  if (!t) {
    Log(std::string("renderer: cannot make a texture (") + SDL_GetError() + ")");
  } else {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smoothed ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  // A failed texture is remembered as null so the error is logged once per image.
  CachedTexture& kept =
      textures_.emplace(image->Id(), CachedTexture{image, t, image->Version(), t && !smoothed, smoothed && image->Version() != 0})
          .first->second;
  kept.lastFrame = frameCount_;
  if (image->Version() != 0 && !image->Opaque()) {
    // A chunk of a layer over the floor shows only where something was drawn into it: copies of it
    // need not cover the rest, whose clear pixels leave what lies under them as it is.
    const SDL_Rect r = InkBounds(image->Surface());
    kept.inkX = r.x;
    kept.inkY = r.y;
    kept.inkW = r.w;
    kept.inkH = r.h;
    if (ink) *ink = r;
  }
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
  if (it != scaled_.end() && it->second.version == image->Version()) {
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
  return Remember(key, sprite, dst, 0, 0);
}

// Keeps `pixels` (owned from now on) under `key`, replacing an older copy of the same key, within
// the budget.
SdlRenderer::ScaledTexture* SdlRenderer::Remember(const ScaledKey& key, const Sprite& sprite, SDL_Surface* pixels,
                                                  int offX, int offY) {
  if (auto old = scaled_.find(key); old != scaled_.end()) {
    scaledBytes_ -= old->second.bytes;
    if (old->second.texture) SDL_DestroyTexture(old->second.texture);
    SDL_FreeSurface(old->second.pixels);
    scaled_.erase(old);
  }
  const size_t bytes = size_t(pixels->w) * size_t(pixels->h) * 4;
  if (scaledBytes_ + bytes > scaledBudget_) TrimScaled(scaledBudget_ - std::min(scaledBudget_, bytes + scaledBudget_ / 4));
  scaledBytes_ += bytes;
  const uint64_t version = sprite.Image() ? sprite.Image()->Version() : 0;
  ScaledTexture copy{sprite.Image(), version, pixels, nullptr, offX, offY, bytes, drawCount_};
  return &scaled_.emplace(key, copy).first->second;
}

// SDL's software renderer turns a rotated copy anew every time it is drawn (a new surface, the
// image stretched and turned into it). Here it is turned once per whole degree and kept; drawing it
// is then a plain blend. As SDL does, the image is first stretched to the drawn size (the kept
// stretch, SDL's own), then turned (TurnInto, SDL's smooth turn without its surfaces and renderer).
SdlRenderer::ScaledTexture* SdlRenderer::TurnedFor(const Sprite& sprite, int w, int h, int degrees, bool flipX) {
  const auto& image = sprite.Image();
  const ScaledKey key{image->Id(), w, h, degrees + (flipX ? 360 : 0)};
  ++drawCount_;
  auto it = scaled_.find(key);
  if (it != scaled_.end() && it->second.version == image->Version()) {
    it->second.lastUse = drawCount_;
    return &it->second;
  }
  const double a = degrees * std::numbers::pi / 180.0;
  const double c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
  // The turned rectangle's bounds, with a pixel to spare on every side for the smoothing.
  const int bw = int(std::ceil(w * c + h * sn)) + 2, bh = int(std::ceil(w * sn + h * c)) + 2;
  if (size_t(bw) * size_t(bh) * 4 > scaledBudget_ / 4) return nullptr;
  const SDL_Surface* img = image->Surface();
  const SDL_Surface* sized = nullptr;
  if (img->w == w && img->h == h && img->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(img)) {
    sized = img;
  } else if (ScaledTexture* stretched = ScaledFor(sprite, w, h)) {
    sized = stretched->pixels;
  }
  if (!sized) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  TurnInto(sized, out, degrees, flipX);
  return Remember(key, sprite, out, -bw / 2, -bh / 2);
}

// A piece of an image (a nine-slice frame's edge or middle) stretched once to the size it is drawn at.
SdlRenderer::ScaledTexture* SdlRenderer::PieceFor(const Sprite& sprite, int sx, int sy, int sw, int sh, int w, int h) {
  const auto& image = sprite.Image();
  const uint64_t part = uint64_t(uint16_t(sx)) << 48 | uint64_t(uint16_t(sy)) << 32 | uint64_t(uint16_t(sw)) << 16 |
                        uint64_t(uint16_t(sh));
  const ScaledKey key{image->Id(), w, h, -1, part};
  ++drawCount_;
  auto it = scaled_.find(key);
  if (it != scaled_.end() && it->second.version == image->Version()) {
    it->second.lastUse = drawCount_;
    return &it->second;
  }
  if (size_t(w) * size_t(h) * 4 > scaledBudget_ / 4) return nullptr;
  SDL_Surface* img = image->Surface();
  if (img->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(img)) return nullptr;
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<uint8_t*>(img->pixels) + sy * img->pitch + sx * 4,
                                                         sw, sh, 32, img->pitch, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  const bool ok = view && out && SDL_SoftStretchLinear(view, nullptr, out, nullptr) == 0;
  if (view) SDL_FreeSurface(view);
  if (!ok) {
    if (out) SDL_FreeSurface(out);
    return nullptr;
  }
  return Remember(key, sprite, out, 0, 0);
}

bool SdlRenderer::DrawsOntoOwnSurface() const {
  return surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface_);
}

namespace {

#if BLEND_WITH_SSE2
// floor(x / 255) for 0 <= x <= 255 * 255, in every 16-bit lane.
inline __m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels (the low 64 bits of `s` and `d`): the arithmetic of the scalar blend below, exactly.
inline __m128i BlendTwo(__m128i s8, __m128i d8, __m128i tint16, bool plain) {
  const __m128i zero = _mm_setzero_si128();
  __m128i s = _mm_unpacklo_epi8(s8, zero);
  if (!plain) s = Div255(_mm_mullo_epi16(s, tint16));
  // Each pixel's alpha in all four of its lanes (ARGB in memory is B, G, R, A).
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  // Colours multiplied by alpha; the alpha lane keeps alpha itself.
  __m128i pre = Div255(_mm_mullo_epi16(s, a));
  pre = _mm_or_si128(_mm_andnot_si128(alphaLanes, pre), _mm_and_si128(alphaLanes, s));
  const __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), a);
  const __m128i d = _mm_unpacklo_epi8(d8, zero);
  return _mm_add_epi16(pre, Div255(_mm_mullo_epi16(k, d)));
}
#endif

// Blends straight-alpha ARGB pixels (`w` x `h` at `src`, `srcPitch` bytes a line) onto ARGB `dst`
// at (x, y), clipped, colours and alpha first multiplied by `tint`: the arithmetic of SDL's own
// modulating blend blitter. An `opaque` source drawn untinted is copied.
void BlendPixels(SDL_Surface* dst, const uint8_t* src, int srcPitch, int w, int h, int x, int y, Rgba tint,
                 bool opaque) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst->w, x + w), y1 = std::min(dst->h, y + h);
  if (x0 >= x1 || y0 >= y1) return;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  if (plain && opaque) {
    for (int row = y0; row < y1; ++row)
      std::memcpy(static_cast<uint8_t*>(dst->pixels) + row * dst->pitch + x0 * 4,
                  src + (row - y) * srcPitch + (x0 - x) * 4, size_t(x1 - x0) * 4);
    return;
  }
  const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
#if BLEND_WITH_SSE2
  const __m128i tint16 = _mm_set_epi16(short(ta), short(tr), short(tg), short(tb), short(ta), short(tr), short(tg),
                                       short(tb));
  const __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(int(0xFF000000u));
#endif
  // The clear streams past the caches, so every destination line is a miss: ask for the lines of a
  // small picture at once rather than one after another.
  if (y1 - y0 <= 64) {
    for (int row = y0; row < y1; ++row) {
      auto* line = static_cast<uint8_t*>(dst->pixels) + row * dst->pitch;
      for (int b = x0 * 4; b < x1 * 4; b += 64) __builtin_prefetch(line + b, 1);
      __builtin_prefetch(line + x1 * 4 - 1, 1);
    }
  }
  for (int row = y0; row < y1; ++row) {
    const auto* s = reinterpret_cast<const uint32_t*>(src + (row - y) * srcPitch) + (x0 - x);
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + row * dst->pitch) + x0;
    const int n = x1 - x0;
    int i = 0;
#if BLEND_WITH_SSE2
    for (; i + 4 <= n; i += 4) {
      const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i alpha = _mm_and_si128(sv, alphaMask);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;  // four clear pixels
      if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);  // four opaque ones
        continue;
      }
      const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      const __m128i lo = BlendTwo(sv, dv, tint16, plain);
      const __m128i hi = BlendTwo(_mm_srli_si128(sv, 8), _mm_srli_si128(dv, 8), tint16, plain);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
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

void BlendOnto(SDL_Surface* dst, const SDL_Surface* src, int x, int y, Rgba tint, bool opaque = false) {
  BlendPixels(dst, static_cast<const uint8_t*>(src->pixels), src->pitch, src->w, src->h, x, y, tint, opaque);
}

}  // namespace

// Into our own surface the copy is blended here (after the queued draws before it, so the order
// holds); SDL's blitter for it costs several times as much per pixel. A window's software
// renderer gets an unscaled texture copy instead.
bool SdlRenderer::DrawScaled(ScaledTexture& copy, int x, int y, Rgba tint) {
  if (DrawsOntoOwnSurface()) {
    SDL_RenderFlush(renderer_);
    BlendOnto(surface_, copy.pixels, x, y, tint);
    return true;
  }
  if (!copy.texture) {
    copy.texture = SDL_CreateTextureFromSurface(renderer_, copy.pixels);
    ++stats_.texturesMade;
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
  FlushClear();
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
  if (clearPending_) {
    if (rotationDeg == 0.0f && !flipX && DrawFirst(sprite, dst, tint)) return;
    FlushClear();
  }
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  if (rotationDeg == 0.0f && !flipX && software_ && scaledOn_) {
    // The software renderer truncates the destination to whole pixels the same way.
    SDL_Rect r{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
    const SDL_Surface* img = sprite.Image()->Surface();
    if (r.w > 0 && r.h > 0 && r.w <= 8192 && r.h <= 8192 && (r.w != img->w || r.h != img->h)) {
      ScaledTexture* copy = ScaledFor(sprite, r.w, r.h);
      if (copy && DrawScaled(*copy, r.x, r.y, tint)) return;
    } else if (r.w == img->w && r.h == img->h && DrawsOntoOwnSurface() &&
               img->format->format == SDL_PIXELFORMAT_ARGB8888) {
      // At its own size onto our surface: blended (or copied, when opaque) here, as the copies above.
      SDL_RenderFlush(renderer_);
      BlendOnto(surface_, img, r.x, r.y, tint, sprite.Image()->Opaque());
      return;
    }
  } else if (software_ && scaledOn_ && std::isfinite(rotationDeg)) {
    const int w = static_cast<int>(std::lround(d.w)), h = static_cast<int>(std::lround(d.h));
    if (w > 0 && h > 0 && w <= 4096 && h <= 4096) {
      int degrees = static_cast<int>(std::lround(std::fmod(double(rotationDeg), 360.0)));
      degrees = ((degrees % 360) + 360) % 360;
      if (ScaledTexture* copy = TurnedFor(sprite, w, h, degrees, flipX)) {
        const float cx = d.x + 0.5f * d.w, cy = d.y + 0.5f * d.h;
        if (DrawScaled(*copy, static_cast<int>(std::lround(cx)) + copy->offX,
                       static_cast<int>(std::lround(cy)) + copy->offY, tint))
          return;
      }
    }
  }
  // Only SDL's own drawing needs the image as a texture of this renderer (the kept copies above do not,
  // so a renderer moved to another surface makes none).
  SDL_Rect area;
  const bool exactCopy = rotationDeg == 0.0f && !flipX && d.x == std::floor(d.x) && d.y == std::floor(d.y) &&
                         d.w == float(sprite.Width()) && d.h == float(sprite.Height());
  SDL_Rect ink;
  SDL_Texture* t = TextureFor(sprite, &area, exactCopy, &ink);
  if (!t) return;
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  // An opaque picture (a floor chunk) drawn without transparency is copied, not blended.
  const bool copied = sprite.Image()->Opaque() && tint.a == 255;
  SDL_SetTextureBlendMode(t, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (exactCopy && !copied && (ink.w != area.w || ink.h != area.h)) {
    // Blended pixel for pixel: only the part that shows.
    if (ink.w <= 0 || ink.h <= 0) return;
    const SDL_Rect src{area.x + ink.x, area.y + ink.y, ink.w, ink.h};
    const SDL_FRect part{d.x + float(ink.x), d.y + float(ink.y), float(ink.w), float(ink.h)};
    SDL_RenderCopyF(renderer_, t, &src, &part);
    return;
  }
  if (rotationDeg == 0.0f && !flipX) {
    SDL_RenderCopyF(renderer_, t, &area, &d);  // the plain copy is much cheaper in software
  } else {
    SDL_RenderCopyExF(renderer_, t, &area, &d, rotationDeg, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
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
  FlushClear();
  SDL_Rect area;
  SDL_Texture* t = TextureFor(sprite, &area);
  if (!t) return;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  const SDL_Surface* img = sprite.Image()->Surface();
  const bool direct = software_ && scaledOn_ && DrawsOntoOwnSurface() && img->format->format == SDL_PIXELFORMAT_ARGB8888;
  for (const SlicePiece& p : SliceImage(sprite.Width(), sprite.Height(), border, dst, drawnBorder)) {
    SDL_Rect src{int(std::lround(p.src.x)), int(std::lround(p.src.y)), int(std::lround(p.src.w)),
                 int(std::lround(p.src.h))};
    // Whole pixels, so neighbouring pieces meet without seams.
    const float x0 = std::round(p.dst.x), y0 = std::round(p.dst.y);
    SDL_FRect d{x0, y0, std::round(p.dst.x + p.dst.w) - x0, std::round(p.dst.y + p.dst.h) - y0};
    if (!(src.w > 0 && src.h > 0 && d.w > 0 && d.h > 0)) continue;
    if (src.x < 0 || src.y < 0 || src.x + src.w > img->w || src.y + src.h > img->h) continue;
    const int dw = int(d.w), dh = int(d.h);
    if (software_ && scaledOn_ && dw <= 8192 && dh <= 8192 && d.x > -16384 && d.y > -16384 && d.x < 16384 && d.y < 16384) {
      if (!IsVisible({d.x, d.y, d.w, d.h}, 0.0f, view_)) continue;
      if (direct && dw == src.w && dh == src.h) {
        // A corner at its own size: blended straight from the image.
        SDL_RenderFlush(renderer_);
        BlendPixels(surface_, static_cast<const uint8_t*>(img->pixels) + src.y * img->pitch + src.x * 4, img->pitch,
                    src.w, src.h, int(d.x), int(d.y), tint, sprite.Image()->Opaque());
        continue;
      }
      // Edges and middle: stretched once to the size they are drawn at and kept, as whole sprites are.
      if (ScaledTexture* copy = PieceFor(sprite, src.x, src.y, src.w, src.h, dw, dh);
          copy && DrawScaled(*copy, int(d.x), int(d.y), tint))
        continue;
    }
    src.x += area.x;  // where the picture lies in its texture
    src.y += area.y;
    SDL_RenderCopyF(renderer_, t, &src, &d);
  }
}

void SdlRenderer::DrawSpriteFilled(const Sprite& sprite, RectF dst, float fraction, FillMethod method,
                                   float rotationDeg, Rgba tint, bool flipX) {
  ++stats_.fills;
  if (sprite.Empty() || !IsVisible(dst, rotationDeg, view_)) return;
  FlushClear();
  if (method == FillMethod::Horizontal && rotationDeg == 0.0f) {
    // A bar: the left part of the picture, copied as any picture is. As geometry, SDL's software
    // renderer drew most of a panel's bars empty at a scaled size (1280 x 720: the details bars).
    const SDL_Surface* img = sprite.Image()->Surface();
    const float f = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    if (!(f > 0.0f) || !(dst.w > 0.0f) || !(dst.h > 0.0f) || img->w <= 0) return;
    // Whole source pixels (at least one: a one-pixel picture is a plain colour), drawn over exactly the fraction.
    const int sw = std::clamp(static_cast<int>(std::ceil(float(img->w) * f - 0.01f)), 1, img->w);
    SDL_Rect area;
    SDL_Texture* t = TextureFor(sprite, &area);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    const SDL_Rect src{area.x + (flipX ? img->w - sw : 0), area.y, sw, img->h};
    const SDL_FRect d{dst.x, dst.y, dst.w * f, dst.h};
    SDL_RenderCopyExF(renderer_, t, &src, &d, 0.0, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return;
  }
  FillGeometry g = MakeFillGeometry(dst, fraction, method, rotationDeg, flipX);
  if (g.indices.empty()) return;
  SDL_Rect area;
  SDL_Texture* t = TextureFor(sprite, &area);
  if (!t) return;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  // Texture coordinates of the picture's place in its texture.
  int tw = 1, th = 1;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  const float u0 = float(area.x) / float(tw), v0 = float(area.y) / float(th);
  const float us = float(area.w) / float(tw), vs = float(area.h) / float(th);
  std::vector<SDL_Vertex> verts;
  verts.reserve(g.vertices.size());
  for (const auto& v : g.vertices)
    verts.push_back({{v.pos.x, v.pos.y}, ToSdl(tint), {u0 + v.uv.x * us, v0 + v.uv.y * vs}});
  SDL_RenderGeometry(renderer_, t, verts.data(), static_cast<int>(verts.size()), g.indices.data(),
                     static_cast<int>(g.indices.size()));
}

void SdlRenderer::DrawRect(RectF rect, Rgba color, bool filled) {
  ++stats_.rects;
  FlushClear();
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  if (filled) {
    SDL_RenderFillRectF(renderer_, &r);
  } else {
    SDL_RenderDrawRectF(renderer_, &r);
  }
}

namespace {

// A circle as SDL draws it: a ring of lines, or a fan of triangles.
void CircleOn(SDL_Renderer* r, PointF center, float radius, Rgba color, bool filled) {
  int segments = std::clamp(static_cast<int>(radius * 0.5f), 16, 96);
  std::vector<SDL_FPoint> ring(segments + 1);
  for (int i = 0; i <= segments; ++i) {
    float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    ring[i] = {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
  }
  if (!filled) {
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(r, ring.data(), static_cast<int>(ring.size()));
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
  SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace

void SdlRenderer::DrawCircle(PointF center, float radius, Rgba color, bool filled) {
  ++stats_.circles;
  if (!(radius > 0.0f)) return;
  FlushClear();
  // On software renderers a circle of a size and colour seen before is a kept picture blended in
  // place: SDL fills its triangles anew every time (the on-screen sticks, every frame).
  if (software_ && scaledOn_ && radius <= 1024.0f && std::isfinite(center.x) && std::isfinite(center.y)) {
    const int eighths = static_cast<int>(std::lround(radius * 8.0f));
    const int side = static_cast<int>(std::ceil(2.0f * radius)) + 4;
    const uint32_t packed = uint32_t(color.r) << 24 | uint32_t(color.g) << 16 | uint32_t(color.b) << 8 | color.a;
    const ScaledKey key{0, eighths, int(packed), filled ? -3 : -4};
    ++drawCount_;
    ScaledTexture* copy = nullptr;
    if (auto it = scaled_.find(key); it != scaled_.end()) {
      it->second.lastUse = drawCount_;
      copy = &it->second;
    } else if (size_t(side) * size_t(side) * 4 <= scaledBudget_ / 4) {
      SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_Renderer* r = out ? SDL_CreateSoftwareRenderer(out) : nullptr;
      if (r) {
        // Written, not blended, onto the clear surface: its colour and alpha as they are.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        CircleOn(r, {0.5f * float(side), 0.5f * float(side)}, float(eighths) / 8.0f, color, filled);
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
        copy = Remember(key, Sprite(), out, -side / 2, -side / 2);
      } else if (out) {
        SDL_FreeSurface(out);
      }
    }
    if (copy && DrawScaled(*copy, static_cast<int>(std::lround(center.x)) + copy->offX,
                           static_cast<int>(std::lround(center.y)) + copy->offY, Rgba{}))
      return;
  }
  CircleOn(renderer_, center, radius, color, filled);
}

void SdlRenderer::SweepTextures() {
  if (atlas_) atlas_->Sweep();
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Gone, or not drawn for a while (a chunk left behind, a picture of another screen): made again
    // if drawn again.
    if (it->second.image.expired() || it->second.lastFrame + kUnusedTextureFrames < frameCount_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (it->first.image != 0 && it->second.image.expired()) {  // circles (image 0) have no image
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

void SdlRenderer::Prepare(const Sprite& sprite) {
  if (software_ || sprite.Empty()) return;
  SDL_Rect area;
  TextureFor(sprite, &area);
}

void SdlRenderer::EndFrame() {
  FlushClear();
  if (window_) {
    // The frame drawn into our surface goes to the window as one texture.
    SDL_RenderFlush(renderer_);
    SDL_UpdateTexture(frame_, nullptr, surface_->pixels, surface_->pitch);
    SDL_RenderCopy(window_, frame_, nullptr, nullptr);
  }
  const uint64_t before = SDL_GetPerformanceCounter();
  SDL_RenderPresent(window_ ? window_ : renderer_);
  lastPresentSeconds_ = double(SDL_GetPerformanceCounter() - before) / double(SDL_GetPerformanceFrequency());
  // Images whose last Sprite is gone (old texts, an unloaded scene) or not drawn lately give back
  // their textures.
  if (++framesSinceSweep_ >= 300 || textures_.size() > 4096) SweepTextures();
}

bool SdlRenderer::SavePng(const std::string& path) {
  FlushClear();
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
