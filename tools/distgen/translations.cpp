#include "translations.h"

#include <algorithm>
#include <filesystem>

namespace distgen {

namespace {
// "pt-BR" -> "pt_BR"; Simplified Chinese is written zh_CN by desktop environments.
std::string LocaleOf(std::string tag) {
  if (tag == "zh-Hans") return "zh_CN";
  std::replace(tag.begin(), tag.end(), '-', '_');
  return tag;
}
}  // namespace

std::optional<std::vector<Language>> LoadLanguages(const std::string& dir, std::string* error) {
  std::vector<Language> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    if (e.path().extension() != ".po") continue;
    std::optional<rf::Catalogue> cat = rf::Catalogue::Load(e.path().string(), error);
    if (!cat) return std::nullopt;
    const std::string tag = e.path().stem().string();
    out.push_back({tag, LocaleOf(tag), std::move(*cat)});
  }
  if (ec || out.empty()) {
    *error = "no catalogues (*.po) in " + dir;
    return std::nullopt;
  }
  std::sort(out.begin(), out.end(), [](const Language& a, const Language& b) { return a.locale < b.locale; });
  return out;
}

std::string DefaultText(const std::vector<Language>& languages, const std::string& id, const std::string& context) {
  for (const Language& l : languages)
    if (l.tag == "en")
      if (const std::string* t = l.catalogue.Find(id, context)) return *t;
  return id;
}

std::optional<std::string> Translation(const Language& language, const std::string& id, const std::string& context) {
  const std::string* t = language.catalogue.Find(id, context);
  // Spanish is the source language: its catalogue may leave a text as it is.
  std::string text = t ? *t : language.tag == "es" ? id : std::string();
  // A translation the same as the default is still written: every language has its own line.
  if (text.empty()) return std::nullopt;
  return text;
}

int PercentTranslated(const Language& language) {
  const auto& entries = language.catalogue.entries();
  if (entries.empty()) return 0;
  size_t done = 0;
  for (const rf::CatalogueEntry& e : entries)
    if (!e.text.empty() && !e.Fuzzy()) ++done;
  return int(done * 100 / entries.size());
}

}  // namespace distgen
