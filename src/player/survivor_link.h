#pragma once
// What the heads-up display, the zombies and the explosions need from the survivor, the gun and the
// inventory, in one place so those behaviours do not depend on how that side keeps its numbers.
#include <optional>

namespace rf::survivor {

/// The survivor's current health (shared survivor instance), or nullopt when the scene has none.
std::optional<float> Health();
/// The gun's in-memory total of ammunition kind `kind` (5, 7, 9, 20, 25, 50), or nullopt for any
/// other code or when the scene has no gun.
std::optional<int> AmmoTotal(int kind);
/// Units in the inventory's medicine slot, or nullopt when the scene has no inventory.
std::optional<int> EquippedMedicineUnits();
/// Hits the survivor (shared instance) with `damage` health points, armour applied. Returns false
/// when the scene has no survivor.
bool Hurt(float damage);
/// Sets the survivor's health to its maximum and returns it, or nullopt when the scene has none.
std::optional<float> RestoreFullHealth();

}  // namespace rf::survivor
