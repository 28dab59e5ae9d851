#pragma once
// Translation catalogues in the gettext .po format, the one translators' tools open: entries of
// msgctxt (optional), msgid and msgstr, or msgid, msgid_plural and msgstr[0..] with the forms the
// header's "Plural-Forms:" rule picks between; "#," flags, "#." and "#:" comments.
//
// What a translator can get wrong is said with the file and line: a syntax error or a file that is
// not UTF-8 refuses the catalogue; an entry whose placeholders do not match its msgid, or whose
// number of forms is not the language's, is left out (its text shows in English) and reported in
// problems().

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/services/plural_rule.h"

namespace rf {

struct CatalogueEntry {
  std::string context;  ///< msgctxt; empty when the entry has none
  std::string id;       ///< msgid: the source text
  std::string text;     ///< msgstr (msgstr[0] of a plural entry): the translation; empty means untranslated
  std::string idPlural; ///< msgid_plural; empty for an entry without plural forms
  std::vector<std::string> forms;  ///< msgstr[0], msgstr[1]...: a plural entry's forms
  std::vector<std::string> flags;  ///< from "#," lines, e.g. "fuzzy", "python-brace-format"
  int line = 0;         ///< line of the msgid in the file, for messages
  bool Fuzzy() const;
  bool Plural() const { return !idPlural.empty(); }
};

class Catalogue {
 public:
  /// Parses .po text. `file` names the source in error messages ("assets/i18n/fr.po:12: ...").
  /// The header entry (empty msgid) is kept apart; a duplicate (context, id) is an error.
  static std::optional<Catalogue> Parse(std::string_view text, const std::string& file, std::string* error);
  /// Reads and parses a file.
  static std::optional<Catalogue> Load(const std::string& path, std::string* error);

  /// The translation of `id` in `context`, or null when absent, untranslated or fuzzy. For a
  /// plural entry, its first form.
  const std::string* Find(std::string_view id, std::string_view context = {}) const;
  /// The form of the plural entry `id` that the language uses for the number `n`, or null when
  /// absent, untranslated (any form empty) or fuzzy. An entry without plural forms gives its msgstr.
  const std::string* FindPlural(std::string_view id, uint64_t n, std::string_view context = {}) const;
  /// The language's plural rule, from the header (one form when it has none).
  const PluralRule& pluralRule() const { return plural_; }
  /// Entries left out, one line each ("fr.po:12: ..."), in file order.
  const std::vector<std::string>& problems() const { return problems_; }
  /// Every entry but the header, in file order.
  const std::vector<CatalogueEntry>& entries() const { return entries_; }
  /// The header's msgstr (the "Language: ..." lines).
  const std::string& header() const { return header_; }
  const std::string& file() const { return file_; }

 private:
  const CatalogueEntry* Lookup(std::string_view id, std::string_view context) const;
  std::vector<CatalogueEntry> entries_;
  std::unordered_map<std::string, size_t> index_;  // context \x04 id -> entry
  std::string header_;
  std::string file_;
  PluralRule plural_;
  std::vector<std::string> problems_;
};

/// What is wrong with the placeholders of an entry's translation, or empty when they agree: a
/// msgstr must hold the placeholders of its msgid; a plural form may leave one out (a language
/// writes "one box" in words) but never holds one the source lacks.
std::string PlaceholderProblem(const CatalogueEntry& entry);

/// The position of the first byte of `text` that is not valid UTF-8, or npos when all is.
size_t InvalidUtf8At(std::string_view text);

/// The numbered placeholders {0}, {1}... of a format text, in order of appearance; "{{" and "}}"
/// are literal braces. A brace that opens no valid placeholder is reported in `error` when given.
std::vector<int> FormatPlaceholders(std::string_view pattern, std::string* error = nullptr);

/// Replaces {n} with args[n] and "{{" / "}}" with single braces. A placeholder without an argument
/// is left as written, so a missing value shows rather than vanishing.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace rf
