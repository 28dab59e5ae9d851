#pragma once
// The three files distributions take, each made from its source of truth.
#include <optional>
#include <string>
#include <vector>

#include "translations.h"

namespace distgen {

/// A desktop entry from `templ`: every line "_Key=source text" becomes "Key=<default text>" followed
/// by "Key[locale]=<translation>" for each language that translates it (msgctxt "desktop entry").
/// Other lines are copied. An untranslatable line is an error naming it.
std::optional<std::string> DesktopEntry(const std::string& templ, const std::vector<Language>& languages,
                                        std::string* error);

/// AppStream metainfo from `templ`: each line "<_tag>source text</_tag>" becomes "<tag>default</tag>"
/// followed by one <tag xml:lang="locale"> per translation (msgctxt "metainfo"), texts escaped for
/// XML. "@LANGUAGES@" becomes the <languages> list with each catalogue's share of translated texts.
/// "@SCREENSHOT_URL@" becomes `screenshotUrl`; when that is empty the <screenshots> block is left out
/// (AppStream wants screenshots on the web, so only a build that publishes them lists them).
std::optional<std::string> Metainfo(const std::string& templ, const std::vector<Language>& languages,
                                    const std::string& screenshotUrl, std::string* error);

/// The manual page refugio.6 in roff, from the game's option and exit-status tables.
std::string ManPage(const std::string& version, const std::string& date);

}  // namespace distgen
