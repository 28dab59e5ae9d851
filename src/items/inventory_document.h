#pragma once
// Reading the saved "inventory" document back into the 80 slot records, checked and repaired: the
// inventory loads with it, the fuzzer and the tests call it directly.
//
// Depends on: items/slot_info.h, core/item.h (the database, for unknown ids), platform/content/json_record.h.
#include <string>
#include <vector>

#include "items/slot_info.h"

namespace rf {

class Database;

/// The 80 records of the document `text`, slot n at index n. Records that cannot be read, are
/// missing, carry another slot's id, hold a negative amount or an item `database` lacks (null: ids
/// are not checked) come back as empty records. A document that is not valid JSON at all still gives
/// every record that can be read on its own. `problem` gets the first fault (empty when none) and
/// `kept` the number of records taken from the document. Never throws.
std::vector<SlotInfo> ReadInventoryDocument(const std::string& text, const Database* database, std::string& problem,
                                            int& kept);

}  // namespace rf
