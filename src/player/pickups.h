#pragma once
// Pick-ups: loot objects (tag "Loot") carry their item id as the first run of digits in their name.
// Ammunition and money are taken as soon as the survivor's trigger area touches them; anything else
// waits for the take control, which puts one unit into the backpack. The survivor's trigger hooks and
// its take control call these functions.
#include <string_view>

#include "platform/scene/fwd.h"

namespace rf {
class JoystickPlayer;
}  // namespace rf

namespace rf::pickups {

/// The item id in a loot object's name: the first run of decimal digits ("Caja 7 (12)" -> 7), 0 when
/// the name has none or the run does not fit an int. Pure.
int LootIdFromName(std::string_view name);

/// A collider entered the survivor's trigger area. For "Loot": records it and its id; ammunition adds
/// its cartridges to the gun's total, the stored key and the backpack counter, money adds to the stored
/// money; both show the amount and destroy the object. Other items show the take control. Other tags
/// and ids the database lacks do nothing more.
void PickupTriggerEnter(JoystickPlayer& p, GameObject& other);
/// Every step a "Loot" collider stays in reach: shows the take control and records it (last wins).
void PickupTriggerStay(JoystickPlayer& p, GameObject& other);
/// A "Loot" collider left: hides the take control, records the leaving id, nothing in reach.
void PickupTriggerLeave(JoystickPlayer& p, GameObject& other);
/// The take control: adds one unit of the item in reach to the backpack; only when that succeeds is
/// the object destroyed. A full backpack leaves it lying, still in reach.
void RecogerObjeto(JoystickPlayer& p);

}  // namespace rf::pickups
