/*
 * Works out the program's folder for each kind of user file and creates folders on request.
 * UserFolder prefers an absolute XDG variable, then falls back to Home, and only builds a string.
 * MakeFolder is the step that touches the disk.
 */
#include "platform/scene/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/scene/program_name.h"

namespace rf {

namespace {
std::string Trimmed(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string Home() {
  if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != '\0') return h;
  passwd pw{};
  passwd* found = nullptr;
  std::vector<char> buf(16384);
  // pw_dir points into buf, so it is copied into the returned string before buf is destroyed.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr && found->pw_dir != nullptr)
    return found->pw_dir;
  return {};
}
}  // namespace

std::string UserFolder(UserDir which) {
  const char* variable = which == UserDir::kData ? "XDG_DATA_HOME" : which == UserDir::kState ? "XDG_STATE_HOME" : "XDG_CONFIG_HOME";
  const char* fallback = which == UserDir::kData ? ".local/share" : which == UserDir::kState ? ".local/state" : ".config";
  const char* xdg = std::getenv(variable);
  const std::string folder = "/" + ProgramName();
  // With the variable "/data//" and the name "x" this gives "/data/x".
  if (xdg != nullptr && xdg[0] == '/') return Trimmed(xdg) + folder;
  const std::string home = Home();
  // Without a home the path is relative, so it depends on the working directory.
  if (home.empty()) return fallback + folder;
  return Trimmed(home) + "/" + fallback + folder;
}

bool MakeFolder(const std::string& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!ec || std::filesystem::is_directory(dir)) return true;
  if (error) *error = "cannot create the folder " + dir + ": " + ec.message();
  return false;
}

}  // namespace rf
