#pragma once
// The game's catalogues as the packaging files need them: the texts of one context in every
// language, under the locale names desktop entries and AppStream use.
#include <optional>
#include <string>
#include <vector>

#include "platform/services/catalogue.h"

namespace distgen {

struct Language {
  std::string tag;     ///< the catalogue's name: "pt-BR"
  std::string locale;  ///< as desktop entries and AppStream write it: "pt_BR", "zh_CN"
  rf::Catalogue catalogue;
};

/// Every `*.po` of `dir`, sorted by locale. A catalogue that does not parse is an error naming it.
std::optional<std::vector<Language>> LoadLanguages(const std::string& dir, std::string* error);

/// The untranslated text that packaging files show by default: the English translation of the
/// source `id` (the catalogues' source language is Spanish), else `id` itself.
std::string DefaultText(const std::vector<Language>& languages, const std::string& id, const std::string& context);

/// `id` translated into `language`, or nullopt when untranslated there.
std::optional<std::string> Translation(const Language& language, const std::string& id, const std::string& context);

/// Percentage of the catalogue's entries that are translated (for AppStream's <languages>).
int PercentTranslated(const Language& language);

}  // namespace distgen
