/*
 * Holds a label's words in each language found, so that a switch needs no catalogue read.
 * LoadTranslations does its work once, whichever of OnCreate, OnEnable or UpdateLanguage comes
 * first, and puts English in currentTraduction and the rest in otherTraductions. Switching moves
 * entries between those two, and Show derives the visible text from the current entry and args_.
 */
#include "i18n/multi_language_text.h"

#include <algorithm>

#include "i18n/multi_language_manager.h"
#include "platform/scene/log.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(MultiLanguageText)

void MultiLanguageText::Describe(TypeBuilder<MultiLanguageText>& t) {
  t.Base("UiText")
      .Field("text", &MultiLanguageText::text)
      .Field("color", &MultiLanguageText::color)
      .Field("fontSize", &MultiLanguageText::fontSize)
      .Field("align", &MultiLanguageText::align)
      .Field("raycastTarget", &MultiLanguageText::raycastTarget)
      .Field("context", &MultiLanguageText::context)
      .Field("msgid", &MultiLanguageText::msgid);
}

void MultiLanguageText::LoadTranslations() {
  if (loaded_) return;
  loaded_ = true;
  // Taken before Show overwrites text: from then on text holds a filled translation, which cannot
  // serve as the key.
  if (msgid.empty()) msgid = text;
  if (msgid.empty()) return;  // a label the code fills in
  currentTraduction = Traduction();
  otherTraductions.clear();
  // A missing English entry leaves currentTraduction with an empty text, so the label shows
  // nothing until a language that was found replaces it.
  if (const std::string* en = MultiLanguageManager::Lookup(kLangEnglish, msgid, context)) currentTraduction.text = *en;
  for (int code : kLanguageCodes) {
    if (code == kLangEnglish) continue;
    if (const std::string* s = MultiLanguageManager::Lookup(code, msgid, context)) otherTraductions.emplace_back(code, *s);
  }
  Show(currentTraduction.text);
}

void MultiLanguageText::OnCreate() { LoadTranslations(); }

void MultiLanguageText::OnEnable() {
  LoadTranslations();
  if (msgid.empty()) return;
  UpdateLanguage(MultiLanguageManager::GetCurrentLanguage());
}

void MultiLanguageText::Show(const std::string& s) { text = FormatText(s, args_); }

void MultiLanguageText::UpdateLanguage(int language) {
  LoadTranslations();  // a label not shown yet is relabelled too
  if (msgid.empty()) return;
  if (currentTraduction.language == language) return;
  for (const Traduction& t : otherTraductions) {
    if (t.language == language) {
      // A copy is passed because t refers into otherTraductions, and the other overload appends to
      // and erases from that list while it still uses its argument.
      UpdateLanguage(Traduction(t));
      return;
    }
  }
  LogLine("Language not present");
  text.clear();
}

void MultiLanguageText::UpdateLanguage(const Traduction& t) {
  // With A current and [B, C] as the others, switching to C gives [B, C, A], then [B, A] once C is
  // removed.
  otherTraductions.push_back(currentTraduction);
  currentTraduction = t;
  if (auto it = std::find(otherTraductions.begin(), otherTraductions.end(), t); it != otherTraductions.end())
    otherTraductions.erase(it);
  Show(currentTraduction.text);
}

// The reference lasts until the list next gains or loses an entry.
Traduction& MultiLanguageText::AddTraduction(int language) { return otherTraductions.emplace_back(language); }

bool MultiLanguageText::RemoveTraduction(int language) {
  auto it = std::find_if(otherTraductions.begin(), otherTraductions.end(),
                         [language](const Traduction& t) { return t.language == language; });
  if (it == otherTraductions.end()) return false;
  otherTraductions.erase(it);
  return true;
}

bool MultiLanguageText::RemoveTraduction(const Traduction& t) {
  auto it = std::find(otherTraductions.begin(), otherTraductions.end(), t);
  if (it == otherTraductions.end()) return false;
  otherTraductions.erase(it);
  return true;
}

void MultiLanguageText::SetArgs(std::vector<std::string> args) {
  args_ = std::move(args);
  // Filled from the stored translation, where the placeholders are still in place, so new values
  // can replace old ones repeatedly.
  Show(currentTraduction.text);
}

}  // namespace rf
