#include "platform/render/sprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace rf {

namespace {
std::atomic<uint64_t> g_nextImageId{1};
}  // namespace

SpriteImage::SpriteImage(SDL_Surface* surface) : surface_(surface), id_(g_nextImageId++) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

SpriteImage::~SpriteImage() {
  if (surface_) SDL_FreeSurface(surface_);
}

Sprite Sprite::FromSurface(SDL_Surface* owned) {
  if (!owned) return {};
  SDL_Surface* converted = owned;
  if (owned->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = SDL_ConvertSurfaceFormat(owned, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(owned);
    if (!converted) return {};
  }
  return Sprite(std::make_shared<const SpriteImage>(converted));
}

SpriteCache::SpriteCache(SpriteCacheDef def) : def_(std::move(def)) {
  std::error_code ec;
  fs::path dir = fs::path(def_.assetsRoot) / "sprites";
  fs::path canon = fs::weakly_canonical(dir, ec);
  spritesDir_ = (ec ? dir : canon).lexically_normal().string();
  IMG_Init(IMG_INIT_PNG);
}

void SpriteCache::Warn(const std::string& line) const {
  if (def_.log) {
    def_.log(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

std::string SpriteCache::Resolve(std::string_view resourcePath, std::string* why) const {
  auto refuse = [&](const char* reason) {
    if (why) *why = reason;
    return std::string();
  };
  if (resourcePath.empty()) return refuse("the path is empty");
  if (resourcePath.find('\0') != std::string_view::npos) return refuse("the path holds a NUL byte");
  if (resourcePath.find('\\') != std::string_view::npos) return refuse("the path holds a backslash");
  fs::path rel(std::string(resourcePath) + ".png");
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
    return refuse("absolute paths are not allowed");
  for (const auto& part : rel) {
    if (part == "..") return refuse("the path leaves the sprites folder");
  }
  // Symbolic links could still point outside: compare the resolved location with the folder.
  std::error_code ec;
  fs::path full = fs::weakly_canonical(fs::path(spritesDir_) / rel, ec);
  if (ec) full = (fs::path(spritesDir_) / rel).lexically_normal();
  std::string fullStr = full.string();
  std::string prefix = spritesDir_ + "/";
  if (fullStr.compare(0, prefix.size(), prefix) != 0) return refuse("the path leaves the sprites folder");
  return fullStr;
}

namespace {

// Sprites of the game are at most this wide and high; a header asking for more is refused before a
// single pixel is decoded (a 60,000 x 60,000 header would otherwise take gigabytes first).
constexpr std::uint32_t kMaxSpriteSide = 4096;

// Empty when `file` starts like a PNG of a size a sprite may have; otherwise what is wrong with it.
std::string CheckPngHeader(const std::string& file) {
  unsigned char h[24] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return "is too short to be a PNG picture";
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return "is not a PNG picture";
  auto be32 = [&](int at) {
    return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 | std::uint32_t(h[at + 2]) << 8 | h[at + 3];
  };
  const std::uint32_t w = be32(16), hgt = be32(20);
  if (w == 0 || hgt == 0 || w > kMaxSpriteSide || hgt > kMaxSpriteSide)
    return "claims " + std::to_string(w) + " x " + std::to_string(hgt) + " pixels; a sprite may have at most " +
           std::to_string(kMaxSpriteSide) + " x " + std::to_string(kMaxSpriteSide);
  return {};
}

}  // namespace

Sprite SpriteCache::Get(std::string_view resourcePath) {
  std::string key(resourcePath);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  const std::string file = FileToDecode(key);
  if (file.empty()) return cache_.at(key);
  return Finish(std::move(key), file, IMG_Load(file.c_str()));
}

std::string SpriteCache::FileToDecode(const std::string& key) {
  std::string why;
  std::string file = Resolve(key, &why);
  std::error_code ec;
  if (file.empty()) {
    Warn("sprite \"" + key + "\" refused: " + why + "; drawn empty");
  } else if (!fs::is_regular_file(file, ec)) {
    Warn("sprite \"" + key + "\" not found: no file " + file + "; drawn empty");
    file.clear();
  } else if (std::string bad = CheckPngHeader(file); !bad.empty()) {
    Warn("sprite \"" + key + "\": " + file + " " + bad + "; drawn empty");
    file.clear();
  }
  if (file.empty()) cache_.emplace(key, Sprite());
  return file;
}

Sprite SpriteCache::Finish(std::string key, const std::string& file, SDL_Surface* loaded) {
  ++filesRead_;
  Sprite result;
  if (!loaded) {
    Warn("sprite \"" + key + "\": cannot read " + file + " (" + IMG_GetError() + "); drawn empty");
  } else {
    result = Sprite::FromSurface(loaded);
    if (result.Empty()) Warn("sprite \"" + key + "\": cannot convert " + file + " (" + SDL_GetError() + "); drawn empty");
  }
  if (!slicesRead_) LoadSlices();
  if (auto it = slices_.find(key); it != slices_.end() && !result.Empty()) result.SetBorder(it->second);
  cache_.emplace(std::move(key), result);
  return result;
}

std::vector<Sprite> SpriteCache::Preload(const std::vector<std::string>& resourcePaths) {
  // What is to be read, checked here as Get checks it; each path once.
  std::vector<std::pair<std::string, std::string>> todo;  // path, file
  std::unordered_set<std::string> asked;
  for (const std::string& key : resourcePaths) {
    if (cache_.count(key) || !asked.insert(key).second) continue;
    if (std::string file = FileToDecode(key); !file.empty()) todo.emplace_back(key, std::move(file));
  }
  // Decoding is most of the cost and touches nothing shared, so the files are decoded side by side.
  // The pictures join the cache here, in the order asked, whatever order the decoding finished in.
  std::vector<SDL_Surface*> decoded(todo.size(), nullptr);
  std::vector<std::string> errors(todo.size());
  auto decode = [&](size_t i) {
    SDL_Surface* s = IMG_Load(todo[i].second.c_str());
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {  // converted here too, not on the game's thread
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      s = converted;
    }
    decoded[i] = s;
    if (!s) errors[i] = IMG_GetError();  // SDL's error text is the decoding thread's own
  };
#if defined(__EMSCRIPTEN__)  // the page has one thread
  for (size_t i = 0; i < todo.size(); ++i) decode(i);
#else
  const size_t workers = std::min<size_t>({todo.size(), 4, std::max(1u, std::thread::hardware_concurrency())});
  std::atomic<size_t> next{0};
  std::vector<std::thread> threads;
  for (size_t w = 1; w < workers; ++w)
    threads.emplace_back([&] {
      for (size_t i; (i = next++) < todo.size();) decode(i);
    });
  for (size_t i; (i = next++) < todo.size();) decode(i);
  for (std::thread& t : threads) t.join();
#endif
  std::vector<Sprite> read;
  read.reserve(todo.size());
  for (size_t i = 0; i < todo.size(); ++i) {
    if (!decoded[i]) SDL_SetError("%s", errors[i].c_str());
    read.push_back(Finish(std::move(todo[i].first), todo[i].second, decoded[i]));
  }
  return read;
}

bool SpriteCache::IsPicture(const std::string& text) {
  if (!listed_) {
    listed_ = true;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(spritesDir_, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path& p = it->path();
      if (p.extension() != ".png" || !it->is_regular_file(ec)) continue;
      std::string rel = p.lexically_relative(spritesDir_).replace_extension().generic_string();
      pictures_.insert(std::move(rel));
    }
  }
  return pictures_.count(text) != 0;
}

void SpriteCache::LoadSlices() {
  slicesRead_ = true;
  const fs::path file = fs::path(spritesDir_) / "slices.txt";
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;  // no picture is sliced
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty()) continue;
    const size_t space = line.rfind(' ');
    int px = 0;
    const char* end = line.data() + line.size();
    auto [p, err] = space == std::string::npos ? std::from_chars(end, end, px)
                                                 : std::from_chars(line.data() + space + 1, end, px);
    if (space == std::string::npos || space == 0 || err != std::errc() || p != end || px <= 0) {
      Warn(file.string() + ": line " + std::to_string(n) + ": expected \"<resource path> <frame pixels>\"; ignored");
      continue;
    }
    slices_[line.substr(0, space)] = px;
  }
}

void SpriteCache::Clear() { cache_.clear(); }

}  // namespace rf
