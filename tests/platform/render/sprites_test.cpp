/*
 * Runs SpriteCache against a small assets tree that is written to the temp directory anew for each
 * test and deleted afterwards. The fixture hands out caches that all report to one shared log_, so
 * a test clears the log before it counts the warnings of the next call or the next cache. Single
 * reads set the expected behaviour, and reading ahead is then compared with them picture by
 * picture and warning by warning. The remaining tests pin down which names count as pictures and
 * which ones may become a file path.
 */
#include "platform/render/sprites.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace rf {
namespace {

// A throw-away assets folder with sprites/Armas/M16.png (8 × 4), a corrupt PNG, a secret file
// beside the sprites folder and a symbolic link that points at it.
class SpriteFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test programs running side by side out of each other's
    // folders, which remove_all would otherwise delete.
    root_ = fs::temp_directory_path() / ("refugio_sprites_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A leftover folder must go first: create_symlink throws when the link already exists.
    fs::remove_all(root_);
    fs::create_directories(root_ / "sprites" / "Armas");
    fs::create_directories(root_ / "sprites" / "Medicinas");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 10, 10, 255));
    ASSERT_EQ(IMG_SavePNG(s, (root_ / "sprites" / "Armas" / "M16.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(s, (root_ / "secret.png").c_str()), 0);
    SDL_FreeSurface(s);
    // The file exists under a valid name but has no PNG signature, so it fails later than a
    // missing file does.
    std::FILE* f = std::fopen((root_ / "sprites" / "Medicinas" / "Pizza.png").c_str(), "wb");
    std::fputs("not a png", f);
    std::fclose(f);
    fs::create_symlink(root_ / "secret.png", root_ / "sprites" / "link.png");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The log callback holds this fixture's address, so a cache must not outlive the test that made
  // it.
  SpriteCache Cache() {
    return SpriteCache({.assetsRoot = root_.string(), .log = [this](std::string_view l) { log_.emplace_back(l); }});
  }

  fs::path root_;
  std::vector<std::string> log_;
};

TEST_F(SpriteFixture, LoadsByResourcePathAndCaches) {
  SpriteCache cache = Cache();
  Sprite a = cache.Get("Armas/M16");
  ASSERT_FALSE(a.Empty());
  EXPECT_EQ(a.Width(), 8);
  EXPECT_EQ(a.Height(), 4);
  EXPECT_EQ(cache.Get("Armas/M16").Image(), a.Image());
  EXPECT_TRUE(log_.empty());
}

TEST_F(SpriteFixture, SlicesTxtGivesFramedPicturesTheirBorder) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // cache exists. The malformed entry and the zero border each cost a warning, while the good
  // entry still counts.
  std::ofstream(root_ / "sprites" / "slices.txt") << "Armas/M16 3\nbroken line\nMedicinas/Pizza 0\n";
  SpriteCache cache = Cache();
  EXPECT_EQ(cache.Get("Armas/M16").Border(), 3);
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_NE(log_[0].find("slices.txt: line 2"), std::string::npos) << log_[0];
  EXPECT_NE(log_[1].find("slices.txt: line 3"), std::string::npos) << log_[1];
}

TEST_F(SpriteFixture, BadPathsGiveAnEmptySpriteAndOneWarningEach) {
  SpriteCache cache = Cache();
  const char* bad[] = {"Armas/Nope", "../secret", "Armas/../../secret", "/etc/passwd", "", "link",
                       "Medicinas/Pizza", "Armas\\M16"};
  for (const char* path : bad) {
    // Cleared for each path, so the single warning expected below covers both Gets: the second
    // failure stays silent.
    log_.clear();
    EXPECT_TRUE(cache.Get(path).Empty()) << path;
    EXPECT_TRUE(cache.Get(path).Empty()) << path;
    ASSERT_EQ(log_.size(), 1u) << path;
    EXPECT_NE(log_[0].find(std::string("\"") + path + "\""), std::string::npos) << log_[0];
  }
}

// Reading a scene's pictures ahead, side by side, gives what reading them one by one gives: the same
// pictures, the same warnings, the same count of files read, and later Gets read nothing.
TEST_F(SpriteFixture, PreloadGivesWhatGetGivesAndLaterGetsReadNothing) {
  // Widths run from 3 to 14 and each red value differs, so pictures swapped between threads would
  // show up.
  for (int i = 0; i < 12; ++i) {  // more pictures than decoding threads
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3 + i, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, uint8_t(i * 20), 10, 10, 255));
    ASSERT_EQ(IMG_SavePNG(s, (root_ / "sprites" / "Armas" / ("W" + std::to_string(i) + ".png")).c_str()), 0);
    SDL_FreeSurface(s);
  }
  std::vector<std::string> paths = {"Armas/M16", "Armas/Nope", "../secret", "Medicinas/Pizza", "link", "Armas/M16"};
  for (int i = 0; i < 12; ++i) paths.push_back("Armas/W" + std::to_string(i));

  SpriteCache one = Cache();
  for (const std::string& p : paths) one.Get(p);
  // Copied before the clear, because the second cache writes to the same log_.
  const std::vector<std::string> oneLog = log_;
  log_.clear();
  SpriteCache ahead = Cache();
  const std::vector<Sprite> read = ahead.Preload(paths);
  // Vector equality also compares order: warnings must come in the order of the paths, whichever
  // thread finishes first.
  EXPECT_EQ(log_, oneLog);
  EXPECT_EQ(ahead.FilesRead(), one.FilesRead());
  EXPECT_EQ(read.size(), 13u);  // M16 and the twelve; the others are refused before a byte is decoded
  log_.clear();
  for (const std::string& p : paths) {
    const Sprite a = ahead.Get(p), b = one.Get(p);
    ASSERT_EQ(a.Empty(), b.Empty()) << p;
    if (a.Empty()) continue;
    EXPECT_EQ(a.Width(), b.Width()) << p;
    EXPECT_EQ(a.Height(), b.Height()) << p;
    // Counts four bytes a pixel and no row padding: M16 compares 8 * 4 * 4 = 128 bytes.
    EXPECT_EQ(std::memcmp(a.Image()->Surface()->pixels, b.Image()->Surface()->pixels, size_t(a.Width() * a.Height() * 4)), 0)
        << p;
  }
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(ahead.FilesRead(), one.FilesRead());
  EXPECT_TRUE(ahead.Preload(paths).empty());  // all cached: nothing read again, nothing warned again
  EXPECT_TRUE(log_.empty());
}

