// The translation catalogue reader on arbitrary bytes: it answers a catalogue or an error, never
// crashes. Seed with assets/i18n/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto cat = rf::Catalogue::Parse(text, "fuzz.po", &error)) {
    for (const rf::CatalogueEntry& e : cat->entries()) {
      cat->Find(e.id, e.context);
      for (uint64_t n : {0u, 1u, 2u, 5u, 11u, 101u}) cat->FindPlural(e.id, n, e.context);
      rf::FormatPlaceholders(e.text, &error);
      rf::FormatText(e.text, {"a", "b"});
    }
  }
  return 0;
}
