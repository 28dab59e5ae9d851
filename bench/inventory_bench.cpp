// Loading the saved inventory: the 80-record "inventory" document read back, checked against the
// shipped item database, as the survivor's inventory does when a scene starts.
//
// BM_InventoryLoad: one ReadInventoryDocument of a full document (every slot holding one of the
// shipped items, amounts and armour values set). Counter `allocs_per_load`.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "core/item.h"
#include "items/inventory_document.h"
#include "items/slot_info.h"
#include "platform/content/asset_paths.h"
#include "platform/content/json_record.h"

namespace {

void BM_InventoryLoad(benchmark::State& state) {
  std::string error;
  const std::optional<rf::Database> database = rf::Database::Load(rf::DefaultAssetsDir() + "/items.json", &error);
  if (!database || database->items().empty()) {
    state.SkipWithError(("the shipped item database: " + error).c_str());
    return;
  }
  const std::vector<rf::Item>& items = database->items();
  rf::InventoryWrapper saved;
  for (int i = 0; i < rf::slots::kCount; ++i) {
    rf::SlotInfo r = rf::SlotInfo::Empty(i);
    const rf::Item& item = items[size_t(i) % items.size()];
    r.isEmpty = false;
    r.itemId = item.id;
    r.amount = 1 + i % 20;
    r.amountArmour = 0.5f * float(i % 7);
    saved.slotInfoList.push_back(r);
  }
  const std::string text = rf::json::Write(saved);
  uint64_t allocs = 0;
  for (auto _ : state) {
    std::string problem;
    int kept = 0;
    const uint64_t a0 = rf::bench::AllocationCount();
    std::vector<rf::SlotInfo> records = rf::ReadInventoryDocument(text, &*database, problem, kept);
    allocs += rf::bench::AllocationCount() - a0;
    benchmark::DoNotOptimize(records.data());
    if (kept != rf::slots::kCount || !problem.empty()) {
      state.SkipWithError(("the document did not read back whole: " + problem).c_str());
      return;
    }
  }
  state.counters["allocs_per_load"] = double(allocs) / double(state.iterations());
  state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_InventoryLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
