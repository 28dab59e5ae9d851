#pragma once
// The SDL_Renderer backend: on a window (accelerated where possible) or on a software surface
// for headless screenshots (works with SDL_VIDEODRIVER=dummy and no display at all).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rf {

class Window;

class SdlRenderer final : public Renderer {
 public:
  /// A renderer drawing into `window` (which must outlive it), with vsync on or off. Falls back
  /// to SDL's software renderer when no accelerated one works. Null with `error` on failure.
  static std::unique_ptr<SdlRenderer> ForWindow(Window& window, bool vsync, std::string* error,
                                                LogFn log = {});
  /// A renderer drawing into an off-screen ARGB surface of `width` × `height` pixels; needs no
  /// video subsystem. Null with `error` on failure (bad size, out of memory).
  static std::unique_ptr<SdlRenderer> Software(int width, int height, std::string* error, LogFn log = {});
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void BeginFrame(Rgba clear) override;
  void DrawSprite(const Sprite& sprite, RectF dst, float rotationDeg = 0.0f, Rgba tint = {},
                  bool flipX = false) override;
  void DrawSpriteFilled(const Sprite& sprite, RectF dst, float fraction, FillMethod method,
                        float rotationDeg = 0.0f, Rgba tint = {}, bool flipX = false) override;
  void DrawRect(RectF rect, Rgba color, bool filled) override;
  void DrawCircle(PointF center, float radius, Rgba color, bool filled) override;
  void EndFrame() override;
  PointF OutputSize() const override;
  bool SavePng(const std::string& path) override;

  /// Turns vsync on or off (window renderers); false if SDL refused.
  bool SetVsync(bool on);
  /// The SDL renderer; owned by this object.
  SDL_Renderer* Handle() const { return renderer_; }
  /// The off-screen surface of a software renderer (owned by this object), else null.
  SDL_Surface* TargetSurface() const { return surface_; }
  /// Textures made so far from sprite images and still alive.
  size_t TextureCount() const { return textures_.size(); }

 private:
  SdlRenderer(SDL_Renderer* r, SDL_Surface* surface, LogFn log);
  SDL_Texture* TextureFor(const Sprite& sprite);
  void SweepTextures();
  void Log(const std::string& line) const;

  struct CachedTexture {
    std::weak_ptr<const SpriteImage> image;
    SDL_Texture* texture = nullptr;
  };
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  LogFn log_;
  RectF view_;
  std::unordered_map<uint64_t, CachedTexture> textures_;
  int framesSinceSweep_ = 0;
};

}  // namespace rf
