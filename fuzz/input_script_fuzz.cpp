// Fuzzes input scripts.
#include <cstdint>
#include <string>

#include "platform/input/input_script.h"

// Copies the bytes into a string for the script parser; accepted and rejected input alike return
// 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string err;
  auto s = rf::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", &err);
  (void)s;
  return 0;
}
