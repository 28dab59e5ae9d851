#pragma once
// Translation catalogues in the gettext .po format, the one translators' tools open: entries of
// msgctxt (optional), msgid and msgstr, with "#," flag and "#:" reference comments. Plural forms
// are not used by the game and are refused with a message naming the line.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rf {

struct CatalogueEntry {
  std::string context;  ///< msgctxt; empty when the entry has none
  std::string id;       ///< msgid: the source text
  std::string text;     ///< msgstr: the translation; empty means untranslated
  std::vector<std::string> flags;  ///< from "#," lines, e.g. "fuzzy", "python-brace-format"
  int line = 0;         ///< line of the msgid in the file, for messages
  bool Fuzzy() const;
};

class Catalogue {
 public:
  /// Parses .po text. `file` names the source in error messages ("assets/i18n/fr.po:12: ...").
  /// The header entry (empty msgid) is kept apart; a duplicate (context, id) is an error.
  static std::optional<Catalogue> Parse(std::string_view text, const std::string& file, std::string* error);
  /// Reads and parses a file.
  static std::optional<Catalogue> Load(const std::string& path, std::string* error);

  /// The translation of `id` in `context`, or null when absent, untranslated or fuzzy.
  const std::string* Find(std::string_view id, std::string_view context = {}) const;
  /// Every entry but the header, in file order.
  const std::vector<CatalogueEntry>& entries() const { return entries_; }
  /// The header's msgstr (the "Language: ..." lines).
  const std::string& header() const { return header_; }
  const std::string& file() const { return file_; }

 private:
  std::vector<CatalogueEntry> entries_;
  std::unordered_map<std::string, size_t> index_;  // context \x04 id -> entry
  std::string header_;
  std::string file_;
};

/// The numbered placeholders {0}, {1}... of a format text, in order of appearance; "{{" and "}}"
/// are literal braces. A brace that opens no valid placeholder is reported in `error` when given.
std::vector<int> FormatPlaceholders(std::string_view pattern, std::string* error = nullptr);

/// Replaces {n} with args[n] and "{{" / "}}" with single braces. A placeholder without an argument
/// is left as written, so a missing value shows rather than vanishing.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace rf
