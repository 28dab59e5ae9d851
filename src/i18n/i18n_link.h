#pragma once
// What the rest of the game needs of the display language: translated texts for words the code
// builds at run time, and values for a label's placeholders.
//
//   label->text = i18n::Tr("Sin munición");
//   label->text = i18n::TrFormat("Quedan {0} zombis", count);
//   label->text = i18n::TrPlural("Quedan {0} zombis", count);  // the language's form for count
//   name->text  = i18n::ItemName(*item);      // items.json's words, its number filled in
//
// Tr, TrFormat and TrPlural take the Spanish source text as one plain string literal: the
// catalogue tools find them in the sources that way (scripts/update-catalogues.sh). Placeholders
// are {0}, {1}... (a language may reorder them); {{ and }} are literal braces.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ui/fwd.h"

namespace rf {

struct Item;

namespace i18n {

/// The language texts are shown in (a language code, see platform/services/locale.h).
int CurrentLanguage();
/// True when the current language is written right to left.
bool RightToLeft();

/// `source` in the current language. A catalogue without it logs "Language not present" and the
/// English text is shown, else the source itself.
std::string Tr(std::string_view source, std::string_view context = {});
/// The same for words that come from data files rather than code.
std::string TrData(std::string_view source, std::string_view context = {});
/// Replaces {n} with args[n].
std::string Format(std::string_view pattern, const std::vector<std::string>& args);
/// The form of the plural entry `source` that the current language uses for the number `n`
/// (Russian has three, Arabic six), unformatted. Falls back as Tr does.
std::string TrPluralForm(std::string_view source, int64_t n, std::string_view context = {});

/// An item's name and description in the current language. A text of items.json that holds {0}
/// shows the item's quantity there (stats.cantidad: cartridges in a box, money in a note), in the
/// form the language uses for that number.
std::string ItemName(const Item& item);
std::string ItemDescription(const Item& item);
/// The name of ammunition kind `kind` (a code of kAmmoKinds: "9 mm", "Cartuchos del 12"...) in the
/// current language; an unknown code shows as its number.
std::string AmmoName(int32_t kind);

namespace detail {
inline std::string Arg(std::string s) { return s; }
inline std::string Arg(std::string_view s) { return std::string(s); }
inline std::string Arg(const char* s) { return s; }
template <class T>
  requires std::is_integral_v<T>
std::string Arg(T v) {
  return std::to_string(v);
}
}  // namespace detail

/// Tr, then the {0}, {1}... replaced by `args` (whole numbers or strings; round floats first).
template <class... A>
std::string TrFormat(std::string_view source, const A&... args) {
  return Format(Tr(source), {detail::Arg(args)...});
}

/// The form of `source` for the number `n`, with {0} = n and {1}, {2}... = `args`.
template <class... A>
std::string TrPlural(std::string_view source, int64_t n, const A&... args) {
  return Format(TrPluralForm(source, n), {std::to_string(n), detail::Arg(args)...});
}

/// Sets the values of a MultiLanguageText's placeholders; they stay when the language changes.
/// Other texts get Format(text, args) once. Null does nothing.
void SetLabelArgs(UiText* label, std::vector<std::string> args);

}  // namespace i18n
}  // namespace rf
