#pragma once
// The record of one inventory slot and the saved form of the whole inventory.
#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/content/json_record.h"

namespace rf {

/// Slot numbers of the survivor's inventory.
namespace slots {
inline constexpr int kCount = 80;           ///< slots 0..79
inline constexpr int kBackpackLast = 19;    ///< 0..19 backpack
inline constexpr int kHelmet = 20;
inline constexpr int kVest = 21;
inline constexpr int kGloves = 22;
inline constexpr int kSpare1 = 23;
inline constexpr int kBoots = 24;
inline constexpr int kMedicine = 25;
inline constexpr int kWeapon = 26;
inline constexpr int kSpare2 = 27;
inline constexpr int kLootFirst = 28;       ///< 28..39 container view
inline constexpr int kLootLast = 39;
inline constexpr int kChestFirst = 40;      ///< 40..79 house chest (two pages of 20)
inline constexpr int kStackLimit = 20;      ///< maxAmount of every record the game creates
}  // namespace slots

/// One slot's content. A new record has maxAmount 20 and every other member zero / false.
/// Members are in their saved order.
struct SlotInfo {
  int id = 0;                 ///< slot number 0..79; rewritten whenever the record moves
  bool isEmpty = false;
  int itemId = 0;             ///< item held, -1 when empty
  int amount = 0;             ///< units held
  int maxAmount = slots::kStackLimit;
  float amountArmour = 0.0f;  ///< armour: durability left; ammunition / money: quantity per unit; else 0

  /// Empties the record: isEmpty true, itemId -1, amount 0, amountArmour 0; id and maxAmount stay.
  void EmptySlot() {
    isEmpty = true;
    itemId = -1;
    amount = 0;
    amountArmour = 0.0f;
  }

  /// A new empty record for slot `slotId` (stack limit as usual).
  static SlotInfo Empty(int slotId) {
    SlotInfo r;
    r.id = slotId;
    r.EmptySlot();
    return r;
  }

  bool operator==(const SlotInfo&) const = default;

  static constexpr auto kFields = std::tuple{
      json::Field{"id", &SlotInfo::id},           json::Field{"isEmpty", &SlotInfo::isEmpty},
      json::Field{"itemId", &SlotInfo::itemId},   json::Field{"amount", &SlotInfo::amount},
      json::Field{"maxAmount", &SlotInfo::maxAmount}, json::Field{"amountArmour", &SlotInfo::amountArmour}};
};

/// The saved form of the inventory: {"slotInfoList":[80 records in slot order]}.
struct InventoryWrapper {
  std::vector<SlotInfo> slotInfoList;
  static constexpr auto kFields = std::tuple{json::Field{"slotInfoList", &InventoryWrapper::slotInfoList}};
};

}  // namespace rf
