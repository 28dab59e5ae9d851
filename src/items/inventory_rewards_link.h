#pragma once
// What the advert rewards need of the inventory: one more unit of an item in the backpack, the
// "inventory" document saved, and money added to the stored total and to the backpack's label.
#include <string>

namespace rf {
class SettingsStore;
}

namespace rf::inventory {

/// Why an item could not go into the backpack.
enum class AddResult { kAdded, kNoInventory, kUnknownItem, kBackpackFull };

/// Puts one unit of `itemId` into the backpack of the scene's inventory (its own adding rules).
AddResult AddItem(int itemId);
/// Writes the "inventory" document of the scene's inventory; false when the scene has none.
bool Save();
/// "Dinero" += `amount`, through the inventory's in-memory money and label when the scene has an
/// inventory (read from the store first, as every money change does). Returns the new total.
int AddMoney(SettingsStore& store, int amount);

}  // namespace rf::inventory
