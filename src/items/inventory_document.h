#pragma once
// Reading the saved "inventory" document back into its slot records (the survivor's 80), checked and
// repaired: both inventory managers load with it, the fuzzer and the tests call it directly.
//
// Depends on: items/slot_info.h, core/item.h (the database, for unknown ids), platform/content/json_record.h.
#include <string>
#include <vector>

#include "items/slot_info.h"

namespace rf {

class Database;

/// How many records a document is read for.
struct InventoryPlaces {
  int count = slots::kCount;  ///< records read back, place n at index n
  bool moreIsDamage = true;   ///< a document holding more records than `count` counts as damaged
};

/// The records of the document `text`, place n at index n (`places.count` of them, 80 by default).
/// Records that cannot be read, are missing, carry another place's id, hold a negative amount or an
/// item `database` lacks (null: ids are not checked) come back as empty records. A document that is
/// not valid JSON at all still gives every record that can be read on its own. `problem` gets the
/// first fault (empty when none) and `kept` the number of records taken from the document. The text
/// is parsed once. Never throws.
std::vector<SlotInfo> ReadInventoryDocument(const std::string& text, const Database* database, std::string& problem,
                                            int& kept, InventoryPlaces places = {});

}  // namespace rf
