#pragma once
// Files that tests write go under the system's temporary folder, never the working directory.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace rf::test {

/// <temp>/refugio_tests_<pid>/<name>; the folder is created.
inline std::string TempPath(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("refugio_tests_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

}  // namespace rf::test
