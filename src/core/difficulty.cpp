#include "core/difficulty.h"

#include "core/game_options.h"
#include "platform/store/settings_store.h"

namespace rf {

DifficultyScale ScaleOf(Difficulty d) {
  switch (d) {
    // Half the bites, a slower walk (still chasing: the survivor walks at 4, zombies at 2.2), half as
    // many spawns again.
    case Difficulty::kFacil: return {0.5f, 0.85f, 1.5f};
    case Difficulty::kNormal: return {};
    // Half as hard again, a little faster (never as fast as the survivor), a third more spawns.
    case Difficulty::kDificil: return {1.5f, 1.15f, 0.75f};
  }
  return {};
}

Difficulty StoredDifficulty(const SettingsStore& store) {
  const int v = store.GetInt(option_keys::kDificultad, int(Difficulty::kNormal));
  return v >= 0 && v < kDifficultyCount ? Difficulty(v) : Difficulty::kNormal;
}

}  // namespace rf
