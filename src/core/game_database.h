#pragma once
// The item database of the running game, shared by every behaviour that looks items up.
#include <string>
#include <vector>

#include "core/item.h"

namespace rf {

/// The game's item database, read from <assets>/items.json (the running engine's assets folder, else
/// the build's) on the first call and kept for the rest of the run. A file that cannot be read or
/// fails validation is reported once on the debug log, naming the file and the faulty fields, and an
/// empty database stands in (every lookup yields null). The reference stays valid for the whole run.
/// Main thread only.
const Database& GameDatabase();

/// Reads <assetsDir>/items.json now and keeps it as the game's database. On any fault returns false
/// and puts the faults in `*error` (one line per fault, naming the file, the item and the field);
/// the game must not start then. Call once at start-up, before the saved game is touched.
bool LoadGameDatabase(const std::string& assetsDir, std::string* error);

/// The pictures of every item of GameDatabase(), each once: any level may show them (its pick-ups,
/// the backpack), although no scene file names them.
std::vector<std::string> GameItemPictures();

/// Makes GameDatabase() return `db` (not owned; must outlive its use) instead of the file's content;
/// null goes back to the file. For tests.
void SetGameDatabaseForTests(const Database* db);

}  // namespace rf
