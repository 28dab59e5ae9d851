#include "app/browser_storage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include <cstdint>

#include "app/app.h"
#include "i18n/i18n_link.h"
#include "platform/scene/log.h"

namespace rf {
namespace {

App* g_app = nullptr;
std::uint64_t g_statementsSeen = ~std::uint64_t(0);  // the first frame always copies

// What web/browser_save.js found at start: "loaded", "other-tab" or "no-storage".
bool SaveStateIs(const char* state) {
  return EM_ASM_INT({ return Module.refugioSave && Module.refugioSave.state === UTF8ToString($0) ? 1 : 0; }, state) != 0;
}

}  // namespace

std::string BrowserSaveRefusal() {
  if (!SaveStateIs("other-tab")) return {};
  return i18n::Tr("Refugio ya está abierto en otra pestaña y allí sigue tu partida. Ciérrala y el juego empezará aquí solo.");
}

void TellBrowserSaveTrouble(App& app) {
  g_app = &app;
  if (!SaveStateIs("no-storage")) return;
  LogLine("The browser keeps no saved games for this page: the game goes on without saving");
  app.engine->Notify(i18n::Tr("Tu progreso no se está guardando: este navegador no guarda partidas para esta página."), 10.0f);
}

void NoteStoreWrites(App& app) {
  const std::uint64_t run = app.store->sql_statements_run();
  if (run == g_statementsSeen) return;
  g_statementsSeen = run;
  EM_ASM({ if (Module.refugioSave) Module.refugioSave.changed(); });
}

}  // namespace rf

/// Called by web/browser_save.js when the browser refuses to keep the save (`quotaFull`: its storage
/// is full). Nothing kept so far is lost: the page holds everything and tries again.
extern "C" EMSCRIPTEN_KEEPALIVE void refugio_storage_refused(int quotaFull) {
  rf::LogLine(quotaFull ? "The browser's storage is full: the saved game waits in the page until there is room"
                        : "The browser refused to keep the saved game: it waits in the page and is tried again");
  if (!rf::g_app || !rf::g_app->engine) return;
  rf::g_app->engine->Notify(
      quotaFull ? rf::i18n::Tr("El almacenamiento del navegador está lleno: tu progreso se guardará en cuanto haya sitio.")
                : rf::i18n::Tr("Tu progreso no se está guardando en este momento."),
      10.0f);
}

/// Called by web/browser_save.js when a copy goes through again after being refused.
extern "C" EMSCRIPTEN_KEEPALIVE void refugio_storage_saving() {
  rf::LogLine("The browser keeps the saved game again; nothing was lost");
}
#endif
