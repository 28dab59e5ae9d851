#pragma once
// Checking the saved game when it is read back: every key of the saved game that holds a value of
// the wrong type, a negative amount or an item the game does not have is corrected in the store (the
// wrong value removed or replaced by its default), and each correction is described, so that nothing
// the store held by mistake is ever used or written back as it was.
//
// Depends on: core/settings_keys.h, core/item.h (the database), platform/store.
#include <string>
#include <vector>

#include "platform/store/fwd.h"

namespace rf {

class Database;

/// Corrects the saved-game keys of `store` in place (see above) and returns one line per correction,
/// naming the key, what it held and what it holds now. `database` may be null (ids are then not
/// checked). Pure apart from the writes to `store`; call once after the store is opened.
std::vector<std::string> CheckSavedGame(SettingsStore& store, const Database* database);

/// True when `store` holds a game past its first level: "Tutorial", a progress flag "Fase1".."Fase15",
/// "FaseAJugar" or "secuencia" above 0. Such a store is a saved game, whatever else it lacks.
bool HoldsProgress(const SettingsStore& store);

/// A saved game (HoldsProgress) whose "PartidaBorrada" or "Tutorial" mark is missing or 0 (a key lost
/// or damaged) gets the mark back as 1: otherwise continue would take it for no game and start a new
/// one over it. Returns one line per mark restored. Also run by CheckSavedGame.
std::vector<std::string> RestoreProgressMarks(SettingsStore& store);

/// Every key the saved game uses (for salvaging a damaged store key by key).
std::vector<std::string> SavedGameKeys();

}  // namespace rf
