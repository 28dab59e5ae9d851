#pragma once
// The fonts packed with the web page, where no fontconfig finds the system's: the files of Debian's
// font packages, put into the page's data under kPackedFontDir by the web build.
#include <string>

namespace rf {

/// Where the web build puts the font files in the page's file system.
inline constexpr const char* kPackedFontDir = "/fonts";

/// The packed file of a font family ("DejaVu Sans", "WenQuanYi Micro Hei"), or "" when the page
/// has none for it.
std::string PackedFontFile(const std::string& family);

}  // namespace rf
