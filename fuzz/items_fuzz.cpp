// Fuzzes the item database loader: any bytes must give a database or a message, never a crash.
#include <cstdint>
#include <string>

#include "core/item.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string err;
  auto db = rf::Database::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", &err);
  if (db) (void)db->FindItemInDatabase(10);
  return 0;
}
