/*
 * Recognises translatable lines of both packaging formats, trying the element pattern first and
 * the _Key=text form second; other lines yield nothing.
 */
#include "template_texts.h"

#include <sstream>

namespace distgen {

const std::regex& TranslatableElement() {
  // The \2 makes the closing tag repeat the opening name, so _p closed by _name does not match.
  // Being static, the pattern is compiled once.
  static const std::regex re(R"(^(\s*)<_([a-z]+)((?: [^>]*)?)>(.*)</_\2>\s*$)");
  return re;
}

std::vector<TemplateText> TemplateTexts(const std::string& templ) {
  std::vector<TemplateText> out;
  std::istringstream in(templ);
  std::string line;
  std::smatch m;
  for (int number = 1; std::getline(in, line); ++number) {
    if (std::regex_match(line, m, TranslatableElement())) {
      out.push_back({kMetainfoContext, m[2], m[4], number});
    } else if (line.size() > 1 && line[0] == '_' && line.find('=') != std::string::npos) {
      const size_t eq = line.find('=');
      out.push_back({kDesktopContext, line.substr(1, eq - 1), line.substr(eq + 1), number});
    }
  }
  return out;
}

}  // namespace distgen
