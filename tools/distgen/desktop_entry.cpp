/*
 * Turns a desktop entry template into the finished entry in one pass over its lines. Texts are
 * looked up through DefaultText and Translation under one context, and the first malformed line
 * ends the pass without a result.
 */
#include "packaging_files.h"
#include "template_texts.h"

#include <sstream>

namespace distgen {

namespace {
constexpr const char* kContext = kDesktopContext;
}

std::optional<std::string> DesktopEntry(const std::string& templ, const std::vector<Language>& languages,
                                        std::string* error) {
  std::istringstream in(templ);
  std::string out, line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] != '_') {
      out += line + "\n";
      continue;
    }
    const size_t eq = line.find('=');
    // The key needs at least one character: "_Name=x" has eq 5 and key "Name", while "_=x" has eq
    // 1 and is refused.
    if (eq == std::string::npos || eq < 2) {
      *error = "desktop template line " + std::to_string(number) + ": a translatable line is _Key=text";
      return std::nullopt;
    }
    const std::string key = line.substr(1, eq - 1), source = line.substr(eq + 1);
    const std::string text = DefaultText(languages, source, kContext);
    out += key + "=" + text + "\n";
    for (const Language& l : languages)
      if (std::optional<std::string> t = Translation(l, source, kContext)) out += key + "[" + l.locale + "]=" + *t + "\n";
  }
  return out;
}

}  // namespace distgen
