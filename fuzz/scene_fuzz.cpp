// Fuzzes scene documents: bad ones must be refused with a message, never crash or leak objects.
#include <cstdint>
#include <string>

#include "platform/scene/engine.h"
#include "core/engine_names.h"
#include "platform/scene/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (rf::SetLogToStderr(false), true);
  (void)quiet;
  auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  rf::Engine engine{rf::GameEngineDef()};
  std::string err;
  if (engine.LoadSceneJson(doc, "fuzz", &err)) {
    for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
  }
  return 0;
}
