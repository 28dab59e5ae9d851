#pragma once
// Sprite images and the cache that loads them from <assets>/sprites/<resource path>.png.
// Images are kept as CPU surfaces, so loading works headless; each renderer makes its own
// texture from an image the first time it draws it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/content/asset_paths.h"

struct SDL_Surface;

namespace rf {

/// Receives one line of diagnostic text (no trailing newline).
using LogFn = std::function<void(std::string_view)>;

/// Pixels of one sprite: an RGBA surface owned by this object. Shared by every Sprite that
/// refers to it; immutable once made, except for pictures the engine draws into itself (its
/// pre-rendered chunks), which say so with PixelsChanged.
class SpriteImage {
 public:
  /// Takes ownership of `surface` (may be null for an empty image).
  explicit SpriteImage(SDL_Surface* surface);
  ~SpriteImage();
  SpriteImage(const SpriteImage&) = delete;
  SpriteImage& operator=(const SpriteImage&) = delete;

  /// The CPU pixels (32-bit ARGB8888); owned by this image; null for an empty image.
  SDL_Surface* Surface() const { return surface_; }
  /// Size in pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// A process-unique number, never reused; renderers key their textures by it.
  uint64_t Id() const { return id_; }
  /// Bumped by every PixelsChanged: renderers holding a copy of the pixels make it again.
  uint64_t Version() const { return version_; }
  /// Every pixel is fully opaque, as its owner declared (renderers may copy it without blending).
  bool Opaque() const { return opaque_; }
  /// For the owner of an image it draws into: the pixels changed, and whether all are now opaque.
  void PixelsChanged(bool opaque) {
    ++version_;
    opaque_ = opaque;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  uint64_t id_ = 0;
  uint64_t version_ = 0;
  bool opaque_ = false;
};

/// A cheap, copyable reference to a sprite image. A default-constructed Sprite is empty and
/// draws nothing.
class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::shared_ptr<const SpriteImage> image) : image_(std::move(image)) {}

  /// Wraps a surface you made (converted to ARGB8888; the original is freed). Null gives empty.
  static Sprite FromSurface(SDL_Surface* owned);

  bool Empty() const { return !image_ || !image_->Surface(); }
  /// Size in pixels (0 when empty).
  int Width() const { return image_ ? image_->Width() : 0; }
  int Height() const { return image_ ? image_->Height() : 0; }
  /// The shared image, or null.
  const std::shared_ptr<const SpriteImage>& Image() const { return image_; }
  /// Width in image pixels of the frame of a nine-slice picture (0: not sliced). From the sprites
  /// folder's slices.txt.
  int Border() const { return border_; }
  void SetBorder(int px) { border_ = px > 0 ? px : 0; }

 private:
  std::shared_ptr<const SpriteImage> image_;
  int border_ = 0;
};

/// Settings of a SpriteCache.
struct SpriteCacheDef {
  /// Content folder; sprites live in <assetsRoot>/sprites/. Defaults to the game's content folder.
  std::string assetsRoot = DefaultAssetsDir();
  /// Where warnings go (a missing or refused path). Null writes them to stderr.
  LogFn log{};
};

/// Loads sprites by resource path ("Armas/M16" → <root>/sprites/Armas/M16.png) and caches them
/// by path. Never throws and never crashes on bad paths: a path that does not resolve to a
/// readable PNG inside the sprites folder gives an empty Sprite and one warning per path.
/// Main thread only; needs no window or video subsystem.
class SpriteCache {
 public:
  explicit SpriteCache(SpriteCacheDef def = {});
  ~SpriteCache();
  SpriteCache(SpriteCache&&) noexcept;
  SpriteCache& operator=(SpriteCache&&) noexcept;

  /// The sprite at a resource path (no extension, '/' separators). Loads on first use.
  /// Absolute paths and paths that leave the sprites folder ("../x") are refused.
  Sprite Get(std::string_view resourcePath);
  /// Starts reading every picture of `resourcePaths` that is not cached yet, as Get would (same
  /// checks, same results), on threads of its own where the platform has them, so the caller goes on
  /// meanwhile (the browser build, which has one thread, reads them here and now). The pictures join
  /// the cache, in the order given, at FinishReading, which every other call of this cache makes first.
  void StartReading(const std::vector<std::string>& resourcePaths);
  /// Waits for the pictures StartReading began and adds them to the cache, writing their warnings
  /// now, in the order asked. Returns the sprites read, in that order (none when nothing was begun).
  std::vector<Sprite> FinishReading();
  /// StartReading, then FinishReading.
  std::vector<Sprite> Preload(const std::vector<std::string>& resourcePaths) {
    StartReading(resourcePaths);
    return FinishReading();
  }
  /// Whether pictures begun by StartReading have not joined the cache yet.
  bool Reading() const { return reading_ != nullptr; }
  /// Whether `text` names a picture file of the sprites folder (a resource path, as Get takes). The
  /// folder is listed once; use it to pick the pictures out of any text.
  bool IsPicture(const std::string& text);
  /// The file a resource path maps to, or an empty string (with `why` filled) when refused.
  std::string Resolve(std::string_view resourcePath, std::string* why = nullptr) const;
  /// Drops every cached sprite (images stay alive while Sprites still refer to them); paths
  /// that failed will warn again on their next use.
  void Clear();
  /// Number of cached paths, loaded or failed.
  size_t Size() const { return cache_.size(); }
  /// Picture files read so far (a run's total; Clear does not reset it).
  int FilesRead() const { return filesRead_; }
  const std::string& SpritesDir() const { return spritesDir_; }

 private:
  void Warn(const std::string& line) const;
  /// Reads slices.txt once: lines "<resource path> <frame width in pixels>".
  void LoadSlices();
  struct Job;  // one picture to read: checked and decoded by any thread, cached by the game's
  // What Get does with a picture checked and decoded: warned about, sliced, cached.
  Sprite Finish(Job& job);
  struct Batch;  // pictures being read by StartReading's threads
  std::unique_ptr<Batch> reading_;

  SpriteCacheDef def_;
  std::string spritesDir_;
  std::unordered_map<std::string, Sprite> cache_;
  std::unordered_map<std::string, int> slices_;
  bool slicesRead_ = false;
  std::unordered_set<std::string> pictures_;  // every picture of the folder, once listed
  bool listed_ = false;
  int filesRead_ = 0;
};

}  // namespace rf
