#pragma once
// The saved game's shared writes: the progress save and the new game's starting values. Every key
// comes from settings_keys.h. (The scene-change save, which reads the scene's objects, is the scene
// flow's: flow/flow_link.h.)
#include "platform/store/settings_store.h"

namespace rf {

/// The values the progress save writes.
struct ProgressValues {
  int municion9 = 0, municion7 = 0, municion5 = 0, municion50 = 0, municionMisil = 0, municionGasolina = 0;
  int dinero = 0;
  float maxVidaPlayer = 0.0f;
};

/// Progress save: "Balas9", "Balas7", "Balas5", "Balas50", "BalasMisil", "BalasGasolina", "Dinero",
/// "MaxVidaPlayer", in that order. Main thread.
void ProgressSave(SettingsStore& store, const ProgressValues& v);
/// Deletes every key except what belongs to the player rather than to a game: the options
/// (core/game_options.h) and "IntroVista".
void ClearKeepingThePlayersSettings(SettingsStore& store);

/// New game: deletes every key except the player's (ClearKeepingThePlayersSettings), then "Balas9" 400, "Balas7" 600, "Dinero" 125, "Balas5" 500,
/// "Balas50" 30, "BalasMisil" 0, "BalasGasolina" 0, "Tutorial" 0, "Fase1".."Fase15" 0,
/// "FaseAJugar" 0, "PartidaBorrada" 1, in that order.
void NewGameStore(SettingsStore& store);

/// Before a store is cleared: a store that holds a game past its first level (HoldsProgress) is copied
/// aside first (SettingsStore::WriteCopy). Returns the line to log: where the copy is, why none could be
/// made, or empty when the store holds no progress.
std::string KeepCopyOfProgress(const SettingsStore& store);

/// Starting values of a new game.
namespace new_game {
inline constexpr int kBalas9 = 400, kBalas7 = 600, kBalas5 = 500, kBalas50 = 30, kBalasMisil = 0,
                     kBalasGasolina = 0, kDinero = 125;
inline constexpr float kMaxVidaPlayer = 100.0f;  ///< the survivor's maximum health until a save says otherwise
}  // namespace new_game

/// The survivor's maximum health: "MaxVidaPlayer", or 100 when the key is missing or holds no usable
/// maximum (not above 0, which a save of a survivor without one once wrote back).
float StoredMaxVidaPlayer(const SettingsStore& store);

}  // namespace rf
