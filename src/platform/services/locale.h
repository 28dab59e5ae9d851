#pragma once
// The device's display language as the game's integer language code.

#include <optional>
#include <string_view>

namespace rf {

/// The game's language codes.
enum LanguageCode : int {
  kLangArabic = 1,
  kLangEnglish = 10,
  kLangFrench = 14,
  kLangJapanese = 22,
  kLangKorean = 23,
  kLangPortuguese = 28,
  kLangRussian = 30,
  kLangSpanish = 34,
  kLangChineseSimplified = 40,
};

/// True for one of the nine codes above.
bool IsKnownLanguageCode(int code);

/// The nine codes in the order of the table above.
inline constexpr int kLanguageCodes[] = {kLangArabic,     kLangEnglish, kLangFrench,  kLangJapanese,         kLangKorean,
                                         kLangPortuguese, kLangRussian, kLangSpanish, kLangChineseSimplified};

/// The usual language tag of a code ("ar", "en", "fr", "ja", "ko", "pt-BR", "ru", "es", "zh-Hans"),
/// also the name of its catalogue; empty for other codes.
std::string_view LanguageTag(int code);

/// Reads a language given on the command line: one of the nine numeric codes, or a language tag
/// (LanguageCodeFromTag, so a language the game lacks gives English). Anything else (another
/// number, characters no tag has) gives nullopt with `error` saying what is accepted.
std::optional<int> LanguageCodeFromOption(std::string_view value, std::string* error);

/// Maps a locale tag ("fr", "pt_BR.UTF-8", "zh-Hans-CN", "es-419"...) to a language code. Tags
/// of other languages, Traditional Chinese (zh with Hant, TW, HK or MO), "C", "POSIX" and
/// empty tags give English (10).
int LanguageCodeFromTag(std::string_view tag);

/// The device language: the override if one is set, else the first language of LANGUAGE's list
/// ("de:fr" gives French) the game has (ignored under the C locale, as gettext does), else LC_ALL
/// or LC_MESSAGES when set, else the first of SDL's preferred locales that the game has, else LANG,
/// else English. Main thread; needs no SDL subsystem.
int DeviceLanguageCode();

/// Forces DeviceLanguageCode() to return `code` (the --lang option). Returns false and changes
/// nothing when the code is not one of the nine.
bool SetLanguageOverride(int code);
/// Removes the override.
void ClearLanguageOverride();
/// The override, if any.
std::optional<int> LanguageOverride();

}  // namespace rf
