#include "app/version.h"

// Set by the build on this file alone (CMakeLists.txt: project(refugio VERSION ...)).
#ifndef REFUGIO_VERSION
#error "REFUGIO_VERSION is set by the build"
#endif

namespace rf {

const char* GameVersion() { return REFUGIO_VERSION; }

const char* VersionText() {
  return "refugio " REFUGIO_VERSION "\n"
         "Copyright (c) 2026 the Refugio developers.\n"
         "The game's code, pictures and sounds are under the MIT licence (the LICENSE file; installed as\n"
         "share/doc/refugio/copyright). It is free software: you may change and share it. There is NO\n"
         "WARRANTY, to the extent permitted by law. Its libraries and fonts: THIRD_PARTY.md.\n";
}

}  // namespace rf
