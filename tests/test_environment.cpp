// Every test process gets state and config folders of its own under the temporary folder, so a game
// started by a test writes its log and crash files there and never into the player's home.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

struct PrivateUserFolders {
  std::filesystem::path root;
  PrivateUserFolders() {
    root = std::filesystem::temp_directory_path() / ("refugio_test_home_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "state");
    std::filesystem::create_directories(root / "config");
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  }
  ~PrivateUserFolders() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
} g_folders;

}  // namespace
