// Wear and detail laid over the floors: cracks, stains, litter, leaves, weeds, drains and painted
// court lines (transparent 64x64 pieces for a map's detail layer), worn variants of the school's and
// the street's floors, a painted plaster wall, and the concrete barriers that close a road.
#include <cmath>
#include <string>

#include "sprites.h"

namespace rf::art {

namespace {

constexpr float kPi = 3.14159265f;

// A crooked dark line from (x0, y0) heading along `angle`, with a branch or two.
void crack(Canvas& c, float x0, float y0, float angle, float length, uint32_t seed, float width) {
  float x = x0, y = y0, a = angle;
  const int parts = 7;
  for (int k = 0; k < parts; ++k) {
    a += (hash2(k, 1, seed) - 0.5f) * 1.1f;
    const float step = length / parts;
    const float nx = x + std::cos(a) * step, ny = y + std::sin(a) * step;
    const float w = width * (1.0f - 0.6f * k / parts);
    c.fill(line(x, y, nx, ny, w), hex(0x1a1816), 0.75f);
    c.fill(line(x + 0.6f, y + 0.6f, nx + 0.6f, ny + 0.6f, w * 0.5f), hex(0xffffff), 0.08f);  // the lit lip
    if (k == 2 || k == 4) {
      const float b = a + (hash2(k, 2, seed) > 0.5f ? 0.9f : -0.9f);
      c.fill(line(nx, ny, nx + std::cos(b) * step * 1.4f, ny + std::sin(b) * step * 1.4f, w * 0.6f), hex(0x1a1816), 0.6f);
    }
    x = nx;
    y = ny;
  }
}

Canvas piece(const std::function<void(Canvas&)>& f) {
  Canvas c(64, 64);
  f(c);
  return c;
}

void cracks(Canvas& c) {
  crack(c, 6, 40, -0.4f, 54, 201, 2.2f);
  crack(c, 30, 30, 2.0f, 26, 203, 1.6f);
}

void stain(Canvas& c) {
  for (int k = 0; k < 6; ++k) {
    const float x = 32 + (hash2(k, 1, 211) - 0.5f) * 26, y = 32 + (hash2(k, 2, 211) - 0.5f) * 22;
    c.fill(ellipse(x, y, 9 + hash2(k, 3, 211) * 9, 6 + hash2(k, 4, 211) * 7), hex(0x241e18), 0.18f);
  }
  c.fill(ellipse(34, 30, 8, 5), hex(0x3a4a5a), 0.12f);  // an oily sheen
}

void papers(Canvas& c) {
  const float xs[] = {14, 38, 28}, ys[] = {18, 24, 46}, turns[] = {-20, 35, 10};
  for (int k = 0; k < 3; ++k) {
    c.push();
    c.translate(xs[k], ys[k]);
    c.rotate(turns[k]);
    c.fill(rect(-9, -11, 18, 22, 1), hex(0x000000), 0.18f);  // its shadow
    c.fill(rect(-10, -12, 18, 22, 1), hex(0xf2efe4));
    for (int r = 0; r < 4; ++r) c.fill(rect(-7, -8 + r * 4.5f, 12, 1), hex(0x7a8aa8), 0.6f);
    c.pop();
  }
}

void leaves(Canvas& c) {
  const uint32_t cols[] = {0x9a6a2a, 0xb8862e, 0x7a5a22, 0x8a9a3a};
  for (int k = 0; k < 9; ++k) {
    const float x = 6 + hash2(k, 1, 221) * 52, y = 6 + hash2(k, 2, 221) * 52, a = hash2(k, 3, 221) * 360;
    c.push();
    c.translate(x, y);
    c.rotate(a);
    c.fill(ellipse(0, 0, 5, 2.6f), hex(cols[k % 4]), 0.9f);
    c.fill(line(-5, 0, 5, 0, 0.6f), hex(0x4a3414), 0.6f);
    c.pop();
  }
}

void weeds(Canvas& c) {
  for (int k = 0; k < 14; ++k) {
    const float bx = 22 + hash2(k, 1, 231) * 20, by = 40 + hash2(k, 2, 231) * 8;
    const float a = -kPi / 2 + (hash2(k, 3, 231) - 0.5f) * 2.2f, len = 8 + hash2(k, 4, 231) * 10;
    c.fill(line(bx, by, bx + std::cos(a) * len, by + std::sin(a) * len, 1.6f),
           mix(hex(0x3e6a22), hex(0x7aa03a), hash2(k, 5, 231)));
  }
}

void flowers(Canvas& c) {
  const uint32_t cols[] = {0xf2f0ea, 0xf2d23a, 0xd85a8a, 0xa87ad8};
  for (int k = 0; k < 4; ++k) {
    const float x = 8 + hash2(k, 1, 241) * 48, y = 8 + hash2(k, 2, 241) * 48;
    for (int p = 0; p < 5; ++p) {
      const float a = p * 2 * kPi / 5;
      c.fill(circle(x + std::cos(a) * 1.8f, y + std::sin(a) * 1.8f, 1.4f), hex(cols[k % 4]));
    }
    c.fill(circle(x, y, 0.9f), hex(0xe8b830));
  }
}

void pebbles(Canvas& c) {
  for (int k = 0; k < 10; ++k) {
    const float x = 6 + hash2(k, 1, 251) * 52, y = 6 + hash2(k, 2, 251) * 52, r = 1.5f + hash2(k, 3, 251) * 2.5f;
    c.fill(ellipse(x + 0.8f, y + 1, r, r * 0.8f), hex(0x000000), 0.25f);
    c.fill(ellipse(x, y, r, r * 0.8f), radial(x - r / 3, y - r / 3, r, hex(0xb8b2a6), hex(0x6a665e)));
  }
}

void scuffs(Canvas& c) {
  for (int k = 0; k < 6; ++k) {
    const float x = 8 + hash2(k, 1, 261) * 44, y = 8 + hash2(k, 2, 261) * 44;
    const float a = (hash2(k, 3, 261) - 0.5f) * 1.4f, len = 6 + hash2(k, 4, 261) * 10;
    c.fill(line(x, y, x + std::cos(a) * len, y + std::sin(a) * len, 1.8f), hex(0x1a1a1a), 0.35f);
  }
}

void manhole(Canvas& c) {
  c.fill(circle(32, 32, 22), hex(0x1a1a1c), 0.5f);
  c.fill(circle(32, 32, 20), radial(26, 26, 24, hex(0x6a6a6e), hex(0x3a3a3e)));
  for (int k = -3; k <= 3; ++k) {
    c.fill(intersect(line(14, 32 + k * 5.0f, 50, 32 + k * 5.0f, 1.6f), circle(32, 32, 16)), hex(0x2a2a2e));
  }
  c.fill(stroke(circle(32, 32, 17), 1.4f), hex(0x2a2a2e));
}

void drain(Canvas& c) {
  c.fill(rect(14, 22, 36, 20, 2), hex(0x2a2a2e));
  for (int k = 0; k < 6; ++k) c.fill(rect(17 + k * 5.5f, 24, 3, 16, 1), hex(0x0e0e10));
  c.fill(stroke(rect(14, 22, 36, 20, 2), 1.2f), hex(0x7a7a7e));
}

void pothole(Canvas& c) {
  Shape hole = ellipse(32, 34, 16, 11);
  c.fill(inflate(hole, 3), hex(0x5a5856), 0.6f);  // broken edge
  c.fill(hole, radial(30, 30, 18, hex(0x1e1c1a), hex(0x2e2a26)));
  c.fill(ellipse(34, 37, 8, 4), hex(0x4a5a6a), 0.35f);  // standing water
  crack(c, 46, 36, 0.3f, 16, 271, 1.4f);
}

void oldBlood(Canvas& c) {
  splat(c, 30, 34, 13, 281, 0.45f);
  c.fill(line(36, 38, 58, 50, 5), hex(0x4a0a0c), 0.35f);  // dragged
}

// A white court line across the middle of the tile, left to right or top to bottom.
void courtLine(Canvas& c) { c.fill(rect(0, 28, 64, 8), hex(0xf2f0ea), 0.85f); }
void courtLineUpright(Canvas& c) { c.fill(rect(28, 0, 8, 64), hex(0xf2f0ea), 0.85f); }

// Two concrete road barriers in a row, red and white bands on their sides, seen from above.
void barrierBlock(Canvas& c, float x, float y, float w, float h, bool across) {
  c.fill(rect(x, y, w, h, 3), linear(x, y, hex(0xc8c4bc), x + w, y + h, hex(0x8a867e)));
  c.fill(rect(x + w * 0.2f, y + h * 0.2f, w * 0.6f, h * 0.6f, 2), hex(0xd8d4cc));  // the top ridge
  const int bands = 4;
  for (int k = 0; k < bands; k += 2) {
    if (across) c.fill(rect(x + k * w / bands, y, w / bands, h * 0.18f), hex(0xc8342a));
    else c.fill(rect(x, y + k * h / bands, w * 0.18f, h / bands), hex(0xc8342a));
  }
}

Canvas barrier(bool upright) {
  Canvas c(upright ? 64 : 128, upright ? 128 : 64);
  for (int k = 0; k < 2; ++k) {
    if (upright) barrierBlock(c, 14, 3 + k * 62.0f, 36, 60, false);
    else barrierBlock(c, 3 + k * 62.0f, 14, 60, 36, true);
  }
  c.outline(fade(pal::ink, 0.9f), 1);
  c.shadow(2, 3, 2, 0.4f);
  return c;
}

// Painted plaster: a cream wall top with chipped spots where the grey shows through.
Canvas plasterWall() {
  Canvas c(64, 64);
  c.each([](int x, int y, Color& p) {
    const float n = fbm(static_cast<float>(x), static_cast<float>(y), 8, 291, 3, 8);
    p = shade(hex(0xd8ceb4), (n - 0.5f) * 0.12f);
  });
  for (int k = 0; k < 4; ++k) {
    const float x = 8 + hash2(k, 1, 293) * 48, y = 8 + hash2(k, 2, 293) * 48;
    const float rx = 1.5f + hash2(k, 3, 293) * 2, ry = 1 + hash2(k, 4, 293) * 1.5f;
    c.fill(ellipse(x, y, rx + 0.8f, ry + 0.8f), hex(0xece4cc), 0.7f);  // the paint's lifted edge
    c.fill(ellipse(x, y, rx, ry), hex(0x8a8c90));
  }
  return c;
}

}  // namespace

bool drawWear(Canvas& c, const std::string& floor, int n) {
  // The marks of each floor that wears, drawn on a 64-pixel tile.
  const std::pair<const char*, std::function<void(Canvas&)>> marks[] = {
      {"Linoleo", [](Canvas& m) { scuffs(m); crack(m, 40, 10, 1.9f, 20, 301, 1.2f); }},
      {"Baldosas", [](Canvas& m) { crack(m, 8, 22, 0.5f, 34, 303, 1.4f); }},
      {"Acera", [](Canvas& m) { crack(m, 12, 48, -0.6f, 38, 305, 1.8f); }},
      {"Asfalto", [](Canvas& m) { crack(m, 6, 30, 0.2f, 44, 307, 2.0f); crack(m, 40, 12, 2.2f, 18, 309, 1.4f); }},
      {"Gimnasio", scuffs},
      {"Madera", scuffs},
      {"Cesped", [](Canvas& m) { flowers(m); }},
      {"Tierra", [](Canvas& m) { pebbles(m); }}};
  for (const auto& [name, draw] : marks) {
    if (floor != name) continue;
    // A few of a block's tiles (one of a block of four), so blocks side by side do not repeat much.
    for (int ty = 0; ty < n; ++ty)
      for (int tx = 0; tx < n; ++tx) {
        if (n > 1 && (tx || ty) && (n == 2 || hash2(tx, ty, 311) > 0.15f)) continue;
        // Each worn tile of a block turned another way, so the marks do not repeat in a row.
        c.push();
        c.translate(tx * 64 + 32.0f, ty * 64 + 32.0f);
        c.rotate(90.0f * ((tx + 2 * ty) % 4));
        c.translate(-32, -32);
        draw(c);
        c.pop();
      }
    return true;
  }
  return false;
}

void addWear(Registry& r) {
  const std::pair<const char*, std::function<void(Canvas&)>> details[] = {
      {"Grietas", cracks}, {"Mancha", stain},     {"Papeles", papers},   {"Hojas", leaves},
      {"Hierbajos", weeds}, {"Flores", flowers},  {"Piedras", pebbles},  {"Marcas", scuffs},
      {"Alcantarilla", manhole}, {"Rejilla", drain}, {"Bache", pothole}, {"SangreSeca", oldBlood},
      {"LineaPista", courtLine}, {"LineaPistaVertical", courtLineUpright}};
  for (const auto& [name, draw] : details)
    r.push_back({std::string("Mundo/Detalle/") + name, std::string("floor detail, transparent (64x64): ") + name,
                 [draw = draw] { return piece(draw); }});
  r.push_back({"Mundo/Barrera", "two concrete road barriers side by side, closing a road (128x64)", [] { return barrier(false); }});
  r.push_back({"Mundo/BarreraVertical", "the same barriers one above the other (64x128)", [] { return barrier(true); }});
  r.push_back({"Mundo/ParedPintada", "painted plaster wall top, chipped here and there (64x64)", plasterWall});
}

}  // namespace rf::art
