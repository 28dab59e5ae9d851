#pragma once
// One translation of a label: a language code and the text shown in it.
#include <string>

#include "platform/services/locale.h"

namespace rf {

struct Traduction {
  int language = kLangEnglish;
  std::string text;

  Traduction() = default;
  explicit Traduction(int lang) : language(lang) {}
  Traduction(int lang, std::string t) : language(lang), text(std::move(t)) {}

  friend bool operator==(const Traduction&, const Traduction&) = default;
};

}  // namespace rf
