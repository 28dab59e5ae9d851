// Writes the translators' template: potgen --content DIR --source DIR --out FILE.
// Run by scripts/update-catalogues.sh, which then merges it into each language's catalogue.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "catalogue_template.h"

int main(int argc, char** argv) {
  rf::catalogues::Sources from;
  std::string out;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string opt = argv[i];
    if (opt == "--content") {
      from.contentDir = argv[i + 1];
    } else if (opt == "--source") {
      from.sourceDir = argv[i + 1];
    } else if (opt == "--out") {
      out = argv[i + 1];
    } else {
      std::fprintf(stderr, "potgen: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (from.contentDir.empty() || from.sourceDir.empty() || out.empty() || argc % 2 == 0) {
    std::fprintf(stderr, "usage: potgen --content DIR --source DIR --out FILE\n");
    return 2;
  }
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << rf::catalogues::TemplateText(rf::catalogues::CollectTexts(from));
  if (!file.flush()) {
    std::fprintf(stderr, "potgen: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
