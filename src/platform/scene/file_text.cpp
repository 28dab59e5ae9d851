#include "platform/scene/file_text.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace rf {

std::optional<std::string> ReadFileText(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  std::string text;
  // The size is a hint only: a file that grows or shrinks while it is read is read to its end.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec) text.reserve(size_t(size));
  char chunk[1 << 16];
  for (;;) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, f.get());
    text.append(chunk, n);
    if (n < sizeof chunk) break;
  }
  if (std::ferror(f.get())) return std::nullopt;
  return text;
}

}  // namespace rf
