#pragma once
// The record of one inventory slot and the saved form of the whole inventory.
#include <cstdint>
#include <tuple>
#include <vector>

#include "items/inventory_link.h"
#include "platform/content/json_record.h"

namespace rf {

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
