#pragma once
// A second kind of slot object: shows its record like a Slot, but takes no drops, so a picture
// released over it goes back to where it came from. Nothing else in the game uses it.
#include <memory>

#include "core/item.h"
#include "items/slot_info.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui.h"

namespace rf {

class SlotPlayer : public Behaviour, public DropTarget {
 public:
  std::shared_ptr<SlotInfo> slotInfoPlayer;  ///< the record shown
  const Database* database = nullptr;        ///< item database; the game's one when left unset. Not owned.
  ObjectRef itemImage;                       ///< the slot picture (first child when left unset)
  Ref<UiText> amountText;                    ///< first text child of the picture: unit count
  Ref<UiText> amountArmourText;              ///< second text child of the picture: durability or quantity

  /// Gives the slot a new empty record with slot number `id` (itemId -1, maxAmount 20).
  void SetUp(int id);
  /// Brings the picture and texts in line with the record, by the rules of Slot::UpdateUI.
  void UpdateUI();
  /// Takes no drop: the dragged picture's target stays unset and the picture goes back.
  void OnDrop(const PointerEvent&) override {}
  /// When the scene left itemImage / texts unset: the first child is the picture.
  void OnCreate() override;

  static void Describe(TypeBuilder<SlotPlayer>& t) {
    t.Field("itemImage", &SlotPlayer::itemImage)
        .Field("amountText", &SlotPlayer::amountText)
        .Field("amountArmourText", &SlotPlayer::amountArmourText);
  }
};

}  // namespace rf
