#pragma once
// The translatable texts of the packaging templates (packaging/*.in): desktop-entry lines
// "_Key=source text" (msgctxt "desktop entry") and metainfo elements "<_tag>source text</_tag>" on
// one line (msgctxt "metainfo"). Read by distgen, which translates them, and by the catalogue tools,
// which put them in the translators' template.
#include <regex>
#include <string>
#include <vector>

namespace distgen {

inline constexpr const char* kDesktopContext = "desktop entry";
inline constexpr const char* kMetainfoContext = "metainfo";

/// "  <_summary>text</_summary>": indentation, tag name, attributes, text.
const std::regex& TranslatableElement();

/// One translatable text of a template.
struct TemplateText {
  std::string context;  ///< kDesktopContext or kMetainfoContext
  std::string key;      ///< the desktop key or the element's name ("Comment", "summary")
  std::string id;       ///< the Spanish source text
  int line = 0;
};

/// Every translatable text of a template's text, in order.
std::vector<TemplateText> TemplateTexts(const std::string& templ);

}  // namespace distgen
