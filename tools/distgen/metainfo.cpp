/*
 * Expands the metainfo template line by line, and the order of the tests matters: a dropped
 * screenshot block is passed over first, then the address is filled in, then the language list is
 * written, and what remains is copied or translated. A malformed element inside a dropped block
 * therefore raises no error. Dropped lines still count, so the number in a message matches the
 * template.
 */
#include "packaging_files.h"
#include "template_texts.h"

#include <regex>
#include <sstream>

namespace distgen {

namespace {
constexpr const char* kContext = kMetainfoContext;

// Meant for text between tags, so quotes stay as they are. Going character by character keeps the
// ampersand of an added entity from being escaped again.
std::string Escaped(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == '&') o += "&amp;";
    else if (c == '<') o += "&lt;";
    else if (c == '>') o += "&gt;";
    else o += c;
  }
  return o;
}

// The search resumes after the inserted text, so a replacement that contains the mark cannot loop.
// The mark must not be empty.
std::string Replaced(std::string s, const std::string& what, const std::string& with) {
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
  return s;
}
}  // namespace

std::optional<std::string> Metainfo(const std::string& templ, const std::vector<Language>& languages,
                                    const std::string& screenshotUrl, std::string* error) {
  std::istringstream in(templ);
  std::string out, line;
  bool skipping = false;
  for (int number = 1; std::getline(in, line); ++number) {
    // The screenshots only where they are published.
    if (screenshotUrl.empty() && line.find("<screenshots>") != std::string::npos) skipping = true;
    // The closing line is dropped too, and a block opened and closed on one line ends here at
    // once.
    if (skipping) {
      if (line.find("</screenshots>") != std::string::npos) skipping = false;
      continue;
    }
    line = Replaced(line, "@SCREENSHOT_URL@", screenshotUrl);
    if (line.find("@LANGUAGES@") != std::string::npos) {
      const std::string indent = line.substr(0, line.find('@'));
      out += indent + "<languages>\n";
      for (const Language& l : languages)
        out += indent + "  <lang percentage=\"" + std::to_string(PercentTranslated(l)) + "\">" + l.locale + "</lang>\n";
      out += indent + "</languages>\n";
      continue;
    }
    std::smatch m;
    if (line.find("<_") == std::string::npos) {
      out += line + "\n";
      continue;
    }
    if (!std::regex_match(line, m, TranslatableElement())) {
      *error = "metainfo template line " + std::to_string(number) + ": a translatable element is <_tag>text</_tag> on one line";
      return std::nullopt;
    }
    const std::string indent = m[1], tag = m[2], attributes = m[3], source = m[4];
    const std::string text = DefaultText(languages, source, kContext);
    out += indent + "<" + tag + attributes + ">" + Escaped(text) + "</" + tag + ">\n";
    for (const Language& l : languages)
      if (std::optional<std::string> t = Translation(l, source, kContext))
        out += indent + "<" + tag + attributes + " xml:lang=\"" + l.locale + "\">" + Escaped(*t) + "</" + tag + ">\n";
  }
  return out;
}

}  // namespace distgen
