#pragma once
// The survivor's inventory manager: 80 slots (backpack 0-19, helmet 20, vest 21, gloves 22, spare 23,
// boots 24, medicine 25, weapon 26, spare 27, container view 28-39, house chest 40-79), kept as one
// JSON document under the store key "inventory".
#include <memory>
#include <string>
#include <vector>

#include "core/item.h"
#include "core/shared_instance.h"
#include "items/cajas.h"
#include "items/slot.h"
#include "items/slot_info.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui.h"

namespace rf {

class InventoryEquipo : public Behaviour {
 public:
  // ---- scene-set ----
  const Database* database = nullptr;  ///< the game's item database unless a test sets another
  ObjectRef InventoryPanel;            ///< slot panel: children 0..79 are the slot objects in order
  std::vector<Ref<Slot>> slot;         ///< slot0..slot79 (used when the panel is not set)
  ObjectRef dispararArmaEquipada;      ///< not read; the gun is reached through its shared instance
  Ref<UiText> dineroText;
  Ref<UiText> balas5Text, balas7Text, balas9Text, balas50Text, balasGasolinaText, balasMisilText;
  /// Shows `total` on the backpack counter of ammunition kind `kind`; other kinds change nothing.
  void MostrarMunicion(int kind, int total);

  // ---- runtime ----
  /// The 80 records in slot order, shared with the slot objects. Filled by a load.
  std::vector<std::shared_ptr<SlotInfo>> slotInfoList;
  int dinero = 0;          ///< in-memory money ("Dinero"); others add to it and store it back
  int capacity = 0;        ///< not read
  std::string jsonString;  ///< the last document read or written

  static inline SharedInstance<InventoryEquipo> sharedInstanceInv;
  /// Where a damaged "inventory" document is kept when it is read, before a save replaces it.
  static constexpr const char* kClaveInventarioDanado = "inventory.damaged";

  /// First non-empty record of any slot holding `itemId`, or null.
  SlotInfo* FindItemInInventory(int itemId);
  /// Backpack record to take one more unit of `itemId`: an unfilled stack of a stackable item, else
  /// the lowest empty backpack slot (emptied once more); null when the backpack has no room.
  SlotInfo* FindSuitableSlot(int itemId);
  /// The slot object of slot `id` (child `id` of the panel), or null.
  Slot* FindSlot(int id) const;
  /// Puts one unit of `itemId` into the backpack and refreshes its slot. False (and nothing changed)
  /// when the database lacks the item or the backpack has no room.
  bool AddItem(int itemId);
  /// Takes one unit from the first record holding `itemId`; the last unit of the medicine slot also
  /// clears the equipped medicine.
  void RemoveItem(int itemId);
  /// Takes one unit from record `r` (itemId unused); null does nothing. No medicine handling.
  void RemoveItem(int itemId, SlotInfo* r);
  /// Takes one unit from the medicine slot (itemId unused); the last unit clears the equipped medicine.
  void RemoveMedicina(int itemId);
  /// Exchanges the records and pictures of slots id_o and id_d (pictures re-centred in their new
  /// slots). With id_o == id_d only the picture is put back. Ids outside 0..79 do nothing.
  void SwapSlots(int id_o, int id_d, GameObject* image_o, GameObject* image_d);
  /// Writes the "inventory" document (compact, members in order) and keeps it in jsonString. While a
  /// container's contents are in the loot slots, those slots are written empty, as walking away from
  /// the container leaves them: they are the container's, and a game continued later must not find
  /// them in the survivor's inventory. Called in the frame of every change that is paid for or
  /// granted (a purchase, a pick-up, a move, a reward), so it is in the same commit as the money.
  void SaveInventory();
  /// New game: 80 empty records, default pistol, no medicine, health 100, "MaxVidaPlayer" 100.
  void LoadEmptyInventory();
  /// Reads "inventory" back. A damaged document (not JSON, fewer than 80 records, a record whose id
  /// disagrees with its position) is logged in one line; readable records keep their places and
  /// every other slot gets a new empty record.
  void LoadSavedInventory();
  /// Death: empties slots 0-19, 20, 21, 22, 24, 25, 26 and refreshes them in that order.
  void VaciarInventarioAlMorir();

  // ---- loot containers of the level (inventory_equipo_cajas.cpp) ----
  std::vector<Cajas> cajasList;  ///< the containers rolled in this scene, in the order rolled
  Cajas caja;                    ///< the container record being rolled

  /// Rolls container `idCajaLoot` of type `nivelLoot` (a draw of 0..99 for the unit count, then one
  /// draw per unit for the item) straight into the loot slots, and keeps its record.
  void GenerarLootContenedores(int nivelLoot, int idCajaLoot);
  /// Puts what is left in container `idCajaLoot` into the loot slots (armour with its durability,
  /// other items with their count). An id never rolled is logged and adds nothing.
  void CargarContenidoLootCaja(int idCajaLoot);
  /// Stores the loot slots into container `idCajaLoot`'s record and empties them. An id never rolled
  /// is logged and the loot slots are left as they are, so nothing is lost.
  void QuitarContenidoLootCaja(int idCajaLoot);
  /// Loot-slot record to take one more unit of `itemId` (as FindSuitableSlot over 28..39), or null.
  SlotInfo* FindSuitableSlotCajaLoot(int itemId);
  /// One unit into the loot slots with the item's own per-unit value; false when the database lacks
  /// the item or no loot slot has room.
  bool AddItemCajaLoot(int itemId);
  /// The same with `armourAmount` as the per-unit value of armour, ammunition and money.
  bool AddItemCajaLoot(int itemId, float armourAmount);
  bool MeterItemCantidad(int itemId, float armourAmount) { return AddItemCajaLoot(itemId, armourAmount); }
  /// First non-empty loot-slot record (28..39) holding `itemId`, or null.
  SlotInfo* FindItemInInventoryCajaLoot(int itemId);
  /// Takes one unit of `itemId` from the loot slots.
  void RemoveItemCajaLoot(int itemId);
  /// Writes the container list (id, tipo, rellenada, cargada of each) under "inventoryCajasLoot".
  void SaveInventoryCajasLoot();

  /// The record of slot `id`, or null outside 0..79 or before a load.
  SlotInfo* Record(int id) const;

  void OnCreate() override;
  void OnStart() override;

  static void Describe(TypeBuilder<InventoryEquipo>& t);

 private:
  void AddItemControl(int itemId) { AddItem(itemId); }
  void RefreshRecord(const SlotInfo& r);
  void ClearEquippedMedicine();
  void SetUpSlots(const std::vector<SlotInfo>* saved);
  Cajas* CajaElegida(int idCajaLoot, bool logContents);
  bool AddToLoot(int itemId, const float* armourAmount);

  int lootShown_ = -1;  // the container whose contents are in the loot slots, -1 none
};

}  // namespace rf
