// Packaging generator: writes the desktop entry, the AppStream metainfo and the manual page from
// their sources of truth (the templates in packaging/, the game's catalogues, its option table).
//
//   distgen --po DIR --app-id ID --version V --date YYYY-MM-DD [--screenshot-url URL]
//           --desktop TEMPLATE OUT --metainfo TEMPLATE OUT --man OUT
//
// In the templates @APP_ID@, @VERSION@ and @DATE@ stand for those values.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "packaging_files.h"

namespace {

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

std::string Substituted(std::string s, const std::map<std::string, std::string>& values) {
  for (const auto& [name, value] : values) {
    const std::string mark = "@" + name + "@";
    for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + value.size())) s.replace(at, mark.size(), value);
  }
  return s;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "distgen: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Options with one value, and the three outputs with a template and a destination.
  std::map<std::string, std::string> value;
  std::map<std::string, std::pair<std::string, std::string>> file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--desktop" || a == "--metainfo") && i + 2 < argc) {
      file[a] = {argv[i + 1], argv[i + 2]};
      i += 2;
    } else if (a.starts_with("--") && i + 1 < argc) {
      value[a] = argv[++i];
    } else {
      return Fail("unexpected argument '" + a + "'");
    }
  }
  std::string error;
  if (file.count("--desktop") || file.count("--metainfo")) {
    if (!value.count("--po")) return Fail("--po DIR is needed for translated files");
    auto languages = distgen::LoadLanguages(value["--po"], &error);
    if (!languages) return Fail(error);
    for (const auto& [kind, paths] : file) {
      std::string templ;
      if (!ReadFile(paths.first, templ)) return Fail("cannot read " + paths.first);
      templ = Substituted(templ, {{"APP_ID", value["--app-id"]}, {"VERSION", value["--version"]}, {"DATE", value["--date"]}});
      auto text = kind == "--desktop" ? distgen::DesktopEntry(templ, *languages, &error)
                                      : distgen::Metainfo(templ, *languages, value["--screenshot-url"], &error);
      if (!text) return Fail(paths.first + ": " + error);
      if (!WriteFile(paths.second, *text)) return Fail("cannot write " + paths.second);
    }
  }
  if (value.count("--man")) {
    if (!value.count("--version") || !value.count("--date")) return Fail("--man needs --version and --date");
    if (!WriteFile(value["--man"], distgen::ManPage(value["--version"], value["--date"])))
      return Fail("cannot write " + value["--man"]);
  }
  return 0;
}
