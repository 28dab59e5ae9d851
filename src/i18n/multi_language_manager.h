#pragma once
// The display language of the whole run and the catalogues the labels read their words from.
//
// The language starts, once per run, as the --lang choice when one was given, else the stored
// "Language", else the device's language; a choice in the language menu changes it, stores it and
// relabels every label. Labels enabled later (in the next scene, say) take the same language, so
// the player's choice holds across scene changes and, through the store, across restarts.
#include <string>
#include <string_view>

#include "platform/services/catalogue.h"
#include "platform/services/locale.h"

namespace rf {

class MultiLanguageManager {
 public:
  /// The language in use (a language code).
  static inline int currentLanguage = kLangEnglish;

  /// The language labels show: on first use it is set from the --lang choice, the stored
  /// "Language" or the device's language (in that order); afterwards it is currentLanguage.
  static int GetCurrentLanguage();
  /// The device's language mapped to one of the nine (others give English).
  static int DeviceLanguage();
  /// Makes `language` current, stores it as "Language" and relabels every label.
  static void SetLanguage(int language);
  /// Makes `language` current and relabels every label of the loaded scenes.
  static void UpdateAllLanguages(int language);
  static void UpdateAllLanguages();

  /// The translation of `id` (in `context`) in `language`, or null when the catalogue lacks it.
  static const std::string* Lookup(int language, std::string_view id, std::string_view context = {});
  /// The catalogue of a language, loaded on first use from <assets>/i18n/<tag>.po; null when the
  /// file is missing or malformed (reported once in the log, naming the file and line).
  static const Catalogue* CatalogueFor(int language);
  /// Uses the catalogues of `dir` instead of <assets>/i18n (tests); empty goes back to the assets.
  static void SetCatalogueDirForTests(const std::string& dir);
  /// Forgets the language so the next use starts it again (tests).
  static void ResetForTests();

 private:
  static inline bool started_ = false;
};

}  // namespace rf
