#include "platform/render/packed_fonts.h"

#include <filesystem>

namespace rf {

std::string PackedFontFile(const std::string& family) {
  // The family names of the game's fonts and their files in Debian's packages (fonts-dejavu-core,
  // fonts-wqy-microhei), which the web build packs under these names.
  static constexpr struct {
    const char* family;
    const char* file;
  } kFonts[] = {{"DejaVu Sans", "DejaVuSans.ttf"}, {"WenQuanYi Micro Hei", "wqy-microhei.ttc"}};
  for (const auto& f : kFonts) {
    if (family != f.family) continue;
    const std::string path = std::string(kPackedFontDir) + "/" + f.file;
    std::error_code ec;
    return std::filesystem::exists(path, ec) ? path : std::string();
  }
  return {};
}

}  // namespace rf
