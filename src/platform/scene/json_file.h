#pragma once
// Reading the content folder's JSON files (scenes, templates, maps) and checking the names that
// pick them, shared by the engine and the scene builder.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace rf {

/// True for a name that may pick a content file: letters, digits, '_', '-', ' ' and '.', at most 128
/// characters, no "..", not starting with '.'; so a name from a scene file cannot leave its folder.
bool ValidAssetName(std::string_view name);
/// Reads and parses a JSON file. False with *error naming the file (and the place of a syntax fault).
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string* error);

}  // namespace rf
