#pragma once
// What the heads-up display reads from the survivor, the gun and the inventory each step, in one
// place so the display itself does not depend on how those classes keep their numbers.
#include <optional>

namespace rf::hud {

/// The survivor's current health (shared survivor instance), or nullopt when the scene has none.
std::optional<float> SurvivorHealth();
/// The gun's in-memory total of ammunition kind `kind` (5, 7, 9, 20, 25, 50), or nullopt for any
/// other code or when the scene has no gun.
std::optional<int> AmmoTotal(int kind);
/// Units in the inventory's medicine slot, or nullopt when the scene has no inventory.
std::optional<int> EquippedMedicineUnits();

}  // namespace rf::hud