TEST_F(SpriteFixture, IsPictureKnowsThePicturesOfTheFolder) {
  SpriteCache cache = Cache();
  // The corrupt Pizza still counts, so the answer doesn't depend on the file decoding.
  for (const char* yes : {"Armas/M16", "Medicinas/Pizza"}) EXPECT_TRUE(cache.IsPicture(yes)) << yes;
  for (const char* no : {"Armas", "Armas/M16.png", "M16", "secret", "../secret", "", "SpriteRenderer"})
    EXPECT_FALSE(cache.IsPicture(no)) << no;
}

TEST_F(SpriteFixture, ResolveRefusesEscapes) {
  SpriteCache cache = Cache();
  std::string why;
  // The temp directory may itself lie behind a symbolic link, hence the canonical root in the
  // expected path.
  EXPECT_EQ(cache.Resolve("Armas/M16"), (fs::canonical(root_) / "sprites" / "Armas" / "M16.png").string());
  EXPECT_EQ(cache.Resolve("../secret", &why), "");
  EXPECT_NE(why.find("leaves the sprites folder"), std::string::npos);
  EXPECT_EQ(cache.Resolve("link", &why), "");  // a link out of the folder
  // Spaces and dots inside names are fine.
  EXPECT_NE(cache.Resolve("Armas/DESERT EAGLE"), "");
  // Two dots inside a name are no step to the parent folder. Neither of these files exists, so
  // Resolve doesn't require the picture to be there.
  EXPECT_NE(cache.Resolve("Armas/a..b"), "");
}

}  // namespace
}  // namespace rf
