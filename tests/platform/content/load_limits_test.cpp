// Content that could never be a scene of the game is refused quickly, with an error that names it:
// templates that include each other, objects nested without end, a picture claiming a huge size, and
// a scene that fails to load every time it is asked for.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/render/sprites.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Makes a temporary assets tree on construction and deletes it on destruction. The process id in
// the name keeps test processes running at once apart. Inside one process the path is the same for
// each instance, so only one may be alive at a time: the first to go would delete the other's
// files.
struct AssetsDir {
  fs::path root = fs::temp_directory_path() / ("rf_limits_test_" + std::to_string(::getpid()));
  AssetsDir() {
    fs::create_directories(root / "templates");
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "sprites");
  }
  ~AssetsDir() { fs::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before an engine reads it. Binary mode keeps the \r\n bytes of the PNG signature unchanged.
    std::ofstream(root / rel, std::ios::binary) << text;
  }
};

// Opens `depth` objects inside each other, then closes them. Nested(1) is
// {"objects":[{"name":"n","children":[]}]}. Each level adds two brackets, so Nested(40) is 82
// brackets deep and yet has to load: the limit of 64 cannot be one on brackets.
std::string Nested(int depth) {
  std::string doc = R"({"objects":[)";
  for (int i = 0; i < depth; ++i) doc += R"({"name":"n","children":[)";
  for (int i = 0; i < depth; ++i) doc += "]}";
  return doc + "]}";
}

TEST(LoadLimits, TemplatesThatIncludeEachOtherAreALoadErrorNamingThem) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    // The chain the error must print, from the template the scene uses to the first one that
    // repeats.
    const char* says;
  } cases[] = {
      {"itself", {{"templates/A.json", R"({"children":[{"template":"A"}]})"}}, "'A' -> 'A'"},
      {"A, B, A",
       {{"templates/A.json", R"({"children":[{"template":"B"}]})"},
        {"templates/B.json", R"({"children":[{"template":"A"}]})"}},
       "'A' -> 'B' -> 'A'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the engine, so it is destroyed after it and the files outlive their reader.
    AssetsDir dir;
    for (const auto& [file, text] : c.files) dir.Write(file, text);
    dir.Write("scenes/S.json", R"({"objects":[{"name":"start","template":"A"}]})");
    EngineDef def;
    def.assetsDir = dir.root.string();
    Engine engine(def);
    std::string err;
    EXPECT_FALSE(engine.LoadSceneNow("S", &err));
    EXPECT_NE(err.find("in a circle"), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

TEST(LoadLimits, DeepNestingIsRefusedQuicklyAndAReasonableDepthLoads) {
  AssetsDir dir;
  dir.Write("scenes/Deep.json", Nested(20000));
  dir.Write("scenes/Fine.json", Nested(40));
  EngineDef def;
  def.assetsDir = dir.root.string();
  Engine engine(def);
  std::string err;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(engine.LoadSceneNow("Deep", &err));
  EXPECT_NE(err.find("nested more than 64 levels"), std::string::npos) << err;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // The same engine loads this scene, so the refusal above must leave it usable.
  EXPECT_TRUE(engine.LoadSceneNow("Fine", &err)) << err;
  engine.Frame(0.02f);
}

TEST(LoadLimits, APictureClaimingAHugeSizeIsRefusedBeforeItIsDecoded) {
  AssetsDir dir;
  // A PNG signature and header that claim 60,000 x 60,000 pixels, and nothing after them.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // Width, then height, each as four bytes with the highest first: 60000 is 0xEA60, written 00 00
  // EA 60.
  for (std::uint32_t v : {60000u, 60000u})
    for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xff);
  // The explicit length keeps the three zero bytes, which would otherwise end the string. These 5
  // bytes and the 8 above make the 13 (0x0d) that the header announces.
  png += std::string("\x08\x06\0\0\0", 5);
  dir.Write("sprites/Huge.png", png);
  dir.Write("sprites/Text.png", "this is a text file, not a picture at all");
  std::vector<std::string> logged;
  SpriteCacheDef def;
  def.assetsRoot = dir.root.string();
  def.log = [&](std::string_view line) { logged.emplace_back(line); };
  SpriteCache cache(def);
  // A refused picture comes back as an empty sprite, so the reason can only be checked in the log.
  EXPECT_TRUE(cache.Get("Huge").Empty());
  EXPECT_TRUE(cache.Get("Text").Empty());
  std::string all;
  for (const auto& l : logged) all += l + "\n";
  EXPECT_NE(all.find("claims 60000 x 60000 pixels"), std::string::npos) << all;
  EXPECT_NE(all.find("is not a PNG picture"), std::string::npos) << all;
}

TEST(LoadLimits, AScenethatFailsToLoadIsReportedOnceAndThePlayerGoesBackToTheMenu) {
  AssetsDir dir;
  dir.Write("scenes/Menu.json", R"({"objects":[{"name":"menu"}]})");
  dir.Write("scenes/Broken.json", R"({"objects":[{"name":"x","behaviours":[{"type":"NoSuchBehaviour"}]}]})");
  EngineDef def;
  def.assetsDir = dir.root.string();
  def.fallbackScene = "Menu";
  Engine engine(def);
  std::string err;
  ASSERT_TRUE(engine.LoadSceneNow("Menu", &err)) << err;
  int reported = 0;
  // rfind with position 0 matches only at the start of the line, which makes it a prefix test. Its
  // result adds 0 or 1 to the count.
  SetLogCapture([&](std::string_view line) { reported += line.rfind("Scene 'Broken' failed to load", 0) == 0; });
  // Each request is accepted and followed by a frame, as if the game kept asking for the scene.
  // After 200 rounds the failure must still have been logged once.
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(engine.RequestSceneLoad("Broken"));
    engine.Frame(0.02f);
  }
  SetLogCapture(nullptr);
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  EXPECT_EQ(engine.failedScene(), "Broken");
  // Stops the test here if there is no notice, because front() needs at least one.
  ASSERT_FALSE(engine.notices().empty());
  EXPECT_NE(engine.notices().front().text.find("Broken"), std::string::npos);
}

}  // namespace
}  // namespace rf
