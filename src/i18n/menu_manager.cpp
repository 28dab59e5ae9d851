/*
 * Drives a language menu and the panels around it. The language manager holds the language in use,
 * while this class keeps only an index into its own list, looked up again on start and on every
 * enable. Choosing a language goes from button index to language code to the manager, and then the
 * marks are redrawn from the index.
 */
#include "i18n/menu_manager.h"

#include "i18n/multi_language_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"

namespace rf {
RF_REGISTER_BEHAVIOUR(MenuManager)

void MenuManager::Describe(TypeBuilder<MenuManager>& t) {
  t.Field("mainMenuPanel", &MenuManager::mainMenuPanel)
      .Field("optionsPanel", &MenuManager::optionsPanel)
      .Field("openMenuButton", &MenuManager::openMenuButton)
      .Field("languages", &MenuManager::languages)
      .Field("marks", &MenuManager::marks)
      .Field("currentLanguage", &MenuManager::currentLanguage)
      .Op("CloseAllPanels", &MenuManager::CloseAllPanels)
      .Op("OpenMainMenu", &MenuManager::OpenMainMenu)
      .Op("OpenOptions", &MenuManager::OpenOptions)
      .Op("ChangeLanguage", &MenuManager::ChangeLanguage);
}

void MenuManager::FindCurrentLanguageIndex() {
  int lang = MultiLanguageManager::GetCurrentLanguage();
  // The list holds language codes and the marks go by position, so the code is turned into an
  // index: with languages {4, 9} and 9 in use, currentLanguage becomes 1.
  for (size_t i = 0; i < languages.size(); ++i) {
    if (languages[i] == lang) {
      currentLanguage = static_cast<int>(i);
      return;
    }
  }
}

void MenuManager::OnStart() {
  FindCurrentLanguageIndex();
  ShowMarks();
}

// The language may have been changed elsewhere while the menu was hidden, so the index is looked
// up again before the marks are drawn.
void MenuManager::OnEnable() {
  FindCurrentLanguageIndex();
  ShowMarks();
}

// This and the two methods below each set all three objects, so they work in any order and leave
// exactly one of the three switched on.
void MenuManager::CloseAllPanels() {
  mainMenuPanel.SetActive(false);
  optionsPanel.SetActive(false);
  openMenuButton.SetActive(true);
}

void MenuManager::OpenMainMenu() {
  optionsPanel.SetActive(false);
  openMenuButton.SetActive(false);
  mainMenuPanel.SetActive(true);
}

void MenuManager::OpenOptions() {
  mainMenuPanel.SetActive(false);
  openMenuButton.SetActive(false);
  optionsPanel.SetActive(true);
}

void MenuManager::ChangeLanguage(int idioma) {
  // The negative test comes first because the cast to size_t would turn -1 into a huge number.
  if (idioma < 0 || static_cast<size_t>(idioma) >= languages.size()) {
    LogLine("MenuManager: no language at index " + std::to_string(idioma) + " (the menu offers " +
            std::to_string(languages.size()) + ")");
    return;
  }
  // The index must be set before ShowMarks, which reads it to pick the mark.
  currentLanguage = idioma;
  MultiLanguageManager::SetLanguage(languages[static_cast<size_t>(idioma)]);
  ShowMarks();
}

void MenuManager::LoadScene(const std::string& name) {
  engine().RequestSceneLoad(name);  // refuses an unknown name with a log line
}

// Walks the marks rather than the languages, so a shorter marks list is harmless: an index past
// its end just leaves every mark off.
void MenuManager::ShowMarks() {
  for (size_t i = 0; i < marks.size(); ++i) marks[i].SetActive(static_cast<int>(i) == currentLanguage);
}

}  // namespace rf
