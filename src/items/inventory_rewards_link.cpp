/*
 * Hands out items and money and reports the outcome, through the scene's inventory manager when
 * there is one; money also works without it, directly on the store.
 */
#include "items/inventory_rewards_link.h"

#include "core/settings_keys.h"
#include "items/inventory_equipo.h"
#include "platform/store/settings_store.h"

namespace rf::inventory {

AddResult AddItem(int itemId) {
  InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
  if (!inv || !inv->database) return AddResult::kNoInventory;
  if (!inv->database->FindItemInDatabase(itemId)) return AddResult::kUnknownItem;
  // Missing inventory and unknown item are ruled out above, so false can only mean a lack of room.
  return inv->AddItem(itemId) ? AddResult::kAdded : AddResult::kBackpackFull;
}

bool Save() {
  InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
  if (!inv) return false;
  inv->SaveInventory();
  return true;
}

int AddMoney(SettingsStore& store, int amount) {
  InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
  if (!inv) {
    const int total = store.GetInt(keys::kDinero) + amount;
    store.SetInt(keys::kDinero, total);
    return total;
  }
  // The stored amount replaces the one in memory first: with 100 stored, 70 in memory and 50
  // added, both end at 150.
  inv->dinero = store.GetInt(keys::kDinero);
  inv->dinero += amount;
  store.SetInt(keys::kDinero, inv->dinero);
  if (UiText* label = inv->dineroText.get()) label->text = std::to_string(inv->dinero);
  return inv->dinero;
}

}  // namespace rf::inventory
