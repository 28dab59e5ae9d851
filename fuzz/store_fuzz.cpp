// Fuzzes the settings store's reading of a file: any bytes on disk must open as a store (salvaged or
// fresh) or give a message, never crash; the values read must then commit and dump.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/saved_game_check.h"
#include "platform/store/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path dir = fs::temp_directory_path() / ("refugio-store-fuzz-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  const std::string path = (dir / "settings.db").string();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  std::string message;
  rf::SettingsStore::OpenOptions options;
  options.salvageKeys = rf::SavedGameKeys();
  if (auto store = rf::SettingsStore::Open(path, &message, options)) {
    rf::CheckSavedGame(*store, nullptr);
    (void)store->Dump();
    store->SetInt("Dinero", 1);
    store->Commit(&message);
  }
  return 0;
}
