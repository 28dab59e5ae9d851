// Refugio: command line, then the window runner or the headless runner.
#include <cstdio>

#include "app/app.h"
#include "app/option_table.h"
#include "app/version.h"

int main(int argc, char** argv) {
#if defined(__EMSCRIPTEN__)
  static rf::App app;  // the page's main loop goes on after main has left
#else
  rf::App app;
#endif
  std::string err;
  if (!rf::ParseOptions(argc, argv, app.options, &err)) {
    // One line that names the mistake; the whole text is one --help away.
    std::fprintf(stderr, "refugio: %s (see refugio --help)\n", err.c_str());
    return 2;
  }
  if (app.options.help) {
    std::fputs(rf::UsageText().c_str(), stdout);
    return 0;
  }
  if (app.options.version) {
    std::fputs(rf::VersionText(), stdout);
    return 0;
  }
  if (int rc = rf::StartApp(app)) return rc;
  int rc = 0;
  if (app.options.headless) {
    rc = rf::RunHeadless(app);
  } else {
    rc = rf::RunWindow(app);
    if (rc == 2) {
      std::fprintf(stderr, "refugio: no window could be opened; running headless instead.\n");
      rc = rf::RunHeadless(app);
    }
  }
  int stop = rf::StopApp(app);
  return rc ? rc : stop;
}
