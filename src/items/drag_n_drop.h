#pragma once
// The drag handler of a slot picture. Dragging a picture lifts it out of its slot (it follows the
// pointer above every slot); releasing it over another slot applies the drop rules: equipment goes
// into and out of the armour, medicine and weapon slots, stacks of one item merge (up to 20 units,
// the excess going back into the backpack), and everything else exchanges places.
#include "items/slot.h"
#include "items/slot_player.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui.h"

namespace rf {

class InventoryEquipo;

class DragNDrop : public Behaviour, public DragSource {
 public:
  // Found when the handler starts (none is set by the scene).
  Ref<InventoryEquipo> inventoryEquipo;            ///< the scene's inventory manager
  ObjectRef inventoryPanel;                        ///< the slot panel: the picture's grandparent at start
  Ref<Slot> mySlot;                                ///< the source slot, set when a drag begins
  Ref<Slot> destinationSlot;                       ///< set by the slot that takes the drop; cleared after every drag
  Ref<SlotPlayer> mySlotPlayer;                    ///< not read

  /// True between a begin-drag that found a source slot and the end of that drag.
  bool dragging() const { return dragging_; }

  /// Installs the scripted slot-to-slot drag of input scripts (SlotDragHandler).
  void OnCreate() override;
  /// Finds the inventory, the slot panel and the picture's image.
  void OnStart() override;
  /// Begin drag: the source slot is the picture's parent; the picture moves under the slot panel as its
  /// last child, sits at the pointer (reference pixels) and stops catching the pointer. A picture
  /// whose parent is not a Slot is not dragged.
  void OnBeginDrag(const PointerEvent& e) override;
  /// The picture follows the pointer (reference pixels).
  void OnDrag(const PointerEvent& e) override;
  /// Applies the drop rules, then the picture catches the pointer again and the target is forgotten.
  void OnEndDrag(const PointerEvent& e) override;
  /// A picture hidden in the middle of a drag goes back into its slot.
  void OnDisable() override;

 private:
  void FindCollaborators();
  void ApplyDropRules();
  void EndDrag();
  Ref<UiImage> myImage;
  bool dragging_ = false;
  bool ending_ = false;  // rules being applied: refreshes may hide the picture
};

/// The scripted drag of input scripts: the picture of slot `from` is dragged onto slot `to` through
/// the same begin-drag / drag / drop / end-drag calls the pointer makes. False (nothing done) when
/// there is no inventory, a number is outside 0..79, the source slot is empty or either slot is not
/// on screen.
bool ScriptedSlotDrag(int from, int to);

}  // namespace rf
