#include "platform/scene/file_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_path.h"

namespace rf {
namespace {

// A file is read as it is on disk, whatever its size against the reading chunk and whatever bytes it holds.
TEST(FileText, ReadsTheWholeFileByteForByte) {
  const std::string binary("a\0b\r\nc\xff", 7);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"binary and line ends", binary},
      {"one chunk exactly", std::string(1 << 16, 'x')},
      {"over a chunk", std::string((1 << 16) + 1, 'y')},
      {"several chunks", std::string(200000, 'z') + binary},
  };
  for (const auto& c : cases) {
    const std::string path = test::TempPath("file_text.bin");
    std::ofstream(path, std::ios::binary) << c.bytes;
    const std::optional<std::string> read = ReadFileText(path);
    ASSERT_TRUE(read.has_value()) << c.name;
    EXPECT_EQ(*read, c.bytes) << c.name;
  }
}

TEST(FileText, NothingForAMissingFileOrAFolder) {
  EXPECT_FALSE(ReadFileText(test::TempPath("no_such_file.txt")).has_value());
  const std::string folder = test::TempPath("file_text_folder");
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(ReadFileText(folder).has_value());
}

}  // namespace
}  // namespace rf
