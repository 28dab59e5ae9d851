#include "items/inventory_link.h"

#include <string>

#include "items/inventory_equipo.h"
#include "platform/scene/object.h"

namespace rf::inventory {
namespace {
InventoryEquipo* Loaded() {
  InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
  return inv && inv->slotInfoList.size() == size_t(slots::kCount) ? inv : nullptr;
}
GameObject* Picture(InventoryEquipo& inv, int slot) {
  Slot* s = inv.FindSlot(slot);
  return s ? s->itemImage.get() : nullptr;
}
}  // namespace

std::optional<SlotInfo> Record(int slot) {
  InventoryEquipo* inv = Loaded();
  SlotInfo* r = inv ? inv->Record(slot) : nullptr;
  if (!r) return std::nullopt;
  return *r;
}

bool RemoveOne(int slot) {
  InventoryEquipo* inv = Loaded();
  SlotInfo* r = inv ? inv->Record(slot) : nullptr;
  if (!r || r->isEmpty) return false;
  inv->RemoveItem(r->itemId, r);
  return true;
}

bool AddItem(int itemId) {
  InventoryEquipo* inv = Loaded();
  return inv && inv->AddItem(itemId);
}

bool HasRoomFor(int itemId) {
  InventoryEquipo* inv = Loaded();
  if (!inv || !inv->database || !inv->database->FindItemInDatabase(itemId)) return false;
  const Item* item = inv->database->FindItemInDatabase(itemId);
  for (int id = 0; id <= slots::kBackpackLast; ++id) {
    const SlotInfo& r = *inv->slotInfoList[size_t(id)];
    if (r.isEmpty) return true;
    if (r.itemId == itemId && item->isStackable && r.amount < r.maxAmount) return true;
  }
  return false;
}

void MoneyChanged(int stored) {
  InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
  if (!inv) return;
  inv->dinero = stored;
  if (UiText* t = inv->dineroText.get()) t->text = std::to_string(stored);
}

void Save() {
  if (InventoryEquipo* inv = Loaded()) inv->SaveInventory();
}

bool Swap(int from, int to) {
  InventoryEquipo* inv = Loaded();
  if (!inv || from < 0 || to < 0 || from >= slots::kCount || to >= slots::kCount) return false;
  inv->SwapSlots(from, to, Picture(*inv, from), Picture(*inv, to));
  return true;
}

}  // namespace rf::inventory
