#pragma once
// What the interface, the shop and the bot need from the survivor's inventory, in one place so they
// do not depend on how the inventory keeps its records.
#include <optional>

#include "items/slot_info.h"

namespace rf::inventory {

/// A copy of the record of slot `slot` (0..79), or nullopt when the scene has no loaded inventory.
std::optional<SlotInfo> Record(int slot);
/// Takes one unit from slot `slot` and refreshes it. False when there is nothing to take.
bool RemoveOne(int slot);
/// One unit of `itemId` into the backpack. False when the scene has no inventory, the database lacks
/// the item or the backpack has no room; then nothing changed.
bool AddItem(int itemId);
/// Would AddItem(itemId) find room? Changes nothing.
bool HasRoomFor(int itemId);
/// Money after a change of the stored amount: the inventory's in-memory copy follows the store and the
/// backpack's money label shows it. Nothing without an inventory.
void MoneyChanged(int stored);
/// Writes the inventory document. Nothing without a loaded inventory.
void Save();
/// Exchanges slots `from` and `to` through the drag rules' plain exchange (pictures follow). False
/// without an inventory or for a number outside 0..79.
bool Swap(int from, int to);

}  // namespace rf::inventory
