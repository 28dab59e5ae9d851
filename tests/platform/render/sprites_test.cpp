/*
 * Runs the sprite cache against a small assets folder on disk, so path checks, decoding and slice
 * borders meet real files. The fixture builds the folder before each test body and deletes it
 * afterwards. Messages from the cache land in the fixture's log, and the tests judge a failure by
 * that log as well as by the sprite returned.
 */
#include "platform/render/sprites.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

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
    // The process id and test name keep test processes running in parallel out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("refugio_sprites_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "sprites" / "Armas");
    fs::create_directories(root_ / "sprites" / "Medicinas");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 10, 10, 255));
    ASSERT_EQ(IMG_SavePNG(s, (root_ / "sprites" / "Armas" / "M16.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(s, (root_ / "secret.png").c_str()), 0);
    SDL_FreeSurface(s);
    std::FILE* f = std::fopen((root_ / "sprites" / "Medicinas" / "Pizza.png").c_str(), "wb");
    std::fputs("not a png", f);
    std::fclose(f);
    fs::create_symlink(root_ / "secret.png", root_ / "sprites" / "link.png");
  }
  void TearDown() override { fs::remove_all(root_); }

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
    // Cleared for each path, then two requests: a log size of 1 shows that the repeated failure
    // stayed silent.
    log_.clear();
    EXPECT_TRUE(cache.Get(path).Empty()) << path;
    EXPECT_TRUE(cache.Get(path).Empty()) << path;
    ASSERT_EQ(log_.size(), 1u) << path;
    EXPECT_NE(log_[0].find(std::string("\"") + path + "\""), std::string::npos) << log_[0];
  }
}

TEST_F(SpriteFixture, ResolveRefusesEscapes) {
  SpriteCache cache = Cache();
  std::string why;
  // Starts from the canonical root because the temporary directory may itself be reached through a
  // link.
  EXPECT_EQ(cache.Resolve("Armas/M16"), (fs::canonical(root_) / "sprites" / "Armas" / "M16.png").string());
  EXPECT_EQ(cache.Resolve("../secret", &why), "");
  EXPECT_NE(why.find("leaves the sprites folder"), std::string::npos);
  EXPECT_EQ(cache.Resolve("link", &why), "");  // a link out of the folder
  // Spaces and dots inside names are fine.
  EXPECT_NE(cache.Resolve("Armas/DESERT EAGLE"), "");
  // Two dots are refused only as a whole path component. This file was never created, so resolving
  // does not depend on it existing.
  EXPECT_NE(cache.Resolve("Armas/a..b"), "");
}

}  // namespace
}  // namespace rf
