#pragma once
// What the survivor, the inventory, the zombies and the scene flow ask of the heads-up display (the
// scene's interface controller), so none of them depends on the controller's class. Each call does
// nothing (or answers nullopt) when the scene has no interface controller. Main thread.
#include <optional>

#include "platform/scene/fwd.h"

namespace rf::hud {

/// Shows a pick-up amount (cartridges or money) for a moment.
void ShowPickedUp(int amount);
/// Shows damage taken with the red pain flash.
void ShowDamage(float damage);
/// Shows healing received.
void ShowHealing(float healing);
/// Shows the picture of the equipped weapon `weaponId`.
void ShowWeapon(int weaponId);
/// Shows the picture of the equipped medicine `medicineId` (-1: none) and its count.
void ShowMedicine(int medicineId);
/// Hides the equipped medicine's count.
void HideMedicineCount();
/// Marks in the backpack the ammunition kind of weapon `weaponId`.
void MarkAmmoKindOf(int weaponId);
/// Opens or closes the backpack screen (the game pauses while it is open).
void OpenBackpack();
void CloseBackpack();

/// The backpack screen's views: the corner close control of the loot view (which closes the shop
/// instead while it is open), the chest view's close and page controls, a slot's details control and
/// the details panels' close control.
void CloseLootView();
void CloseChestView();
void ShowChestPage(int page);
void ShowDetails(int slotId);
void CloseDetails();

/// One zombie of the level died / one more appeared: the count of zombies remaining follows.
void ZombieDied();
void ZombieSpawned();

/// Scene number of the current scene as the interface controller knows it, or nullopt.
std::optional<int> CurrentScene();
/// Changes to scene number `scene` with the scene-change save (GUIS::ChangeScene).
void ChangeScene(int scene);
/// Opens the death screen.
void OpenDeathScreen();
/// Shows or hides the death screen / the in-level interface canvas.
void ShowDeathScreen(bool on);
void ShowCanvas(bool on);

/// The advert's revival: the death screen's Revive(). False when the scene has no interface.
bool Revive();
/// Closes the house table's offer panel.
void CloseTableOffer();
/// Closes the house bed's panel.
void CloseBedPanel();

/// Points the interact prompt of `control` (an interaction button) at `at`, the thing it works now
/// (the loot underfoot, the container at hand). Nothing when `control` has no prompt.
void PointPromptAt(GameObject* control, GameObject* at);

}  // namespace rf::hud
