// The inventory's side of the level's loot containers: rolling a container into the twelve loot
// slots, storing what is left when the survivor walks away, and bringing it back on the next visit.
#include <string>

#include "core/display_rounding.h"
#include "core/settings_keys.h"
#include "items/inventory_equipo.h"
#include "platform/content/json_record.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/store/settings_store.h"

namespace rf {
namespace {

// Both ends are included: 39 - 28 + 1 = 12.
constexpr int kLootSlots = slots::kLootLast - slots::kLootFirst + 1;

// Ids of the general draw that are drawn once more (the launchers and the grenade launchers).
bool RedrawnId(int id) { return id == 18 || id == 19 || id == 20 || id == 23; }

}  // namespace

// Stacks are tried before empty slots. Without a database or a known item, no stack can match and
// only an empty slot is returned.
SlotInfo* InventoryEquipo::FindSuitableSlotCajaLoot(int itemId) {
  const Item* item = database ? database->FindItemInDatabase(itemId) : nullptr;
  for (int id = slots::kLootFirst; id <= slots::kLootLast; ++id) {
    SlotInfo* r = Record(id);
    if (r && !r->isEmpty && r->itemId == itemId && r->amount < r->maxAmount && item && item->isStackable) return r;
  }
  for (int id = slots::kLootFirst; id <= slots::kLootLast; ++id) {
    SlotInfo* r = Record(id);
    if (r && r->isEmpty) {
      r->EmptySlot();
      return r;
    }
  }
  return nullptr;
}

// A null armourAmount means the item's own value. A pointer is used so that a given 0, as for
// fully worn armour, stays distinct from no value. On a stack, the last unit added sets
// amountArmour for all of it.
bool InventoryEquipo::AddToLoot(int itemId, const float* armourAmount) {
  const Item* item = database ? database->FindItemInDatabase(itemId) : nullptr;
  if (!item) return false;
  SlotInfo* r = FindSuitableSlotCajaLoot(itemId);
  if (!r) return false;
  r->itemId = itemId;
  r->isEmpty = false;
  r->amount += 1;
  if (item->IsArmour()) r->amountArmour = armourAmount ? *armourAmount : float(item->stats.defense);
  else if (item->typeBalas || item->typeMoney) r->amountArmour = armourAmount ? *armourAmount : float(item->stats.cantidad);
  RefreshRecord(*r);
  return true;
}

bool InventoryEquipo::AddItemCajaLoot(int itemId) { return AddToLoot(itemId, nullptr); }

bool InventoryEquipo::AddItemCajaLoot(int itemId, float armourAmount) { return AddToLoot(itemId, &armourAmount); }

SlotInfo* InventoryEquipo::FindItemInInventoryCajaLoot(int itemId) {
  for (int id = slots::kLootFirst; id <= slots::kLootLast; ++id) {
    SlotInfo* r = Record(id);
    if (r && !r->isEmpty && r->itemId == itemId) return r;
  }
  return nullptr;
}

// An amount of 1 or less empties the record, so no filled slot is left with zero units.
void InventoryEquipo::RemoveItemCajaLoot(int itemId) {
  SlotInfo* r = FindItemInInventoryCajaLoot(itemId);
  if (!r) return;
  if (r->amount <= 1) r->EmptySlot();
  else r->amount -= 1;
  RefreshRecord(*r);
}

// The rolled units go into the loot slots, not into the record's contenido, which
// QuitarContenidoLootCaja fills later. lootShown_ is not set here either: until
// CargarContenidoLootCaja runs, SaveInventory would write these units as the survivor's own. Units
// that find no room are dropped.
void InventoryEquipo::GenerarLootContenedores(int nivelLoot, int idCajaLoot) {
  Random& random = engine().random();
  const int r = random.RangeInclusive(0, 99);
  const int n = loot::UnidadesPorTirada(nivelLoot, r);
  caja = Cajas{};
  caja.id = idCajaLoot;
  caja.tipo = nivelLoot;
  if (nivelLoot == loot::kTipoInicial) {
    caja.contenido[2][0] = 4;  // the AK comes in with the load that follows the roll
    AddItemCajaLoot(50);
    AddItemCajaLoot(50);
    const Item* vest = database ? database->FindItemInDatabase(33) : nullptr;
    AddItemCajaLoot(33, vest ? float(vest->stats.defense) : 0.0f);
  } else if (nivelLoot == loot::kTipoComida) {
    for (int i = 0; i < n; ++i) AddItemCajaLoot(random.RangeInclusive(50, 64));
  } else {
    for (int i = 0; i < n; ++i) {
      int id = random.RangeInclusive(1, 148);
      // Only one redraw is made and its result stands: 18 followed by 19 gives 19.
      if (RedrawnId(id)) id = random.RangeInclusive(1, 148);
      AddItemCajaLoot(id);
    }
  }
  caja.rellenada = true;
  cajasList.push_back(caja);
  SaveInventoryCajasLoot();
}

// The loop does not stop at a match, so if an id was rolled twice the newest record wins. The
// pointer leads into cajasList and is valid only until that list grows or is cleared.
Cajas* InventoryEquipo::CajaElegida(int idCajaLoot, bool logContents) {
  Cajas* chosen = nullptr;
  for (Cajas& c : cajasList) {
    if (c.id != idCajaLoot) continue;
    chosen = &c;
    if (logContents) LogLine("Esta caja es la : " + std::to_string(c.id));
  }
  if (!chosen) {
    LogLine("inventoryCajasLoot: no container " + std::to_string(idCajaLoot) +
            " has been rolled in this scene; its contents are left as they are");
    return nullptr;
  }
  if (logContents)
    for (int j = 0; j < loot::kFilas; ++j) LogLine(std::to_string(chosen->contenido[size_t(j)][0]));
  return chosen;
}

// Adds to whatever the loot slots already hold without clearing them, so freshly rolled units stay
// beside the loaded rows.
void InventoryEquipo::CargarContenidoLootCaja(int idCajaLoot) {
  Cajas* c = CajaElegida(idCajaLoot, true);
  if (!c) return;
  // From here on SaveInventory writes the loot slots as empty.
  lootShown_ = idCajaLoot;
  const auto grid = c->contenido;  // adding refreshes slots; keep a copy of what is to be loaded
  for (int j = 0; j < loot::kFilas; ++j) {
    const int id = grid[size_t(j)][0];
    // Rows without an item carry -1, set by QuitarContenidoLootCaja.
    if (id <= 0) continue;
    const Item* item = database ? database->FindItemInDatabase(id) : nullptr;
    if (item && item->IsArmour()) {
      // Column 2 is the durability, and an armour row stands for a single piece.
      AddItemCajaLoot(id, float(grid[size_t(j)][2]));
      continue;
    }
    const int count = grid[size_t(j)][1];
    // A count below 2 still adds one unit, which lets a row with only an id work; a count of 5
    // adds five, one at a time, so they stack again.
    for (int k = 0; k < (count >= 2 ? count : 1); ++k) AddItemCajaLoot(id);
  }
}

// The size check comes before any row is cleared, so a call before a load leaves the stored
// contents intact.
void InventoryEquipo::QuitarContenidoLootCaja(int idCajaLoot) {
  Cajas* c = CajaElegida(idCajaLoot, false);
  if (!c || slotInfoList.size() != size_t(slots::kCount)) return;
  for (int j = 0; j < loot::kFilas; ++j) {
    // Column 2 may keep an old value: it is read only for armour, and storing armour rewrites it.
    c->contenido[size_t(j)][0] = -1;
    c->contenido[size_t(j)][1] = 0;
  }
  for (int j = 0; j < kLootSlots; ++j) {
    const SlotInfo& r = *slotInfoList[size_t(slots::kLootFirst + j)];
    if (r.isEmpty) continue;
    // Row j belongs to loot slot 28 + j, so slot 30 goes to row 2.
    c->contenido[size_t(j)][0] = r.itemId;
    const Item* item = database ? database->FindItemInDatabase(r.itemId) : nullptr;
    if (item && item->IsArmour()) c->contenido[size_t(j)][2] = int(RoundHalfEven(r.amountArmour));
    else c->contenido[size_t(j)][1] = r.amount;
  }
  // The slots are emptied only after their contents are in the record.
  for (int id = slots::kLootFirst; id <= slots::kLootLast; ++id) {
    SlotInfo* r = Record(id);
    r->EmptySlot();
    RefreshRecord(*r);
  }
  lootShown_ = -1;
  SaveInventoryCajasLoot();
}

// jsonString is shared with SaveInventory, so after this call it holds the container list instead
// of the inventory.
void InventoryEquipo::SaveInventoryCajasLoot() {
  InventoryCajasLoot doc;
  doc.cajasList = cajasList;
  jsonString = json::Write(doc);
  engine().store().SetString(keys::kInventoryCajasLoot, jsonString);
}

}  // namespace rf
