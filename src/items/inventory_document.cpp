#include "items/inventory_document.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/item.h"
#include "items/inventory_link.h"
#include "platform/content/json_record.h"

namespace rf {

namespace {

// A record read back from the store is checked before it is used: an amount below zero, or an item
// the database does not know, empties the slot (and says so); the record is never kept as it was.
bool CheckRecord(SlotInfo& r, const Database* database, std::string& why) {
  if (r.isEmpty) return true;
  if (r.amount < 0 || !std::isfinite(r.amountArmour) || r.amountArmour < 0) {
    why = "slot " + std::to_string(r.id) + " holds a negative amount";
  } else if (database != nullptr && database->FindItemInDatabase(r.itemId) == nullptr) {
    why = "slot " + std::to_string(r.id) + " holds item " + std::to_string(r.itemId) + ", which the game does not have";
  } else {
    return true;
  }
  r = SlotInfo::Empty(r.id);
  return false;
}

}  // namespace

std::vector<SlotInfo> ReadInventoryDocument(const std::string& text, const Database* database, std::string& problem,
                                            int& kept) {
  std::vector<SlotInfo> out;
  out.reserve(slots::kCount);
  for (int i = 0; i < slots::kCount; ++i) out.push_back(SlotInfo::Empty(i));
  kept = 0;
  auto note = [&](std::string p) {
    if (problem.empty()) problem = std::move(p);
  };
  auto take = [&](const nlohmann::json& record, int expectedId) {
    SlotInfo r;  // members missing from the record keep the values of a new record
    json::ReadResult res = json::Read(record.dump(), r, "inventory");
    const std::string at = "record " + std::to_string(expectedId >= 0 ? expectedId : r.id);
    if (!res.ok()) return note(at + " unreadable: " + (res.problems.empty() ? "" : res.problems.front()));
    if (expectedId >= 0 && r.id != expectedId) return note(at + " has id " + std::to_string(r.id));
    if (r.id < 0 || r.id >= slots::kCount) return note(at + ": no slot " + std::to_string(r.id));
    std::string why;
    if (!CheckRecord(r, database, why)) note(why + "; it was emptied");
    out[size_t(r.id)] = r;
    ++kept;
  };

  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    note("not valid JSON");
    std::vector<bool> seen(size_t(slots::kCount), false);
    // Slot records are flat objects, so every "{" after the first starts one, whatever the order of
    // its members.
    for (const nlohmann::json& record : json::SalvageRecords(text, "{")) {
      const auto id = record.find("id");
      if (id == record.end() || !id->is_number_integer()) continue;
      const int n = id->get<int>();
      if (n < 0 || n >= slots::kCount || seen[size_t(n)]) continue;
      seen[size_t(n)] = true;
      take(record, -1);
    }
    return out;
  }
  auto list = doc.is_object() ? doc.find("slotInfoList") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    note("no slotInfoList array");
    return out;
  }
  const size_t n = list->size();
  if (n != size_t(slots::kCount))
    note(std::to_string(n) + " records instead of " + std::to_string(slots::kCount));
  for (size_t i = 0; i < n && i < size_t(slots::kCount); ++i) take((*list)[i], int(i));
  return out;
}


}  // namespace rf
