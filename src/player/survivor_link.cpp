#include "player/survivor_link.h"

namespace rf::survivor {

// The survivor, gun and inventory classes are wired in here as they land in the tree.
std::optional<float> Health() { return std::nullopt; }
std::optional<int> AmmoTotal(int) { return std::nullopt; }
std::optional<int> EquippedMedicineUnits() { return std::nullopt; }
bool Hurt(float) { return false; }

}  // namespace rf::survivor
