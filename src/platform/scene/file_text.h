#pragma once
// A file's whole content read in one piece: the content folder's JSON files, the translation
// catalogues, the item file. Copying a stream into a string stream goes character by character in
// some C++ libraries (the web build's), which the game's start noticed.
#include <optional>
#include <string>

namespace rf {

/// The file's bytes as they are (no newline translation). nullopt when the file cannot be opened or
/// a read fails part way (a folder, a device error), never a part of the file.
std::optional<std::string> ReadFileText(const std::string& path);

}  // namespace rf
