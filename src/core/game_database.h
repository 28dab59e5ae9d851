#pragma once
// The item database of the running game, shared by every behaviour that looks items up.
#include "core/item.h"

namespace rf {

/// The game's item database, read from <assets>/items.json (the running engine's assets folder, else
/// the build's) on the first call and kept for the rest of the run. A file that cannot be read or
/// fails validation is reported once on the debug log, naming the file and the faulty fields, and an
/// empty database stands in (every lookup yields null). The reference stays valid for the whole run.
/// Main thread only.
const Database& GameDatabase();

/// Makes GameDatabase() return `db` (not owned; must outlive its use) instead of the file's content;
/// null goes back to the file. For tests.
void SetGameDatabaseForTests(const Database* db);

}  // namespace rf
