// Loading the saved inventory: the 80-record "inventory" document, written by a settings store into
// its file, read back and checked against the shipped item database.
//
// BM_InventoryLoad: what every scene start does: the document taken from the open store (its
//   "inventory" key) and read (ReadInventoryDocument). Counter `allocs_per_load`.
// BM_InventoryLoadFromFile: what the game's first start does: the store file opened cold (its pages
//   dropped from the system's cache first), then the same read. The time includes the open.
// Every slot holds one of the shipped items, amounts and armour values set.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "cold_files.h"
#include "core/item.h"
#include "core/settings_keys.h"
#include "items/inventory_document.h"
#include "items/slot_info.h"
#include "platform/content/asset_paths.h"
#include "platform/content/json_record.h"
#include "platform/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

// A store file in a folder of its own under the system's temporary folder, holding a full inventory;
// the folder goes with the object.
struct SavedInventory {
  std::optional<rf::Database> database;
  std::string folder, file, error;
  size_t bytes = 0;

  SavedInventory() {
    database = rf::Database::Load(rf::DefaultAssetsDir() + "/items.json", &error);
    if (!database || database->items().empty()) {
      error = "the shipped item database: " + error;
      return;
    }
    std::string pattern = (fs::temp_directory_path() / "refugio-inventory-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      error = "no temporary folder";
      return;
    }
    folder = pattern;
    file = folder + "/settings.db";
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
    bytes = text.size();
    auto store = rf::SettingsStore::Open(file, &error);
    if (!store) {
      error = "cannot make the store " + file + ": " + error;
      return;
    }
    store->SetString(rf::keys::kInventory, text);
    if (!store->Commit(&error)) error = "cannot write the store " + file + ": " + error;
  }
  ~SavedInventory() {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }

  // Reads the document from `store` as the survivor's inventory does; false with `problem` when it did
  // not read back whole.
  bool Read(const rf::SettingsStore& store, std::string& problem) const {
    int kept = 0;
    std::vector<rf::SlotInfo> records =
        rf::ReadInventoryDocument(store.GetString(rf::keys::kInventory), &*database, problem, kept);
    benchmark::DoNotOptimize(records.data());
    return kept == rf::slots::kCount && problem.empty();
  }
};

void BM_InventoryLoad(benchmark::State& state) {
  SavedInventory saved;
  std::string error = saved.error;
  auto store = error.empty() ? rf::SettingsStore::Open(saved.file, &error) : nullptr;
  if (!store) {
    state.SkipWithError(error.c_str());
    return;
  }
  uint64_t allocs = 0;
  for (auto _ : state) {
    std::string problem;
    const uint64_t a0 = rf::bench::AllocationCount();
    const bool whole = saved.Read(*store, problem);
    allocs += rf::bench::AllocationCount() - a0;
    if (!whole) {
      state.SkipWithError(("the document did not read back whole: " + problem).c_str());
      return;
    }
  }
  state.counters["allocs_per_load"] = double(allocs) / double(state.iterations());
  state.counters["bytes"] = double(saved.bytes);
}
BENCHMARK(BM_InventoryLoad)->Unit(benchmark::kMicrosecond);

void BM_InventoryLoadFromFile(benchmark::State& state) {
  SavedInventory saved;
  if (!saved.error.empty()) {
    state.SkipWithError(saved.error.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    rf::bench::DropCachedFiles(saved.folder);
    state.ResumeTiming();
    std::string error, problem;
    auto store = rf::SettingsStore::Open(saved.file, &error);
    if (!store || !saved.Read(*store, problem)) {
      state.SkipWithError(("cannot read the inventory back from " + saved.file + ": " + error + problem).c_str());
      return;
    }
    state.PauseTiming();
    store.reset();  // closed outside the timing: the game keeps its store open
    state.ResumeTiming();
  }
  state.counters["bytes"] = double(saved.bytes);
}
BENCHMARK(BM_InventoryLoadFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace
