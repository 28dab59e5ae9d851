#include "platform/services/locale.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace rf {

namespace {

// Process-wide and without a lock, so setting it while another thread asks for the language needs
// outside synchronisation.
std::optional<int> g_override;

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters because tolower is undefined for negative values, which a plain char can hold
  // for non-ASCII bytes.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool IsKnownLanguageCode(int code) {
  switch (code) {
    case kLangArabic: case kLangEnglish: case kLangFrench: case kLangJapanese: case kLangKorean:
    case kLangPortuguese: case kLangRussian: case kLangSpanish: case kLangChineseSimplified:
      return true;
    default:
      return false;
  }
}

// Each tag returned here maps back to the same code through LanguageCodeFromTag. An unknown code
// gives an empty view.
std::string_view LanguageTag(int code) {
  switch (code) {
    case kLangArabic: return "ar";
    case kLangEnglish: return "en";
    case kLangFrench: return "fr";
    case kLangJapanese: return "ja";
    case kLangKorean: return "ko";
    case kLangPortuguese: return "pt-BR";
    case kLangRussian: return "ru";
    case kLangSpanish: return "es";
    case kLangChineseSimplified: return "zh-Hans";
    default: return {};
  }
}

std::optional<int> LanguageCodeFromOption(std::string_view value, std::string* error) {
  auto fail = [&]() -> std::optional<int> {
    if (error)
      *error = "'" + std::string(value) +
               "' is not a language: give a tag (es, en, fr, pt-BR, zh-Hans, ar, ja, ko, ru...; others show English) "
               "or a code (1, 10, 14, 22, 23, 28, 30, 34, 40)";
    return std::nullopt;
  };
  if (value.empty()) return fail();
  bool digits = true;
  for (char c : value) digits = digits && c >= '0' && c <= '9';
  if (digits) {
    // Limits the length before conversion, so stoi cannot overflow and throw. Leading zeros pass:
    // "010" is read as 10.
    if (value.size() > 3) return fail();
    int code = std::stoi(std::string(value));
    if (!IsKnownLanguageCode(code)) return fail();
    return code;
  }
  // A tag: a primary language of two or three letters, then subtags of letters and digits.
  size_t primary = value.find_first_of("-_");
  std::string_view first = value.substr(0, primary);
  if (first.size() < 2 || first.size() > 3) return fail();
  for (char c : first)
    if (!std::isalpha(static_cast<unsigned char>(c))) return fail();
  // Encoding suffixes are refused here, so "pt_BR.UTF-8" fails as an option although the
  // environment may supply it. A well-formed but unsupported tag such as "de" passes and becomes
  // English.
  for (char c : value)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return fail();
  return LanguageCodeFromTag(value);
}

int LanguageCodeFromTag(std::string_view tag) {
  // Drop the encoding and modifier ("pt_BR.UTF-8@euro"), then split language and the rest.
  std::string t = Lower(tag.substr(0, tag.find_first_of(".@")));
  size_t sep = t.find_first_of("_-");
  std::string lang = t.substr(0, sep);
  // Hyphens at both ends let the searches below match whole subtags only: "zh_TW" gives "-tw-".
  std::string rest = sep == std::string::npos ? "" : "-" + t.substr(sep + 1) + "-";
  for (char& c : rest) {
    if (c == '_') c = '-';
  }
  // The order the game tests the languages in.
  if (lang == "fr") return kLangFrench;
  if (lang == "pt") return kLangPortuguese;
  if (lang == "zh") {
    bool traditional = rest.find("-hant-") != std::string::npos || rest.find("-tw-") != std::string::npos ||
                       rest.find("-hk-") != std::string::npos || rest.find("-mo-") != std::string::npos;
    bool simplified = rest.find("-hans-") != std::string::npos;
    // An explicit simplified script outweighs the region: "zh-Hans-HK" is simplified Chinese,
    // while "zh-HK" gets English.
    return traditional && !simplified ? kLangEnglish : kLangChineseSimplified;
  }
  if (lang == "ko") return kLangKorean;
  if (lang == "ja") return kLangJapanese;
  if (lang == "ru") return kLangRussian;
  if (lang == "en") return kLangEnglish;
  if (lang == "es") return kLangSpanish;
  if (lang == "ar") return kLangArabic;
  return kLangEnglish;
}

namespace {
// The game's language for a tag whose language the game has; nullopt for other languages and "C".
std::optional<int> GameLanguageOf(std::string_view tag) {
  std::string t = Lower(tag.substr(0, tag.find_first_of("_-.@")));
  for (const char* lang : {"ar", "en", "es", "fr", "ja", "ko", "pt", "ru", "zh"})
    if (t == lang) return LanguageCodeFromTag(tag);
  return std::nullopt;
}

// The first entry of a colon-separated list ("de:fr:en") that the game has.
std::optional<int> FirstGameLanguage(std::string_view list) {
  while (!list.empty()) {
    const size_t colon = list.find(':');
    if (std::optional<int> code = GameLanguageOf(list.substr(0, colon))) return code;
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}
}  // namespace

int DeviceLanguageCode() {
  if (g_override) return *g_override;
  // The locale the C library would use for messages: LC_ALL, else LC_MESSAGES, else LANG.
  const char* locale = Env("LC_ALL") ? Env("LC_ALL") : Env("LC_MESSAGES") ? Env("LC_MESSAGES") : Env("LANG");
  const bool plainC = locale && (std::string_view(locale) == "C" || std::string_view(locale).starts_with("C.") ||
                                 std::string_view(locale) == "POSIX");
  // LANGUAGE is the player's list of preferred languages, in order (as gettext reads it, and not
  // under the plain C locale): the first one the game has wins.
  if (const char* list = Env("LANGUAGE"); list && !plainC)
    if (std::optional<int> code = FirstGameLanguage(list)) return *code;
  // LC_ALL and LC_MESSAGES outrank LANG; SDL reads only LANG and LANGUAGE on Linux, so they
  // are checked first. Elsewhere they are unset and SDL asks the system for its list.
  for (const char* var : {"LC_ALL", "LC_MESSAGES"})
    if (const char* v = Env(var)) return LanguageCodeFromTag(v);
  if (plainC) return kLangEnglish;  // LANG=C: SDL's list would bring LANGUAGE back in
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::optional<int> code;
    for (const SDL_Locale* l = locales; l->language && !code; ++l) {
      std::string tag = l->language;
      if (l->country) tag += std::string("_") + l->country;
      code = GameLanguageOf(tag);
    }
    SDL_free(locales);
    if (code) return *code;
  }
  if (const char* lang = Env("LANG")) return LanguageCodeFromTag(lang);
  return kLangEnglish;
}

// An unknown code is refused and leaves any earlier override in force.
bool SetLanguageOverride(int code) {
  if (!IsKnownLanguageCode(code)) return false;
  g_override = code;
  return true;
}

void ClearLanguageOverride() { g_override.reset(); }

std::optional<int> LanguageOverride() { return g_override; }

}  // namespace rf
