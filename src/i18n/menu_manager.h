#pragma once
// The language menu: one button per offered language (bound to ChangeLanguage with its index),
// the current one marked.
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class MenuManager : public Behaviour {
 public:
  // ---- scene-set ----
  ObjectRef mainMenuPanel;
  ObjectRef optionsPanel;
  ObjectRef openMenuButton;
  /// The language codes offered, one per button, in button order.
  std::vector<int> languages;
  /// One mark per button (a frame or a tick), shown only on the current language's.
  std::vector<ObjectRef> marks;

  /// Index into `languages` of the language in use.
  int currentLanguage = 0;

  /// currentLanguage = the first index whose language is the one in use; unchanged when none is.
  void FindCurrentLanguageIndex();
  void CloseAllPanels();
  void OpenMainMenu();
  void OpenOptions();
  /// Switches to languages[idioma], stores it and relabels everything. An index outside the list
  /// does nothing.
  void ChangeLanguage(int idioma);
  /// Loads the scene `name` at once, without the loading screen.
  void LoadScene(const std::string& name);

  void OnStart() override;
  /// Keeps the mark on the language in use when the menu is shown again.
  void OnEnable() override;

  static void Describe(TypeBuilder<MenuManager>& t);

 private:
  void ShowMarks();
};

}  // namespace rf
