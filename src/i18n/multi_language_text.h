#pragma once
// A language-aware text label: a UiText whose words come from the catalogues. The text written in
// the scene is the source (the key of its catalogue entries); the label keeps the translation it
// shows and the others, and switches between them when the language changes.
//
//   {"type": "MultiLanguageText", "text": "Continuar", "fontSize": 40}
//   {"type": "MultiLanguageText", "text": "Munición", "context": "tienda"}   // msgctxt "tienda"
#include <string>
#include <vector>

#include "i18n/traduction.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui.h"

namespace rf {

class MultiLanguageText : public UiText {
 public:
  // ---- scene-set ----
  /// Catalogue context (msgctxt) when one source text needs two translations; usually empty.
  std::string context;
  /// The catalogue key; empty takes the scene's `text` when the label is created.
  std::string msgid;

  /// The translation on display. A new label starts with an empty English one.
  Traduction currentTraduction;
  /// The label's other translations, in the order they were added.
  std::vector<Traduction> otherTraductions;

  /// Shows the translation of `language`: nothing when it is already current; otherwise the first
  /// of otherTraductions in that language becomes current. Without one, logs "Language not
  /// present" and shows an empty text, keeping currentTraduction.
  void UpdateLanguage(int language);
  /// Makes `t` (an entry of otherTraductions) current: the current one goes to the end of the
  /// list, `t` leaves it, and its text is shown.
  void UpdateLanguage(const Traduction& t);

  /// Appends a new, empty translation for `language` and returns it.
  Traduction& AddTraduction(int language);
  /// Removes the first other translation in `language`; false when there is none.
  bool RemoveTraduction(int language);
  /// Removes that entry of otherTraductions; false when it is not there.
  bool RemoveTraduction(const Traduction& t);

  /// Values for the {0}, {1}... of the text, kept across language changes.
  void SetArgs(std::vector<std::string> args);
  const std::vector<std::string>& args() const { return args_; }

  /// Fills the translations from the catalogues (once) and shows the English one.
  void OnCreate() override;
  /// Shows the current language.
  void OnEnable() override;

  static void Describe(TypeBuilder<MultiLanguageText>& t);

 private:
  void Show(const std::string& s);
  void LoadTranslations();
  std::vector<std::string> args_;
  bool loaded_ = false;
};

}  // namespace rf
