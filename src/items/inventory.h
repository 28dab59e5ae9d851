#pragma once
// A second, simpler inventory manager: it builds its own slot objects from a template when it starts
// (`capacity` places under its panel) and reads and writes the same "inventory" document as the
// survivor's inventory. It stacks and adds over all of its places, without per-unit values or
// equipment. No scene of the game places one; its trial operations can be bound to controls.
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

namespace rf {

class Inventory : public Behaviour {
 public:
  const Database* database = nullptr;  ///< the game's item database unless a test sets another
  TemplateRef slotTemplate;            ///< scene-set: the slot object copied for every place
  ObjectRef InventoryPanel;            ///< scene-set: parent of the created slot objects
  int capacity = 0;                    ///< scene-set: number of places

  std::vector<std::shared_ptr<SlotInfo>> slotInfoList;  ///< one record per place, in place order
  std::string jsonString;                               ///< the last document read or written

  static inline SharedInstance<Inventory> sharedInstanceInv;

  /// New places 0 .. capacity-1, each a copy of the slot template with an empty record.
  void LoadEmptyInventory();
  /// The places from the "inventory" document, read as the survivor's inventory reads it
  /// (ReadInventoryDocument). A document that does not parse, holds fewer records than places, or a
  /// record that is unreadable, carries another place's id, a negative amount or an unknown item: the
  /// sound records keep their places, every other place starts empty, one log line says so and the
  /// document is kept aside under InventoryEquipo's damaged-document key. Records beyond `capacity`
  /// are left out of this manager.
  void LoadSavedInventory();
  SlotInfo* FindItemInInventory(int itemId);
  /// An unfilled stack of a stackable item over all places, else the first empty place, else null.
  SlotInfo* FindSuitableSlot(int itemId);
  Slot* FindSlot(int id) const;
  /// One unit into its place (no per-unit value). False when the database lacks it or nothing fits.
  bool AddItem(int itemId);
  void RemoveItem(int itemId);
  void RemoveItem(int itemId, SlotInfo* r);
  /// Writes this manager's records as the "inventory" document (`capacity` records).
  void SaveInventory();
  /// Exchanges the records and pictures of places id_o and id_d (no equipment handling); only the
  /// count text follows the picture.
  void SwapSlots(int id_o, int id_d, GameObject* image_o, GameObject* image_d);

  void TestAdd() { AddItem(3); }
  void TestRemove() { RemoveItem(3); }
  void TestSave() { SaveInventory(); }
  void TestAdd2() { AddItem(1); }

  void OnStart() override;
  static void Describe(TypeBuilder<Inventory>& t);

 private:
  Slot* NewPlace(int n);
  void Refresh(const SlotInfo& r);
};

}  // namespace rf
