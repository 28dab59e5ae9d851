/*
 * Turns a file into parsed JSON, reporting failures as text, and separately judges names; the
 * reader checks no name itself, so that must happen before a path is built.
 */
#include "platform/scene/json_file.h"

#include <cctype>

#include "platform/scene/file_text.h"

namespace rf {

bool ValidAssetName(std::string_view n) {
  if (n.empty() || n.size() > 128) return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' || c == '.')) return false;
  // front() needs a non-empty name, which the first test ensures.
  return n.find("..") == std::string_view::npos && n.front() != '.';
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string* error) {
  const std::optional<std::string> text = ReadFileText(path);
  if (!text) {
    *error = path + ": cannot be read";
    return false;
  }
  // With exceptions off, bad input gives a discarded value, so out is overwritten even on failure.
  out = nlohmann::json::parse(*text, nullptr, false);
  if (out.is_discarded()) {
    // Re-parse with exceptions for the position of the fault.
    try {
      auto again = nlohmann::json::parse(*text);
      (void)again;
    } catch (const std::exception& e) {
      *error = path + ": not valid JSON: " + e.what();
      return false;
    }
    *error = path + ": not valid JSON";
    return false;
  }
  return true;
}

}  // namespace rf
