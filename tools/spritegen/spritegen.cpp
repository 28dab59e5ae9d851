// Sprite generator: draws every picture of the game procedurally and writes it as
// PNG under <out>/<resource path>.png, plus manifest.txt (one resource path per line)
// and README.md (what each picture shows). Output is the same on every run.
//
//   spritegen [--out DIR] [--sheet FILE [--cell PX]] [--only PREFIX]
//   spritegen --icons DIR      the game's icon at every desktop size, DIR/<N>x<N>/apps/refugio.png
//   spritegen --web-icons DIR  the web page's icons, DIR/icon-192.png and DIR/icon-512.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "sprites.h"

namespace fs = std::filesystem;
using namespace rf::art;

namespace {

// The order of these calls is the order of the registry, and main keeps it for the manifest, the
// README table and the contact sheet. A path added by two of them is caught later by main, not
// here.
Registry buildRegistry() {
  Registry r;
  addCharacters(r);
  addEffects(r);
  addWorld(r);
  addWear(r);
  addInterface(r);
  addPrompts(r);
  addItems(r);
  return r;
}

// Ends with the header of a Markdown table, so the rows built in main must follow it directly; a
// blank line between them would break the table.
const char* kReadmeHead = R"(# Sprites

Everything in this folder is generated and never committed. The pictures are drawn from code by `tools/spritegen` (shapes with
anti-aliased edges, gradients and noise textures, no source images), and the build
runs it through the `sprites` target into the build's content folder
(`<build>/share/refugio/sprites`) whenever the generator changes; `cmake --install` copies them
with the rest of the content. To change a picture, edit the generator; this README and
`manifest.txt` are written by it too.

    cmake --build build --target sprites              # regenerate
    build/spritegen --out /tmp/s --sheet /tmp/sheet.png   # contact sheet of everything

The engine loads `<content folder>/sprites/<resource path>.png`. Conventions:

- Characters (survivor, zombies, boss) are seen from above and face +x (right) at
  rotation 0; the sprite centre is the body centre.
- Projectiles (bullet, rocket, spit) point up (towards the top of the image), the
  direction they fly along.
- Floors, walls and roofs (`Mundo/Suelo/*`, `Mundo/Pared*`, `Mundo/Techo*`) are 64x64 and tile seamlessly.
- UI panels, buttons and the slot frame are 9-slice friendly: `UI/Panel*` 96x96 with
  24 px borders, `UI/Boton*` 192x64 with 20 px borders, `UI/Ranura*` 80x80 with 12 px borders.
- White pictures (`UI/BarraRelleno`, `UI/Recarga`) are meant to be tinted by the image colour.
- `Medicinas/Vacio` is fully transparent: it stands for "no medicine" and is also the
  empty sprite a rocket switches to when it explodes.

| Resource path | Size | Shows |
|---|---|---|
)";

}  // namespace

