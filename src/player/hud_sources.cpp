#include "player/hud_sources.h"

namespace rf::hud {

// The survivor, gun and inventory classes are wired in here as they land in the tree.
std::optional<float> SurvivorHealth() { return std::nullopt; }
std::optional<int> AmmoTotal(int) { return std::nullopt; }
std::optional<int> EquippedMedicineUnits() { return std::nullopt; }

}  // namespace rf::hud
