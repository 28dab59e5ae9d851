// The window runner: not built yet; the caller falls back to the headless run.
#include "app/app.h"

namespace rf {
int RunWindow(App&) { return 2; }
}  // namespace rf
