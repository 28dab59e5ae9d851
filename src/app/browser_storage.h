#pragma once
// The saved game in a web page (web/browser_save.js keeps the store's folder in the browser's
// storage): whether this tab may have the save, and what the player is told when the browser
// refuses to keep it.
#include <string>

namespace rf {

struct App;

/// Why this page may not open the save, in the player's language; empty when it may. The save is
/// another tab's while that tab is open (the page starts by itself once it is closed).
std::string BrowserSaveRefusal();
/// At start: tells the player when the browser keeps no saves for this page at all.
void TellBrowserSaveTrouble(App& app);
/// After each frame: a frame that wrote to the store has its commit copied to the browser's storage.
void NoteStoreWrites(App& app);

}  // namespace rf
