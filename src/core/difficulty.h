#pragma once
// The difficulty the player chose: how hard zombies bite, how fast they walk and how often the
// spawners add one. Normal is the game as designed (every scale exactly 1); Easy and Hard scale it.
// The choice is an option (core/game_options.h, "OpcionDificultad"), made at a new game and in the
// settings, and read by the zombies and spawners as they act, so a change applies at once.
#include "platform/store/fwd.h"

namespace rf {

/// Stored as its number: 0 Easy, 1 Normal, 2 Hard.
enum class Difficulty { kFacil = 0, kNormal = 1, kDificil = 2 };
inline constexpr int kDifficultyCount = 3;

/// What a difficulty does to the zombies' numbers.
struct DifficultyScale {
  float damage = 1;         ///< bites and the boss's spit
  float speed = 1;          ///< chasing, walking back and wandering
  float spawnInterval = 1;  ///< seconds between a spawner's zombies (above 1: fewer zombies)
};

/// The scales of `d`; Normal's are all 1.
DifficultyScale ScaleOf(Difficulty d);
/// The difficulty the store holds: Normal when the key is absent or holds no difficulty's number.
Difficulty StoredDifficulty(const SettingsStore& store);
/// The scales of the stored difficulty (what the zombies and spawners use).
inline DifficultyScale StoredScale(const SettingsStore& store) { return ScaleOf(StoredDifficulty(store)); }

}  // namespace rf
