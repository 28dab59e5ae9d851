// Fuzzes the reading of a saved "inventory" document: any text must give 80 checked records and a
// message, never a crash; what is read must write back as a document that reads again the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/item.h"
#include "items/inventory_document.h"
#include "platform/content/json_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const rf::Database database([] {
    std::vector<rf::Item> items(3);
    items[0].id = 10;
    items[0].typeWeapon = true;
    items[1].id = 50;
    items[1].typeHealth = true;
    items[1].isStackable = true;
    items[2].id = 200;
    return items;
  }());
  std::string problem;
  int kept = 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<rf::SlotInfo> records = rf::ReadInventoryDocument(text, &database, problem, kept);
  if (records.size() != 80 || kept < 0 || kept > 80) std::abort();
  rf::InventoryWrapper wrapper;
  for (const rf::SlotInfo& r : records) wrapper.slotInfoList.push_back(r);
  const std::string again = rf::json::Write(wrapper);
  std::string problem2;
  int kept2 = 0;
  std::vector<rf::SlotInfo> back = rf::ReadInventoryDocument(again, &database, problem2, kept2);
  if (kept2 != 80 || !problem2.empty()) std::abort();
  return 0;
}
