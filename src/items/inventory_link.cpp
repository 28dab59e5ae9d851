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

void SetMoney(int dinero) {
  InventoryEquipo* inv = Inv();
  if (!inv) return;
  inv->dinero = dinero;
  if (UiText* t = inv->dineroText.get()) t->text = std::to_string(dinero);
}

std::optional<int> Money() {
  if (InventoryEquipo* inv = Inv()) return inv->dinero;
  return std::nullopt;
}

std::optional<int> EquippedMedicineUnits() {
  const SlotInfo* r = Inv() ? Inv()->Record(slots::kMedicine) : nullptr;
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
  r->amountArmour -= loss;
  if (Slot* slot = inv->FindSlot(slotId)) slot->UpdateUI();
}

}  // namespace rf::inventory
