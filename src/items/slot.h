#pragma once
// The on-screen object of one inventory slot: shows its record's item picture, unit count and
// durability / carried quantity.
#include <memory>

#include "core/item.h"
#include "items/slot_info.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui.h"

namespace rf {

class Slot : public Behaviour, public DropTarget {
 public:
  /// The record shown; the same object as the manager's record at this slot (shared, not a copy).
  std::shared_ptr<SlotInfo> slotInfo;
  /// Item database, handed over by the manager at load. Not owned.
  const Database* database = nullptr;
  /// The slot picture: a child object with a UiImage and two text children (count, durability).
  ObjectRef itemImage;
  Ref<UiText> amountText;        ///< first text child of the picture: unit count
  Ref<UiText> amountArmourText;  ///< second text child of the picture: durability or quantity

  /// Gives the slot a new empty record with slot number `id` (itemId -1, maxAmount 20).
  void SetUp(int id);
  /// Brings the picture and texts in line with the record. A worn-out armour piece (amountArmour
  /// below 0) loses one unit through the shared inventory; an emptied weapon slot equips the default
  /// pistol; an emptied medicine slot hides the heads-up medicine count. Main thread.
  void UpdateUI();
  /// Takes `picture` as the slot picture and its first two text children as the two texts.
  void TakePicture(GameObject* picture);
  /// Sizes a picture that arrives from another slot (a wide weapon slot, a small backpack slot) to
  /// the room this slot gives its own picture, centred; the image keeps its aspect inside it.
  void FitPicture(GameObject& picture) const;

  /// When the scene left itemImage / texts unset: the first child is the picture.
  void OnCreate() override;
  /// The drop target: a slot picture released over this slot (or over its picture, which passes the
  /// drop up to its slot) makes this slot the drag's target. Anything else dropped here is ignored.
  void OnDrop(const PointerEvent& e) override;

  static void Describe(TypeBuilder<Slot>& t) {
    t.Field("itemImage", &Slot::itemImage)
        .Field("amountText", &Slot::amountText)
        .Field("amountArmourText", &Slot::amountArmourText);
  }

 private:
  Vec2 pictureSize_;  // the size of the picture the slot was built with; zero: unknown
};

/// The refresh rules every slot kind shares: record `r` (null does nothing) shown on `picture` and its
/// two texts with pictures from `database`. See Slot::UpdateUI.
void ShowSlotRecord(SlotInfo* r, const Database* database, const ObjectRef& picture, const Ref<UiText>& amountText,
                    const Ref<UiText>& amountArmourText);

/// Fills the picture references a slot's scene left empty: the picture is the slot's first child,
/// its count and durability texts the picture's first and second children. For every slot kind.
void FindSlotPicture(GameObject& slot, ObjectRef& picture, Ref<UiText>& amountText, Ref<UiText>& amountArmourText);

}  // namespace rf
