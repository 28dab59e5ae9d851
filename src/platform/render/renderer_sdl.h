#pragma once
// The SDL_Renderer backend: on a window (accelerated where possible) or on a software surface
// for headless screenshots (works with SDL_VIDEODRIVER=dummy and no display at all).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/fwd.h"
#include "platform/render/texture_atlas.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace rf {

class SdlRenderer final : public Renderer {
 public:
  /// A renderer drawing into `window` (which must outlive it), with vsync on or off. Falls back
  /// to SDL's software renderer when no accelerated one works. Null with `error` on failure.
  static std::unique_ptr<SdlRenderer> ForWindow(Window& window, bool vsync, std::string* error,
                                                LogFn log = {});
  /// A renderer drawing into an off-screen ARGB surface of `width` × `height` pixels; needs no
  /// video subsystem. Null with `error` on failure (bad size, out of memory).
  static std::unique_ptr<SdlRenderer> Software(int width, int height, std::string* error, LogFn log = {});
  /// A software renderer drawing into `target`, an ARGB8888 surface that stays the caller's (it must
  /// outlive the renderer). Used to draw pictures once into surfaces kept for later frames. Null with
  /// `error` on failure.
  static std::unique_ptr<SdlRenderer> OnSurface(SDL_Surface* target, std::string* error, LogFn log = {});
  /// A renderer made by OnSurface draws into `target` (ARGB8888, the caller's) from now on, keeping its
  /// pre-scaled and pre-turned copies, so pictures drawn into many surfaces are scaled and turned once.
  /// The draws so far are finished first. False with `error` (the renderer then still draws into its
  /// old surface) when `target` is not such a surface or this renderer owns its own.
  bool Retarget(SDL_Surface* target, std::string* error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void BeginFrame(Rgba clear) override;
  void DrawSprite(const Sprite& sprite, RectF dst, float rotationDeg = 0.0f, Rgba tint = {},
                  bool flipX = false) override;
  void DrawSpriteFilled(const Sprite& sprite, RectF dst, float fraction, FillMethod method,
                        float rotationDeg = 0.0f, Rgba tint = {}, bool flipX = false) override;
  void DrawSpriteSliced(const Sprite& sprite, RectF dst, float border, float drawnBorder, Rgba tint = {}) override;
  void DrawRect(RectF rect, Rgba color, bool filled) override;
  void DrawCircle(PointF center, float radius, Rgba color, bool filled) override;
  void EndFrame() override;
  PointF OutputSize() const override;
  bool SavePng(const std::string& path) override;

  /// Turns vsync on or off (window renderers); false if SDL refused.
  bool SetVsync(bool on);
  /// The SDL renderer that shows the frames (a window's); owned by this object.
  SDL_Renderer* Handle() const { return window_ ? window_ : renderer_; }
  /// The surface frames are drawn into by the software renderers (off-screen, or a window's software
  /// renderer, which is handed it as one texture a frame), owned by this object; else null.
  /// Its pixels are those of the frame so far (a clear still waiting is done first).
  SDL_Surface* TargetSurface() const {
    const_cast<SdlRenderer*>(this)->FlushClear();
    return surface_;
  }
  /// How long SDL took to present the last frame (EndFrame), in seconds: for a window, the hand-over
  /// of the frame to the display (with vsync, the wait for it too).
  double LastPresentSeconds() const { return lastPresentSeconds_; }
  /// Textures made so far from sprite images and still alive.
  size_t TextureCount() const { return textures_.size(); }
  /// Software renderers only: turns on or off (default on) the cache of images pre-scaled to the
  /// pixel size they are drawn at, and pre-turned to the angle they are drawn at (whole degrees),
  /// which turns every DrawSprite at a size and angle seen before into an unscaled blit: no image is
  /// stretched or turned twice. Off, every copy is scaled and turned by SDL as it is drawn.
  void SetScaledCache(bool on);
  /// Pre-scaled and pre-turned copies held, and their pixel memory in bytes (at most
  /// ScaledCacheBudget()).
  size_t ScaledCacheCount() const { return scaled_.size(); }
  size_t ScaledCacheBytes() const { return scaledBytes_; }
  /// The memory bound of the pre-scaled copies in bytes; the least recently drawn go first (at once,
  /// when the bound comes down).
  void SetScaledCacheBudget(size_t bytes) {
    scaledBudget_ = bytes;
    if (scaledBytes_ > bytes) TrimScaled(bytes);
  }
  size_t ScaledCacheBudget() const { return scaledBudget_; }

 private:
  SdlRenderer(SDL_Renderer* r, SDL_Surface* surface, LogFn log, bool ownsSurface = true);
  SDL_Texture* TextureFor(const Sprite& sprite, SDL_Rect* area, bool exactCopy = false, SDL_Rect* ink = nullptr);
  struct ScaledTexture;
  ScaledTexture* ScaledFor(const Sprite& sprite, int w, int h);
  ScaledTexture* TurnedFor(const Sprite& sprite, int w, int h, int degrees, bool flipX);
  ScaledTexture* PieceFor(const Sprite& sprite, int sx, int sy, int sw, int sh, int w, int h);
  bool DrawsOntoOwnSurface() const;
  bool FitFrameSurface(int width, int height, std::string* error);
  void DropTextures();
  bool DrawFirst(const Sprite& sprite, RectF dst, Rgba tint);
  void FlushClear();
  bool DrawScaled(ScaledTexture& copy, int x, int y, Rgba tint);
  void TrimScaled(size_t budget);
  void ClearScaled();
  void SweepTextures();
  void Log(const std::string& line) const;

  struct CachedTexture {
    std::weak_ptr<const SpriteImage> image;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    bool nearest = false;  // sampled without smoothing: only ever copied pixel for pixel so far
    bool smoothed = false; // drawn other than pixel for pixel once: smoothed from then on
    int inkX = 0, inkY = 0, inkW = -1, inkH = -1;  // pictures drawn into: the bounds of their pixels that show
    uint64_t lastFrame = 0;  // frameCount_ when last drawn
  };
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  // A window's software renderer: renderer_ draws into surface_, which EndFrame hands to window_ as
  // the one texture frame_ (SDL's own drawing onto the window surface has none of the fast paths).
  SDL_Renderer* window_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  std::unique_ptr<TextureAtlas> atlas_;  // accelerated renderers: the small pictures' shared textures
  bool ownsSurface_ = true;
  LogFn log_;
  RectF view_;
  std::unordered_map<uint64_t, CachedTexture> textures_;
  // Pre-scaled and pre-turned copies keyed by image id, pixel size and angle; software renderers only.
  struct ScaledTexture {
    std::weak_ptr<const SpriteImage> image;
    uint64_t version = 0;            // of the image when the copy was made
    SDL_Surface* pixels = nullptr;   // ARGB, straight alpha, the destination's size (turned: its bounds)
    SDL_Texture* texture = nullptr;  // made from `pixels` when the target is not our own surface
    int offX = 0, offY = 0;          // turned copies: where `pixels` starts from the destination's centre
    size_t bytes = 0;
    uint64_t lastUse = 0;
  };
  struct ScaledKey {
    uint64_t image = 0;
    int w = 0, h = 0;
    int turn = -1;  // whole degrees clockwise, 0..359, with 360 added when mirrored; -1: not turned
    uint64_t part = 0;  // a piece of the image (x, y, w, h, 16 bits each), or 0 for the whole
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const {
      return std::hash<uint64_t>{}(k.image * 0x9E3779B97F4A7C15ull ^ (uint64_t(uint32_t(k.w)) << 32 | uint32_t(k.h)) ^
                                   (uint64_t(uint32_t(k.turn + 1)) << 48) ^ (k.part * 0xC2B2AE3D27D4EB4Full));
    }
  };
  ScaledTexture* Remember(const ScaledKey& key, const Sprite& sprite, SDL_Surface* pixels, int offX, int offY);
  bool software_ = false;
  bool scaledOn_ = true;
  std::unordered_map<ScaledKey, ScaledTexture, ScaledKeyHash> scaled_;
  size_t scaledBytes_ = 0;
  size_t scaledBudget_ = size_t{48} << 20;
  static constexpr size_t kWindowCopiesBytes = size_t{16} << 20;
  // A texture not drawn in this many frames is given back at the next sweep (every 300 frames).
  static constexpr uint64_t kUnusedTextureFrames = 600;
  uint64_t drawCount_ = 0;
  int framesSinceSweep_ = 0;
  uint64_t frameCount_ = 0;  // BeginFrame calls
  double lastPresentSeconds_ = 0;
  // Own software surfaces: the frame's clear waits for the first draw that needs it; pictures drawn
  // at their own size before it (the floor's chunks) cover `covered_`, which the clear then leaves.
  bool clearPending_ = false;
  Rgba clearColor_;
  std::vector<SDL_Rect> covered_;
  std::vector<std::pair<int, int>> spans_;
};

}  // namespace rf
