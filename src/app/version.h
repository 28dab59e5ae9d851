#pragma once
// The game's version, from the project's version in CMakeLists.txt.

namespace rf {

/// "1.0.0": the version of this build.
const char* GameVersion();

/// The --version text: name and version, copyright, licence.
const char* VersionText();

}  // namespace rf
