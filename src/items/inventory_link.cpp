/*
 * Forwards plain function calls to the inventory manager of the current scene. The shared pointer
 * is looked up again on every call and never stored here, so callers hold nothing that could
 * outlive a scene. Functions taking a slot number go through the manager's records, and the
 * on-screen slot is touched separately where a refresh or a picture is needed.
 */
#include "items/inventory_link.h"

#include <string>

#include "items/inventory_equipo.h"
#include "items/slot.h"
#include "platform/ui/ui.h"

namespace rf::inventory {
namespace {
InventoryEquipo* Inv() { return InventoryEquipo::sharedInstanceInv.get(); }
}  // namespace

bool Present() { return Inv() != nullptr; }

bool AddItem(int itemId) {
  InventoryEquipo* inv = Inv();
  return inv && inv->AddItem(itemId);
}

void RemoveMedicine(int itemId) {
  if (InventoryEquipo* inv = Inv()) inv->RemoveMedicina(itemId);
}

void Save() {
  if (InventoryEquipo* inv = Inv()) inv->SaveInventory();
}

void EmptyOnDeath() {
  if (InventoryEquipo* inv = Inv()) inv->VaciarInventarioAlMorir();
}

void ShowAmmo(int kind, int total) {
  if (InventoryEquipo* inv = Inv()) inv->MostrarMunicion(kind, total);
}

void SetMoney(int money) {
  InventoryEquipo* inv = Inv();
  if (!inv) return;
  inv->dinero = money;
  if (UiText* t = inv->dineroText.get()) t->text = std::to_string(money);
}

std::optional<int> Money() {
  if (InventoryEquipo* inv = Inv()) return inv->dinero;
  return std::nullopt;
}

std::optional<int> EquippedMedicineUnits() {
  const SlotInfo* r = Inv() ? Inv()->Record(slots::kMedicine) : nullptr;
  // No isEmpty test here, unlike ItemIn: an emptied record has amount 0, so an empty medicine slot
  // answers 0, not nullopt.
  if (!r) return std::nullopt;
  return r->amount;
}

std::optional<int> ItemIn(int slotId) {
  const SlotInfo* r = Inv() ? Inv()->Record(slotId) : nullptr;
  if (!r || r->isEmpty) return std::nullopt;
  return r->itemId;
}

void WearArmour(int slotId, float loss) {
  InventoryEquipo* inv = Inv();
  SlotInfo* r = inv ? inv->Record(slotId) : nullptr;
  if (!r || r->isEmpty) return;
  // May go below zero, which is the signal UpdateUI acts on: 3 left less 5 gives -2, and the
  // refresh then takes one unit. The subtraction must therefore come first.
  r->amountArmour -= loss;
  if (Slot* slot = inv->FindSlot(slotId)) slot->UpdateUI();
}

}  // namespace rf::inventory

namespace rf::inventory {

std::optional<SlotContents> ContentsOf(int slotId) {
  const SlotInfo* r = Inv() ? Inv()->Record(slotId) : nullptr;
  if (!r || r->isEmpty) return std::nullopt;
  return SlotContents{r->itemId, r->amount, r->amountArmour};
}

bool RemoveOne(int slotId) {
  InventoryEquipo* inv = Inv();
  SlotInfo* r = inv ? inv->Record(slotId) : nullptr;
  if (!r || r->isEmpty) return false;
  inv->RemoveItem(r->itemId, r);
  return true;
}

bool Swap(int from, int to) {
  InventoryEquipo* inv = Inv();
  if (!inv || !inv->Record(from) || !inv->Record(to)) return false;
  // A slot without an on-screen object or picture gives null.
  auto picture = [&](int n) {
    Slot* s = inv->FindSlot(n);
    return s ? s->itemImage.get() : nullptr;
  };
  inv->SwapSlots(from, to, picture(from), picture(to));
  return true;
}

}  // namespace rf::inventory
