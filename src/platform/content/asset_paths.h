#pragma once
// Where the game's content is: a folder holding items.json, scenes/, templates/, maps/ and the
// pictures drawn at build time (sprites/). It is found from the executable's own place, so a built
// or installed game can be moved: <exe dir>/share/<program name> in a build tree (program_name.h),
// <exe dir>/../share/<program name> in an installed one. `--assets DIR` names another.
#include <string>

namespace rf {

/// The content folder near the running executable, or empty when neither place holds it; `tried`
/// (when given) gets the folders looked at.
std::string FindAssetsNearExecutable(std::string* tried = nullptr);
/// Empty when `dir` holds the game's content, else what is missing, naming the folder.
std::string CheckAssetsDir(const std::string& dir);
/// The content folder engines, sprite caches and the item database use unless told otherwise: the
/// one set by SetDefaultAssetsDir, else the one found near the executable (empty when none).
const std::string& DefaultAssetsDir();
void SetDefaultAssetsDir(std::string dir);

}  // namespace rf
