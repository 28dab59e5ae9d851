/*
 * Picks the words to show: Tr asks the manager for the current language, then English, then falls
 * back to the source text itself.
 */
#include "i18n/i18n_link.h"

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
