// Settings store costs: a read against a plain hash map, and one per-frame commit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>

#include <unistd.h>

#include "platform/store/settings_store.h"

namespace {

// The keys a running game reads: a few dozen short names.
constexpr int kKeyCount = 40;

std::string KeyName(int i) { return "key" + std::to_string(i); }

// Baseline: the same look-up in a std::unordered_map<std::string, int> with a ready std::string key.
void BM_StoreGetInt_Baseline_UnorderedMap(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  for (int i = 0; i < kKeyCount; ++i) map[KeyName(i)] = i;
  const std::string key = "key17";
  for (auto _ : state) {
    auto it = map.find(key);
    benchmark::DoNotOptimize(it->second);
  }
}
BENCHMARK(BM_StoreGetInt_Baseline_UnorderedMap);

void BM_StoreGetInt(benchmark::State& state) {
  auto store = rf::SettingsStore::InMemory();
  for (int i = 0; i < kKeyCount; ++i) store->SetInt(KeyName(i), i);
  for (auto _ : state) {
    int v = store->GetInt("key17");
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_StoreGetInt);

// One frame's commit of five changed keys to a WAL file.
void BM_StoreCommit5Keys(benchmark::State& state) {
  char tmpl[] = "/tmp/refugio-bench-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const std::string dir = tmpl;
  {
    std::string message;
    auto store = rf::SettingsStore::Open(dir + "/settings.db", &message);
    if (!store) {
      state.SkipWithError(message.c_str());
      return;
    }
    for (int i = 0; i < kKeyCount; ++i) store->SetInt(KeyName(i), i);
    store->SetString("document", std::string(8000, 'x'));
    store->Commit();
    int n = 0;
    for (auto _ : state) {
      ++n;
      store->SetInt("key1", n);
      store->SetInt("key2", n);
      store->SetInt("key3", n);
      store->SetFloat("health", static_cast<float>(n) * 0.5f);
      store->SetInt("key4", n & 7);
      if (!store->Commit(&message)) {
        state.SkipWithError(message.c_str());
        break;
      }
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreCommit5Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
