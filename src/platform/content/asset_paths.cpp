/*
 * Finds the game's content folder and holds one choice for the whole process. DefaultAssetsDir
 * searches on first use through FindAssetsNearExecutable, which takes the first candidate that
 * CheckAssetsDir passes. SetDefaultAssetsDir replaces the choice without checking it.
 */
#include "platform/content/asset_paths.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

#include "platform/scene/program_name.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Unset means not searched yet; an empty string is a stored result, so a failed search is not
// repeated.
std::optional<std::string>& Chosen() {
  static std::optional<std::string> dir;
  return dir;
}

}  // namespace

std::string CheckAssetsDir(const std::string& dir) {
  std::error_code ec;
  if (dir.empty()) return "no content folder given";
  // With `ec` a file system error does not throw but counts as a missing folder.
  if (!fs::is_directory(dir, ec)) return "the content folder " + dir + " does not exist";
  for (const char* part : {"items.json", "scenes", "templates", "maps", "sprites"})
    if (!fs::exists(fs::path(dir) / part, ec))
      return "the content folder " + dir + " has no " + part +
             (std::string(part) == "sprites" ? " (the pictures are drawn at build time: build the game first)" : "");
  return {};
}

std::string FindAssetsNearExecutable(std::string* tried) {
  // SDL knows the executable's folder on every platform ("/" on the web, where the content is packed
  // under /share/<program name>); it ends with a separator.
  char* base = SDL_GetBasePath();
  if (base == nullptr) {
    if (tried) *tried = "(the executable's folder is unknown)";
    return {};
  }
  // parent_path here just strips the trailing separator: "/opt/game/bin/" becomes "/opt/game/bin",
  // and the second candidate then starts from "/opt/game".
  const fs::path bin = fs::path(base).parent_path();
  SDL_free(base);
  std::string looked;
  const fs::path share = fs::path("share") / ProgramName();
  for (const fs::path& p : {bin / share, bin.parent_path() / share}) {
    const std::string dir = p.lexically_normal().string();
    if (CheckAssetsDir(dir).empty()) return dir;
    looked += (looked.empty() ? "" : ", ") + dir;
  }
  if (tried) *tried = looked;
  return {};
}

const std::string& DefaultAssetsDir() {
  if (!Chosen()) Chosen() = FindAssetsNearExecutable();
  return *Chosen();
}

void SetDefaultAssetsDir(std::string dir) { Chosen() = std::move(dir); }

}  // namespace rf
