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
// Atomic, so images made on different threads still get distinct ids; the count starts at 1,
// leaving 0 unused.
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
  // The surface passed in is used up either way: wrapped as it is, or freed once the conversion
  // has been tried, even if that failed.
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
  // Resolve compares full paths with this string, so links in the folder's own path are resolved
  // here too.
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

namespace {

// The file of a resource path inside the sprites folder `spritesDir`, or empty (with `why`) when
// refused. Touches nothing but the file system, so the reading threads use it too.
std::string ResolveIn(const std::string& spritesDir, std::string_view resourcePath, std::string* why) {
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
  fs::path full = fs::weakly_canonical(fs::path(spritesDir) / rel, ec);
  if (ec) full = (fs::path(spritesDir) / rel).lexically_normal();
  std::string fullStr = full.string();
  std::string prefix = spritesDir + "/";
  if (fullStr.compare(0, prefix.size(), prefix) != 0) return refuse("the path leaves the sprites folder");
  return fullStr;
}

}  // namespace

std::string SpriteCache::Resolve(std::string_view resourcePath, std::string* why) const {
  return ResolveIn(spritesDir_, resourcePath, why);
}

namespace {

// Sprites of the game are at most this wide and high; a header asking for more is refused before a
// single pixel is decoded (a 60,000 x 60,000 header would otherwise take gigabytes first).
constexpr std::uint32_t kMaxSpriteSide = 4096;

// Empty when `file` starts like a PNG of a size a sprite may have; otherwise what is wrong with it.
std::string CheckPngHeader(const std::string& file) {
  // 8 bytes of signature, 4 of chunk length, 4 of chunk type, then width at 16 and height at 20.
  unsigned char h[24] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return "is too short to be a PNG picture";
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return "is not a PNG picture";
  // PNG stores numbers with the high byte first: 0, 0, 1, 0 is 256.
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

// One picture to read: the checks and the decoding Get does, done by whichever thread takes it; the
// outcome is written out and cached by the game's thread.
struct SpriteCache::Job {
  std::string key, file;
  std::string warning;  // refused before decoding: the whole warning line
  bool decoded = false; // the file was given to the decoder
  SDL_Surface* surface = nullptr;  // ARGB8888, or null
  std::string error;    // the decoder's or converter's complaint

  void Run(const std::string& spritesDir) {
    std::string why;
    file = ResolveIn(spritesDir, key, &why);
    std::error_code ec;
    if (file.empty()) {
      warning = "sprite \"" + key + "\" refused: " + why + "; drawn empty";
    } else if (!fs::is_regular_file(file, ec)) {
      warning = "sprite \"" + key + "\" not found: no file " + file + "; drawn empty";
    } else if (std::string bad = CheckPngHeader(file); !bad.empty()) {
      warning = "sprite \"" + key + "\": " + file + " " + bad + "; drawn empty";
    } else {
      decoded = true;
      surface = IMG_Load(file.c_str());
      if (!surface) {
        error = "cannot read " + file + " (" + IMG_GetError() + ")";  // SDL's error text is this thread's own
      } else if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) error = "cannot convert " + file + " (" + SDL_GetError() + ")";
      }
    }
  }
};

struct SpriteCache::Batch {
  std::vector<Job> jobs;
  std::atomic<size_t> next{0};
  std::vector<std::thread> threads;
  std::string spritesDir;

  void Work() {
    for (size_t i; (i = next++) < jobs.size();) jobs[i].Run(spritesDir);
  }
};

SpriteCache::~SpriteCache() { FinishReading(); }
SpriteCache::SpriteCache(SpriteCache&&) noexcept = default;
SpriteCache& SpriteCache::operator=(SpriteCache&& other) noexcept {
  if (this != &other) {
    FinishReading();
    def_ = std::move(other.def_);
    spritesDir_ = std::move(other.spritesDir_);
    cache_ = std::move(other.cache_);
    slices_ = std::move(other.slices_);
    slicesRead_ = other.slicesRead_;
    filesRead_ = other.filesRead_;
    pictures_ = std::move(other.pictures_);
    listed_ = other.listed_;
    reading_ = std::move(other.reading_);
  }
  return *this;
}

Sprite SpriteCache::Get(std::string_view resourcePath) {
  if (reading_) FinishReading();
  std::string key(resourcePath);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  Job job;
  job.key = key;
  job.Run(spritesDir_);
  return Finish(job);
}

Sprite SpriteCache::Finish(Job& job) {
  Sprite result;
  if (!job.warning.empty()) {
    Warn(job.warning);
  } else {
    ++filesRead_;
    if (job.surface) result = Sprite::FromSurface(job.surface);
    job.surface = nullptr;  // the sprite owns it now
    if (result.Empty()) Warn("sprite \"" + job.key + "\": " + job.error + "; drawn empty");
  }
  if (!slicesRead_) LoadSlices();
  if (auto it = slices_.find(job.key); it != slices_.end() && !result.Empty()) result.SetBorder(it->second);
  cache_.emplace(std::move(job.key), result);
  return result;
}

void SpriteCache::StartReading(const std::vector<std::string>& resourcePaths) {
  FinishReading();
  auto batch = std::make_unique<Batch>();
  batch->spritesDir = spritesDir_;
  std::unordered_set<std::string_view> asked;
  for (const std::string& key : resourcePaths)
    if (!cache_.count(key) && asked.insert(key).second) batch->jobs.emplace_back().key = key;
  if (batch->jobs.empty()) return;
#if defined(__EMSCRIPTEN__)  // the page has one thread
  batch->Work();
#else
  // Decoding is most of the cost and touches nothing shared: the files are decoded side by side.
  const size_t workers = std::min<size_t>({batch->jobs.size(), 4, std::max(1u, std::thread::hardware_concurrency())});
  for (size_t w = 0; w < workers; ++w) batch->threads.emplace_back([b = batch.get()] { b->Work(); });
#endif
  reading_ = std::move(batch);
}

std::vector<Sprite> SpriteCache::FinishReading() {
  std::vector<Sprite> read;
  if (!reading_) return read;
  std::unique_ptr<Batch> batch = std::move(reading_);
  for (std::thread& t : batch->threads) t.join();
  // In the order asked, whatever order the threads finished in.
  for (Job& job : batch->jobs) {
    const bool decoded = job.decoded;
    Sprite s = Finish(job);
    if (decoded) read.push_back(std::move(s));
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
  // Set first, so a missing file is not looked for again.
  slicesRead_ = true;
  const fs::path file = fs::path(spritesDir_) / "slices.txt";
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;  // no picture is sliced
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty()) continue;
    // Splitting at the last space lets paths hold spaces: "UI/big box 12" gives UI/big box and 12.
    const size_t space = line.rfind(' ');
    int px = 0;
    const char* end = line.data() + line.size();
    auto [p, err] = space == std::string::npos ? std::from_chars(end, end, px)
                                                 : std::from_chars(line.data() + space + 1, end, px);
    // Without a space the parse ran on an empty range and failed; p != end refuses a number with
    // anything after it, such as 12px.
    if (space == std::string::npos || space == 0 || err != std::errc() || p != end || px <= 0) {
      Warn(file.string() + ": line " + std::to_string(n) + ": expected \"<resource path> <frame pixels>\"; ignored");
      continue;
    }
    slices_[line.substr(0, space)] = px;
  }
}

void SpriteCache::Clear() {
  FinishReading();
  cache_.clear();
}

}  // namespace rf