// Returns 0 on success, 1 when a picture or file fails and 2 for wrong arguments. The icon modes
// finish before --out is checked, so they work without it, and --icons wins if both are given.
int main(int argc, char** argv) {
  std::string out, sheet, only, icons, webIcons;
  // Values from --cell are raised to at least 48, which keeps the sheet's inner area positive;
  // text that is not a number reads as 0 and so becomes 48.
  int cell = 112;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the current option. It captures i by reference and advances it, so
    // the loop does not then read the value as an option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "spritegen: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--out") out = value();
    else if (a == "--sheet") sheet = value();
    else if (a == "--only") only = value();
    else if (a == "--icons") icons = value();
    else if (a == "--web-icons") webIcons = value();
    else if (a == "--cell") cell = std::max(48, std::atoi(value().c_str()));
    else {
      std::fprintf(stderr, "usage: spritegen [--out DIR] [--sheet FILE] [--only PREFIX] [--cell PX] | --icons DIR | --web-icons DIR\n");
      return 2;
    }
  }

  if (!icons.empty()) {
    // The desktop's icon theme layout: DIR/<N>x<N>/apps/refugio.png.
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
      const std::string edge = std::to_string(size);
      const fs::path file = fs::path(icons) / (edge + "x" + edge) / "apps" / "refugio.png";
      std::error_code ec;
      // The error code is tested, not the returned bool, because that is also false when the
      // folder already exists.
      fs::create_directories(file.parent_path(), ec);
      if (ec || !savePng(gameIcon(size), file.string())) {
        std::fprintf(stderr, "spritegen: cannot write %s\n", file.c_str());
        return 1;
      }
    }
    return 0;
  }

  if (!webIcons.empty()) {
    // The web page's icons, as its manifest names them: DIR/icon-<N>.png.
    std::error_code ec;
    fs::create_directories(webIcons, ec);
    for (int size : {192, 512}) {
      const fs::path file = fs::path(webIcons) / ("icon-" + std::to_string(size) + ".png");
      if (ec || !savePng(gameIcon(size), file.string())) {
        std::fprintf(stderr, "spritegen: cannot write %s\n", file.c_str());
        return 1;
      }
    }
    return 0;
  }

  if (out.empty()) {
    std::fprintf(stderr, "spritegen: --out DIR is needed (the build writes into <build>/share/refugio/sprites)\n");
    return 2;
  }

  Registry reg = buildRegistry();
  // Serves twice: it catches duplicate paths before anything is written, and later it is the list
  // of pictures to keep when old ones are removed.
  std::set<std::string> seen;
  for (const auto& s : reg)
    if (!seen.insert(s.path).second) {
      std::fprintf(stderr, "spritegen: resource path %s is drawn twice\n", s.path.c_str());
      return 1;
    }

  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "spritegen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }

  // Holds pointers into reg, so reg must not grow or be reordered from here on. The canvases are
  // kept so that the sheet need not draw them again.
  std::vector<std::pair<const SpriteDef*, Canvas>> drawn;
  std::string table;
  for (const auto& s : reg) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (!only.empty() && s.path.rfind(only, 0) != 0) continue;
    Canvas c = s.draw();
    fs::path file = fs::path(out) / (s.path + ".png");
    fs::create_directories(file.parent_path(), ec);
    if (ec || !savePng(c, file.string())) {
      std::fprintf(stderr, "spritegen: failed on %s\n", s.path.c_str());
      return 1;
    }
    table += "| `" + s.path + "` | " + std::to_string(c.width()) + "x" + std::to_string(c.height()) + " | " + s.what + " |\n";
    drawn.emplace_back(&s, std::move(c));
  }

  // A run with --only leaves these lists and the other pictures on disk as they were.
  if (only.empty()) {
    // Manifest and README describe the full set only.
    std::ofstream man(fs::path(out) / "manifest.txt");
    for (const auto& s : reg) man << s.path << "\n";
    // Nine-slice pictures and the width of their frames, read by the game's sprite cache.
    std::ofstream slices(fs::path(out) / "slices.txt");
    for (const auto& s : reg)
      if (s.border > 0) slices << s.path << " " << s.border << "\n";
    std::ofstream readme(fs::path(out) / "README.md");
    readme << kReadmeHead << table;
    if (!man || !readme || !slices) {
      std::fprintf(stderr, "spritegen: cannot write manifest.txt, slices.txt or README.md in %s\n", out.c_str());
      return 1;
    }
    // Remove pictures left over from names the generator no longer draws.
    for (auto it = fs::recursive_directory_iterator(out, ec); !ec && it != fs::recursive_directory_iterator(); ++it) {
      if (!it->is_regular_file() || it->path().extension() != ".png") continue;
      // Rebuilds the registry's form of the name, relative, with forward slashes and no extension:
      // UI/Panel.png becomes UI/Panel. Any other PNG under the output folder is deleted, so keep
      // no foreign ones there.
      std::string rel = fs::relative(it->path(), out).replace_extension().generic_string();
      if (!seen.count(rel)) fs::remove(it->path(), ec);
    }
  }

  if (!sheet.empty()) {
    const int label = 14, cols = cell > 112 ? 8 : 16;
    const float inner = cell - 8.0f;
    // Rounds up so that a part-filled last row counts: 17 pictures in 16 columns give 2 rows.
    int rows = static_cast<int>((drawn.size() + cols - 1) / cols);
    Canvas sh(cols * cell, rows * (cell + label));
    sh.fill(rect(0, 0, static_cast<float>(sh.width()), static_cast<float>(sh.height())), hex(0x50545a));
    for (size_t k = 0; k < drawn.size(); ++k) {
      float x = static_cast<float>((k % cols) * cell), y = static_cast<float>((k / cols) * (cell + label));
      // A checkerboard behind each picture makes its transparent parts visible.
      for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
          sh.fill(rect(x + 4 + i * inner / 8, y + 4 + j * inner / 8, inner / 8, inner / 8), ((i + j) % 2) ? hex(0x6a6e75) : hex(0x5c6067));
      const Canvas& c = drawn[k].second;
      float s = std::min(inner / c.width(), inner / c.height());
      // Limits enlargement. With the default cell, inner is 104, so a 32x32 picture would fit at
      // 3.25 but is drawn at 2, while a 128x64 one shrinks by 0.8125 to 104x52.
      s = std::min(s, cell > 112 ? 8.0f : 2.0f);
      float w = c.width() * s, h = c.height() * s;
      sh.drawScaled(c, x + 4 + (inner - w) / 2, y + 4 + (inner - h) / 2, w, h);
      std::string name = drawn[k].first->path;
      // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole name stays.
      name = name.substr(name.rfind('/') + 1);
      // Thirteen letters at 2 pixels per font pixel take (4 * 13 - 1) * 2 = 102 pixels, just
      // inside the default 104.
      if (name.size() > 13) name = name.substr(0, 13);
      tinyText(sh, x + 4, y + cell - 2, name, 2, hex(0xffffff));
    }
    if (!savePng(sh, sheet)) return 1;
  }
  std::printf("spritegen: %zu sprites written to %s\n", drawn.size(), out.c_str());
  return 0;
}
