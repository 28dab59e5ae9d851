#pragma once
// What the heads-up display, the inventory, the zombies, the explosions and the scene flow need of
// the survivor and the gun, in one place so those behaviours do not depend on how this side keeps
// its numbers. Each call reaches the scene's survivor or gun; without one it does nothing (or
// answers nullopt/false). Main thread.
#include <optional>

#include "platform/scene/vec2.h"

namespace rf::survivor {

/// The survivor's current health, or nullopt when the scene has none.
std::optional<float> Health();
/// Where the survivor stands (world units), or nullopt when the scene has none.
std::optional<Vec2> Position();
/// The survivor's maximum health, or nullopt when the scene has none.
std::optional<float> MaxHealth();
/// Sets the survivor's maximum and current health.
void SetHealth(float maxHealth, float health);
/// Sets the survivor's maximum health; a current health above it comes down to it.
void SetMaxHealth(float maxHealth);
/// Hits the survivor with `damage` health points, armour applied. False when the scene has no survivor.
bool Hurt(float damage);
/// Revival: full health, marked revived, the death pose cleared, a short grace without damage and
/// the zombies around pushed back (JoystickPlayer::StartReviveGrace).
void Revive();
/// After a death sent the survivor home: no longer revived, carrying the short-gun posture.
void ForgetRevival();
/// The survivor takes the carrying posture of weapon `weaponId`.
void CarryWeapon(int weaponId);

/// The gun's in-memory total of ammunition kind `kind` (5, 7, 9, 20, 25, 50), or nullopt for any
/// other code or when the scene has no gun.
std::optional<int> AmmoTotal(int kind);
/// Adds `amount` cartridges to the gun's total of kind `kind`, stores the new total under the kind's
/// key and shows it on the backpack counter; returns the new total. nullopt (nothing changed) for a
/// code outside the six kinds or when the scene has no gun.
std::optional<int> AddAmmo(int kind, int amount);
/// The gun takes weapon `weaponId` (and stores it as the equipped weapon). False without a gun.
bool EquipGunWeapon(int weaponId);
/// The gun takes medicine `medicineId` (and stores it as the equipped medicine). False without a gun.
bool EquipGunMedicine(int medicineId);

}  // namespace rf::survivor
