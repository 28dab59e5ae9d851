#pragma once
// The survivor's inventory manager: 80 slots (backpack 0-19, helmet 20, vest 21, gloves 22, spare 23,
// boots 24, medicine 25, weapon 26, spare 27, container view 28-39, house chest 40-79), kept as one
// JSON document under the store key "inventory".
#include <memory>
#include <string>
#include <vector>

#include "core/item.h"
#include "core/shared_instance.h"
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
  /// Writes the "inventory" document (compact, members in order) and keeps it in jsonString.
  void SaveInventory();
  /// New game: 80 empty records, default pistol, no medicine, health 100, "MaxVidaPlayer" 100.
  void LoadEmptyInventory();
  /// Reads "inventory" back. A damaged document (not JSON, fewer than 80 records, a record whose id
  /// disagrees with its position) is logged in one line; readable records keep their places and
  /// every other slot gets a new empty record.
  void LoadSavedInventory();
  /// Death: empties slots 0-19, 20, 21, 22, 24, 25, 26 and refreshes them in that order.
  void VaciarInventarioAlMorir();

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
};

}  // namespace rf
