#include "i18n/i18n_link.h"

#include "core/item.h"
#include "i18n/multi_language_manager.h"
#include "i18n/multi_language_text.h"
#include "platform/scene/log.h"
#include "platform/services/catalogue.h"
#include "platform/services/locale.h"

namespace rf::i18n {

int CurrentLanguage() { return MultiLanguageManager::GetCurrentLanguage(); }

bool RightToLeft() { return CurrentLanguage() == kLangArabic; }

std::string Tr(std::string_view source, std::string_view context) {
  int lang = CurrentLanguage();
  if (const std::string* s = MultiLanguageManager::Lookup(lang, source, context)) return *s;
  // An empty source without an entry gives an empty text and no log line.
  if (source.empty()) return {};
  LogLine("Language not present");
  if (const std::string* en = MultiLanguageManager::Lookup(kLangEnglish, source, context)) return *en;
  return std::string(source);
}

std::string TrData(std::string_view source, std::string_view context) { return Tr(source, context); }

std::string TrPluralForm(std::string_view source, int64_t n, std::string_view context) {
  const uint64_t count = n < 0 ? static_cast<uint64_t>(-(n + 1)) + 1 : static_cast<uint64_t>(n);
  int lang = CurrentLanguage();
  const Catalogue* cat = MultiLanguageManager::CatalogueFor(lang);
  if (const std::string* s = cat ? cat->FindPlural(source, count, context) : nullptr) return *s;
  if (source.empty()) return {};
  LogLine("Language not present");
  const Catalogue* en = MultiLanguageManager::CatalogueFor(kLangEnglish);
  if (const std::string* s = en ? en->FindPlural(source, count, context) : nullptr) return *s;
  return std::string(source);
}

namespace {
// A data text that shows the item's quantity, or the plain translation of one that does not.
std::string ItemText(const std::string& text, const Item& item) {
  if (FormatPlaceholders(text).empty()) return TrData(text);
  return Format(TrPluralForm(text, item.stats.cantidad), {std::to_string(item.stats.cantidad)});
}
}  // namespace

std::string ItemName(const Item& item) { return ItemText(item.name, item); }
std::string ItemDescription(const Item& item) { return ItemText(item.description, item); }

std::string AmmoName(int32_t kind) {
  switch (kind) {
    // Translators: an ammunition calibre, as the weapon's details panel names the cartridges it fires.
    case 5: return Tr("5,56 mm");
    // Translators: an ammunition calibre, as the weapon's details panel names the cartridges it fires.
    case 7: return Tr("7,62 mm");
    // Translators: an ammunition calibre, as the weapon's details panel names the cartridges it fires.
    case 9: return Tr("9 mm");
    // Translators: the ammunition of rocket launchers, as the weapon's details panel names it.
    case 20: return Tr("Cohetes");
    // Translators: shotgun shells of 12 gauge, as the weapon's details panel names them.
    case 25: return Tr("Cartuchos del 12");
    // Translators: an ammunition calibre (.50 inch), as the weapon's details panel names it.
    case 50: return Tr(".50");
    default: return std::to_string(kind);
  }
}

std::string Format(std::string_view pattern, const std::vector<std::string>& args) { return FormatText(pattern, args); }

void SetLabelArgs(UiText* label, std::vector<std::string> args) {
  if (!label) return;
  if (auto* m = dynamic_cast<MultiLanguageText*>(label)) {
    m->SetArgs(std::move(args));
    return;
  }
  // The filled text overwrites the pattern, so this works once: "{0} balas" with 5 becomes "5
  // balas", and a later call finds no placeholder.
  label->text = FormatText(label->text, args);
}

}  // namespace rf::i18n
