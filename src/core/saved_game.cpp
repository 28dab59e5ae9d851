/*
 * Writes the running game's totals into the settings store and resets that store for a new game. A
 * reset reads what must survive, empties the store, puts the survivors back and then lays down the
 * starting values. The reset takes no copy itself, so a caller that wants the old game kept must
 * run KeepCopyOfProgress first, while the progress is still there to read.
 */
#include "core/saved_game.h"

#include <cmath>

#include "core/game_options.h"
#include "core/saved_game_check.h"

#include "core/settings_keys.h"

namespace rf {

void ProgressSave(SettingsStore& store, const ProgressValues& v) {
  store.SetInt(keys::kBalas9, v.municion9);
  store.SetInt(keys::kBalas7, v.municion7);
  store.SetInt(keys::kBalas5, v.municion5);
  store.SetInt(keys::kBalas50, v.municion50);
  store.SetInt(keys::kBalasMisil, v.municionMisil);
  store.SetInt(keys::kBalasGasolina, v.municionGasolina);
  store.SetInt(keys::kDinero, v.dinero);
  store.SetFloat(keys::kMaxVidaPlayer, v.maxVidaPlayer);
}

float StoredMaxVidaPlayer(const SettingsStore& store) {
  float max = store.GetFloat(keys::kMaxVidaPlayer, new_game::kMaxVidaPlayer);
  // Infinity is above 0, hence the separate finite check; 0, negatives and NaN fall back too.
  // NewGameStore writes no maximum, so a new game gets its 100 from here.
  return std::isfinite(max) && max > 0.0f ? max : new_game::kMaxVidaPlayer;
}

std::string KeepCopyOfProgress(const SettingsStore& store) {
  if (!HoldsProgress(store)) return {};
  std::string where, error;
  if (!store.WriteCopy(&where, &error)) return "saved game: no copy was kept before clearing it: " + error;
  return "saved game: a copy was kept in " + where + " before clearing it (play it again with --save " + where + ")";
}

void ClearKeepingThePlayersSettings(SettingsStore& store) {
  // The player's options are not part of the game, nor is having seen the opening: a new game keeps them.
  bool hadOptions = false;
  for (const char* k : option_keys::kAll) hadOptions = hadOptions || store.HasKey(k);
  const GameOptions options = LoadOptions(store);
  const bool introSeen = store.GetInt(keys::kIntroVista) == 1;
  store.DeleteAll();
  // Written back only if at least one option key existed, so a store that held no options stays
  // without them.
  if (hadOptions) SaveOptions(store, options);
  if (introSeen) store.SetInt(keys::kIntroVista, 1);
}

void NewGameStore(SettingsStore& store) {
  ClearKeepingThePlayersSettings(store);
  store.SetInt(keys::kBalas9, new_game::kBalas9);
  store.SetInt(keys::kBalas7, new_game::kBalas7);
  store.SetInt(keys::kDinero, new_game::kDinero);
  store.SetInt(keys::kBalas5, new_game::kBalas5);
  store.SetInt(keys::kBalas50, new_game::kBalas50);
  store.SetInt(keys::kBalasMisil, new_game::kBalasMisil);
  store.SetInt(keys::kBalasGasolina, new_game::kBalasGasolina);
  store.SetInt(keys::kTutorial, 0);
  for (const char* k : keys::kFaseKeys) store.SetInt(k, 0);
  store.SetInt(keys::kFaseAJugar, 0);
  store.SetInt(keys::kPartidaBorrada, 1);
}

}  // namespace rf
