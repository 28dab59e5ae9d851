// Interface pictures: HUD icons, bars, panels and buttons, sticks, and the full-screen images.
#include <cmath>

#include "sprites.h"

namespace rf::art {

namespace {

constexpr float kPi = 3.14159265358979f;

Canvas heart() {
  Canvas c(48, 48);
  // Two lobes and a triangle are joined before filling, so one gradient runs across the whole
  // heart with no seams.
  Shape h = unite(unite(circle(16, 18, 10), circle(32, 18, 10)), poly({{7, 22}, {41, 22}, {24, 42}}));
  c.fill(h, radial(18, 14, 30, hex(0xff7a7a), hex(0xb81c24)));
  c.fill(ellipse(15, 15, 4, 3), hex(0xffffff), 0.6f);
  c.outline(fade(pal::ink, 0.9f), 1.2f);
  return c;
}

Canvas money() {
  Canvas c(48, 48);
  c.fill(circle(24, 24, 19), radial(19, 18, 24, hex(0xffe27a), hex(0xc8901a)));
  c.fill(stroke(circle(24, 24, 15), 1.5f), hex(0xa8781a));
  // a stylised currency mark: S-curve with a bar
  Shape s{[](float x, float y) {
            float t = (y - 24) / 9;
            // A positive distance means outside, so this cuts the curve off above y = 14.1 and
            // below y = 33.9.
            if (t < -1.1f || t > 1.1f) return 10.0f;
            float target = 24 - 5 * std::sin(t * kPi);
            // Measures sideways distance only, so the mark is 4 pixels wide along each row: at y =
            // 24 it covers x 22 to 26.
            return std::fabs(x - target) - 2.0f;
          },
          14, 13, 34, 35};
  c.fill(s, hex(0x7a5410));
  c.fill(rect(22.5f, 11, 3, 26, 1), hex(0x7a5410));
  c.outline(fade(pal::ink, 0.9f), 1.2f);
  return c;
}

// Alpha scales every layer, including the dark rim, so a translucent panel keeps the same balance
// between them. The largest corner radius, 18, must stay below the 24 pixel slice border or the
// corners would be stretched.
Canvas panel(Color fill, Color edge, float alpha) {
  Canvas c(96, 96);
  c.fill(rect(0, 0, 96, 96, 18), hex(0x000000, 0.5f * alpha));
  c.fill(rect(2, 2, 92, 92, 16), linear(0, 0, fade(shade(fill, 0.12f), alpha), 0, 96, fade(shade(fill, -0.12f), alpha)));
  c.fill(stroke(rect(4, 4, 88, 88, 14), 2.5f), fade(edge, alpha));
  return c;
}

Canvas button(bool pressed) {
  Canvas c(192, 64);
  Color top = pal::accent, bottom = shade(pal::accent, -0.45f);
  // The face drops 4 pixels when pressed and the darker base is left out, so the button looks
  // pushed in while the canvas size stays the same.
  float dy = pressed ? 4 : 0;
  // The base ends at y = 62 and the raised face at 56, which leaves a 6 pixel edge showing below.
  if (!pressed) c.fill(rect(2, 8, 188, 54, 18), bottom);
  c.fill(rect(2, 2 + dy, 188, 54, 18), linear(0, 2 + dy, shade(top, pressed ? -0.15f : 0.15f), 0, 56 + dy, shade(top, pressed ? -0.3f : -0.1f)));
  c.fill(rect(14, 6 + dy, 164, 10, 5), hex(0xffffff), pressed ? 0.08f : 0.22f);
  c.fill(stroke(rect(3, 3 + dy, 186, 52, 17), 2), shade(top, -0.55f));
  return c;
}

// The flag changes colours only; both kinds of slot share one geometry and can use the same 12
// pixel slice border.
Canvas slot(bool equip) {
  Canvas c(80, 80);
  c.fill(rect(1, 1, 78, 78, 10), equip ? hex(0x5a4a2a) : hex(0x3a4656));
  c.fill(rect(5, 5, 70, 70, 7), linear(0, 5, hex(0x141a22), 0, 75, hex(0x26303c)));
  c.fill(stroke(rect(2, 2, 76, 76, 9), 2), equip ? hex(0xe8b84a) : hex(0x8aa0b4));
  return c;
}

Canvas stickBase() {
  Canvas c(160, 160);
  c.fill(circle(80, 80, 76), radial(80, 80, 76, hex(0x000000, 0.15f), hex(0x000000, 0.35f)));
  c.fill(stroke(circle(80, 80, 74), 4), hex(0xffffff, 0.55f));
  for (int k = 0; k < 4; ++k) {
    float a = k * kPi / 2;
    // The marks sit 60 pixels from the centre, one every quarter turn.
    float x = 80 + std::cos(a) * 60, y = 80 + std::sin(a) * 60;
    float ca = std::cos(a), sa = std::sin(a);
    // The first point lies 7 pixels outwards and the other two 7 pixels to either side. For k = 0
    // that is a tip at (147, 80) with a base from (140, 87) to (140, 73).
    c.fill(poly({{x + ca * 7, y + sa * 7}, {x - sa * 7, y + ca * 7}, {x + sa * 7, y - ca * 7}}), hex(0xffffff, 0.5f));
  }
  return c;
}

Canvas stickKnob() {
  Canvas c(80, 80);
  // A slightly larger dark disc, 2 pixels lower, acts as the shadow under the knob.
  c.fill(circle(40, 42, 36), hex(0x000000, 0.3f));
  c.fill(circle(40, 40, 35), radial(32, 30, 44, hex(0xf2f4f6, 0.9f), hex(0x8a96a4, 0.9f)));
  c.fill(stroke(circle(40, 40, 34), 2), hex(0x4a5664));
  c.fill(stroke(circle(40, 40, 20), 1.5f), hex(0x4a5664, 0.5f));
  return c;
}

// The colour is used only for the fill; with frame set it is ignored.
Canvas bar(Color col, bool frame) {
  Canvas c(128, 16);
  if (frame) {
    c.fill(rect(0, 0, 128, 16, 5), hex(0x101418, 0.85f));
    c.fill(stroke(rect(1, 1, 126, 14, 4), 1.5f), hex(0xd8dde2));
  } else {
    c.fill(rect(0, 0, 128, 16, 4), linear(0, 0, shade(col, 0.25f), 0, 16, shade(col, -0.2f)));
    c.fill(rect(3, 2, 122, 4, 2), hex(0xffffff), 0.25f);
  }
  return c;
}

Canvas reloadRing() {
  Canvas c(64, 64);
  c.fill(stroke(circle(32, 32, 26), 8), hex(0xffffff));
  return c;
}

// ---------------------------------------------------------------- stroke lettering

using Strokes = std::vector<std::vector<Vec2>>;

// Points are in units of the letter height, with y = 0 at the top and 1 at the baseline. Curves
// are cut corners, and a closed letter such as O repeats its first point at the end. A character
// with no case gives no strokes, so word() leaves a gap for it; new title text needs its letters
// added here.
Strokes letter(char ch) {
  switch (ch) {
    case 'R': return {{{0, 1}, {0, 0}, {0.5f, 0}, {0.66f, 0.12f}, {0.66f, 0.38f}, {0.5f, 0.5f}, {0, 0.5f}}, {{0.3f, 0.5f}, {0.68f, 1}}};
    case 'E': return {{{0.65f, 0}, {0, 0}, {0, 1}, {0.65f, 1}}, {{0, 0.5f}, {0.5f, 0.5f}}};
    case 'F': return {{{0.65f, 0}, {0, 0}, {0, 1}}, {{0, 0.5f}, {0.5f, 0.5f}}};
    case 'U': return {{{0, 0}, {0, 0.82f}, {0.16f, 1}, {0.5f, 1}, {0.66f, 0.82f}, {0.66f, 0}}};
    case 'G':
      return {{{0.66f, 0.16f}, {0.5f, 0}, {0.16f, 0}, {0, 0.16f}, {0, 0.84f}, {0.16f, 1}, {0.5f, 1}, {0.66f, 0.84f}, {0.66f, 0.55f}, {0.36f, 0.55f}}};
    case 'I': return {{{0.08f, 0}, {0.08f, 1}}};
    case 'O': return {{{0.16f, 0}, {0.5f, 0}, {0.66f, 0.16f}, {0.66f, 0.84f}, {0.5f, 1}, {0.16f, 1}, {0, 0.84f}, {0, 0.16f}, {0.16f, 0}}};
    default: return {};
  }
}

// Also in letter heights. Most glyphs are 0.66 wide, so 0.92 leaves a gap of about 0.26 after
// them.
float advance(char ch) { return ch == 'I' ? 0.4f : 0.92f; }

Shape word(const std::string& text, float x, float y, float h, float thick) {
  // An empty shape to start from: every point is far outside and the bounds have no area, so
  // joining the first segment to it yields just that segment.
  Shape s{[](float, float) { return 1e9f; }, x, y, x, y};
  float cx = x;
  for (char ch : text) {
    for (auto& st : letter(ch))
      for (size_t i = 1; i < st.size(); ++i)
        s = unite(s, line(cx + st[i - 1].x * h, y + st[i - 1].y * h, cx + st[i].x * h, y + st[i].y * h, thick));
    cx += advance(ch) * h;
  }
  return s;
}

Canvas title() {
  Canvas c(512, 160);
  const float h = 76, thick = 16;
  float width = 0;
  for (char ch : std::string("REFUGIO")) width += advance(ch) * h;
  // Adds back the gap after the last letter so the visible text is centred. The width is 5.92 * 76
  // = 449.92, which puts x at 40.92.
  float x = (512 - width + 0.26f * h) / 2;
  Shape w = word("REFUGIO", x, 34, h, thick);
  // Painted before the letters, which then cover the tops of the drips so they seem to run out
  // from underneath.
  for (int k = 0; k < 9; ++k) {  // drips
    float dx = x + 10 + k * 50 + hash2(k, 1, 7) * 16, len = 10 + hash2(k, 2, 7) * 24;
    c.fill(line(dx, 108, dx, 108 + len, 5), pal::blood);
    c.fill(circle(dx, 110 + len, 4), pal::blood);
  }
  // The gradient runs from 26 to 118, the full height of the strokes: 34 to 110 plus half the 16
  // pixel thickness at each end.
  c.fill(w, linear(0, 26, hex(0xe84a3a), 0, 118, hex(0x6a0a10)));
  // Clipped to the letters, this brightens only their upper part, down to y = 60.
  c.fill(intersect(w, rect(0, 26, 512, 34)), hex(0xffffff), 0.18f);
  c.outline(hex(0x14080a), 4);
  c.shadow(4, 6, 4, 0.6f);
  return c;
}

// ---------------------------------------------------------------- full-screen pictures

void sky(Canvas& c, Color top, Color bottom) {
  c.fill(rect(0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())), linear(0, 0, top, 0, static_cast<float>(c.height()), bottom));
}

void vignette(Canvas& c, float strength) {
  float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  c.fill(rect(0, 0, w, h), radial(w / 2, h / 2, w * 0.65f, hex(0x000000, 0), hex(0x000000, strength)));
}

void skyline(Canvas& c, float base, Color col, uint32_t seed, float minH, float maxH) {
  // Starts left of the canvas so the first building is cut by the edge instead of beginning
  // exactly on it.
  float x = -10;
  int k = 0;
  while (x < c.width()) {
    // The building index and a channel number pick each value, so a given seed repeats the same
    // city. Window values use channels from 10, 20 and 30 upwards to keep clear of 1 to 3.
    float w = 40 + hash2(k, 1, seed) * 70, h = minH + hash2(k, 2, seed) * (maxH - minH);
    // The walls run 400 pixels below the base line so that no sky shows under them; callers paint
    // the ground on top.
    c.fill(rect(x, base - h, w, h + 400), col);
    if (hash2(k, 3, seed) > 0.5f)
      for (int j = 0; j < 6; ++j) {
        // The margins keep the windows inside the walls: at least 8 pixels from the left edge and
        // 10 from the roof.
        float wx = x + 8 + hash2(k, j + 10, seed) * (w - 16), wy = base - h + 10 + hash2(k, j + 20, seed) * (h - 20);
        c.fill(rect(wx, wy, 5, 7), hex(0xf2c860), 0.5f * hash2(k, j + 30, seed));
      }
    x += w + 2;
    ++k;
  }
}

// The origin is between the feet and the body rises towards negative y, 102 units to the top of
// the head, so base is the ground line and the lean pivots on the feet. At scale 1.2 the figure
// stands about 122 pixels tall.
void zombieSilhouette(Canvas& c, float x, float base, float s, Color col, float lean) {
  c.push();
  c.translate(x, base);
  c.scale(s, s);
  c.rotate(lean);
  c.fill(line(-6, 0, -4, -40, 9), col);
  c.fill(line(6, 0, 3, -40, 9), col);
  c.fill(rect(-12, -82, 22, 46, 8), col);
  c.fill(circle(0, -92, 10), col);
  // Both arms reach towards +x, so every silhouette faces right whatever its place on the screen.
  c.fill(line(-8, -74, 26, -70, 7), col);
  c.fill(line(6, -76, 32, -78, 7), col);
  c.pop();
}

Canvas loadingScreen() {
  Canvas c(960, 540);
  sky(c, hex(0x0a1020), hex(0x2a3450));
  // The stars come before the moon, skyline and house so that those cover them.
  for (int k = 0; k < 120; ++k) c.fill(circle(hash2(k, 1, 3) * 960, hash2(k, 2, 3) * 320, 0.6f + hash2(k, 3, 3)), hex(0xffffff), 0.3f + 0.5f * hash2(k, 4, 3));
  c.fill(circle(760, 110, 46), radial(750, 100, 60, hex(0xfff8e0), hex(0xc8c0a0)));
  c.fill(circle(740, 96, 8), hex(0xb8b090), 0.5f);
  c.fill(circle(772, 124, 5), hex(0xb8b090), 0.5f);
  skyline(c, 400, hex(0x141a28), 11, 40, 140);
  // The refuge: a small house with a lit window.
  Color house = hex(0x0c0e16);
  // The house has the same near-black tone as its roof and chimney, which merge into one outline;
  // only the window and door stand out.
  c.fill(rect(360, 300, 240, 170), house);
  c.fill(poly({{340, 305}, {480, 210}, {620, 305}}), house);
  c.fill(rect(540, 220, 22, 50), house);
  c.fill(rect(410, 350, 44, 40, 2), hex(0xf2b848));
  c.fill(rect(410, 350, 44, 40, 2), radial(432, 370, 80, hex(0xf2b848, 0.35f), hex(0xf2b848, 0)));
  c.fill(rect(430, 350, 3, 40), house);
  c.fill(rect(410, 368, 44, 3), house);
  c.fill(rect(500, 380, 40, 90), hex(0x1a1410));
  // The ground starts at y = 460 and hides the foot of the house, which reaches 470, and the lower
  // part of the skyline.
  c.fill(rect(0, 460, 960, 80), hex(0x06070c));
  // Sixty posts 16 pixels apart span the full 960 pixels, and their lower ends run into the
  // ground.
  for (int k = 0; k < 60; ++k) c.fill(rect(k * 16.0f, 440, 4, 30), hex(0x06070c));  // fence
  c.fill(rect(0, 448, 960, 4), hex(0x06070c));
  zombieSilhouette(c, 120, 470, 1.0f, hex(0x05060a), 5);
  zombieSilhouette(c, 820, 470, 1.2f, hex(0x05060a), -4);
  zombieSilhouette(c, 900, 470, 0.9f, hex(0x05060a), 6);
  c.each([](int x, int y, Color& p) {  // ground fog
    // No fog above row 330, then a steady increase towards the bottom: the factor is 0.5 at row
    // 435. The noise breaks the band into drifts.
    float f = fbm(static_cast<float>(x), static_cast<float>(y), 90, 5, 4) * std::max(0.0f, (y - 330) / 210.0f);
    p = mix(p, hex(0x8a96b0), f * 0.55f);
    // Keeps the picture opaque whatever alpha the mixing produced.
    p.a = 1;
  });
  // Comes last so that the fog is darkened towards the edges too.
  vignette(c, 0.6f);
  return c;
}

Canvas menuBackground() {
  Canvas c(960, 540);
  sky(c, hex(0x2a0a14), hex(0xd8602a));
  // The glow fades to zero alpha at its rim, so the sun melts into the sky without a hard edge.
  c.fill(circle(480, 380, 150), radial(480, 380, 150, hex(0xffd080, 0.9f), hex(0xf08a3a, 0.0f)));
  // The far row is lighter and taller, the near one darker and lower, which gives depth. Different
  // seeds keep their outlines from matching.
  skyline(c, 420, hex(0x4a1a1e), 21, 80, 220);
  skyline(c, 450, hex(0x200a0e), 22, 40, 140);
  c.fill(rect(0, 440, 960, 100), hex(0x120608));
  zombieSilhouette(c, 150, 470, 1.3f, hex(0x080203), 6);
  zombieSilhouette(c, 260, 480, 1.0f, hex(0x080203), -3);
  zombieSilhouette(c, 700, 480, 1.1f, hex(0x080203), 4);
  zombieSilhouette(c, 820, 490, 1.5f, hex(0x080203), -6);
  vignette(c, 0.7f);
  return c;
}

Canvas deathBackground() {
  Canvas c(960, 540);
  sky(c, hex(0x1a0204), hex(0x3a060a));
  // The index drives both the position and the splat's own seed, so the nine stains differ in
  // place and shape but come out the same on each run.
  for (int k = 0; k < 9; ++k)
    splat(c, hash2(k, 1, 13) * 960, hash2(k, 2, 13) * 540, 30 + hash2(k, 3, 13) * 50, k + 40, 0.8f);
  c.fill(rect(0, 0, 960, 540), radial(480, 270, 420, hex(0x000000, 0.1f), hex(0x000000, 0.85f)));
  return c;
}

Canvas painFlash() {
  Canvas c(256, 256);
  // The centre is the same red at zero alpha, so only the opacity changes. The radius of 180
  // nearly reaches the corners, 181 pixels away, where the tint is strongest.
  c.fill(rect(0, 0, 256, 256), radial(128, 128, 180, hex(0xd01010, 0), hex(0xd01010, 0.85f)));
  return c;
}

Canvas walkie() {
  Canvas c(96, 96);
  // Drawn first so that the body covers its lower end.
  c.fill(rect(56, 4, 7, 30, 3), hex(0x1a1b1e));  // antenna
  c.fill(rect(26, 24, 44, 68, 8), linear(26, 0, hex(0x3a3e46), 70, 0, hex(0x1e2026)));
  c.fill(rect(32, 32, 32, 18, 3), linear(0, 32, hex(0x9ad88a), 0, 50, hex(0x4a8a3a)));
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 5; ++i) c.fill(circle(36 + i * 6.0f, 60 + j * 6.0f, 1.6f), hex(0x111214));
  c.fill(rect(36, 80, 24, 6, 2), hex(0xe0902a));
  c.fill(rect(20, 36, 6, 20, 2), hex(0x2a2c30));
  c.outline(fade(pal::ink, 0.9f), 1.5f);
  return c;
}

// Both portraits share one set of features. The flag changes the colours, adds long hair behind
// the head and leaves out the stubble.
Canvas face(bool woman) {
  Canvas c(96, 96);
  c.fill(circle(48, 48, 46), linear(0, 0, hex(0x4a6a8a), 0, 96, hex(0x2a3a4e)));
  Color skinC = woman ? hex(0xe8b894) : pal::skin;
  Color hairC = woman ? hex(0x8a3a1e) : pal::hair;
  // Must come before the shoulders, neck and face, or it would cover them.
  if (woman) c.fill(rect(22, 30, 52, 56, 20), hairC);  // long hair behind
  c.fill(rect(28, 76, 40, 30, 10), woman ? hex(0x6a3a6a) : pal::jacket);  // shoulders
  c.fill(rect(40, 62, 16, 16, 4), shade(skinC, -0.1f));  // neck
  c.fill(ellipse(48, 46, 20, 24), radial(44, 40, 28, shade(skinC, 0.1f), shade(skinC, -0.15f)));
  c.fill(circle(40, 46, 2.5f), hex(0x1a1a1e));
  c.fill(circle(56, 46, 2.5f), hex(0x1a1a1e));
  c.fill(line(37, 40, 43, 39, 1.6f), shade(hairC, -0.2f));
  c.fill(line(53, 39, 59, 40, 1.6f), shade(hairC, -0.2f));
  c.fill(line(48, 48, 46, 55, 1.4f), shade(skinC, -0.3f));
  c.fill(line(42, 60, 54, 60, 1.8f), woman ? hex(0xb84a4a) : shade(skinC, -0.4f));
  // Only the part of the ellipse above y = 38 is kept, so the hairline stops just over the
  // eyebrows.
  Shape top = intersect(ellipse(48, 36, 22, 18), rect(0, 0, 96, 38));
  c.fill(top, hairC);
  if (!woman) c.fill(rect(34, 54, 28, 14, 7), shade(hairC, 0.1f), 0.35f);  // stubble
  c.fill(stroke(circle(48, 48, 45), 3), hex(0xd8dde2));
  return c;
}

Canvas worldMap() {
  Canvas c(512, 384);
  // Overwrites every pixel with paper colour, so it has to run before anything else is drawn.
  c.each([](int x, int y, Color& p) {
    float n = fbm(static_cast<float>(x), static_cast<float>(y), 60, 17, 4);
    p = mix(hex(0xe8d8b0), hex(0xc8b088), n);
  });
  c.fill(rect(300, 0, 212, 120), hex(0x7aa0b8), 0.5f);  // lake
  for (int k = 0; k < 14; ++k) c.fill(circle(40 + hash2(k, 1, 4) * 200, 250 + hash2(k, 2, 4) * 110, 14), hex(0x6a8a4a), 0.45f);
  // The order is the route of the road, and index 0 is the house, drawn in green. The loops below
  // use a fixed count of 6, which must follow any change here.
  const Vec2 places[] = {{90, 300}, {160, 190}, {270, 240}, {350, 170}, {430, 260}, {380, 330}};
  // All the wide segments go down before any pale centre line; in a single pass, each new segment
  // would cover the end of the previous line at the joint.
  for (int i = 1; i < 6; ++i) c.fill(line(places[i - 1].x, places[i - 1].y, places[i].x, places[i].y, 8), hex(0x8a7a5a));
  for (int i = 1; i < 6; ++i) c.fill(line(places[i - 1].x, places[i - 1].y, places[i].x, places[i].y, 2), hex(0xf2ead0));
  for (int i = 0; i < 6; ++i) {
    float x = places[i].x, y = places[i].y;
    // Painted over the road so that it seems to end at the buildings.
    c.fill(rect(x - 16, y - 12, 32, 24, 3), i == 0 ? hex(0x5aa060) : hex(0x8a6a4a));
    c.fill(poly({{x - 19, y - 10}, {x, y - 24}, {x + 19, y - 10}}), i == 0 ? hex(0x3a7a40) : hex(0x5a4028));
  }
  c.fill(stroke(rect(4, 4, 504, 376, 6), 4), hex(0x6a5030));
  return c;
}

Canvas fog() {
  Canvas c(128, 128);
  c.each([](int x, int y, Color& p) {
    float dx = (x - 64) / 64.0f, dy = (y - 64) / 64.0f;
    // Falls from 1 at the centre to 0 at 64 pixels; the clamp keeps the corners, which lie further
    // out, from going negative.
    float edge = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
    float n = fbm(static_cast<float>(x), static_cast<float>(y), 32, 23, 4);
    // The colour is constant and only alpha varies. Multiplying by 2.2 and capping at 1 keeps the
    // middle dense out to about 35 pixels, then fades it to nothing, so the square edge never
    // shows.
    p = {0.75f, 0.75f, 0.78f, std::min(1.0f, edge * 2.2f) * (0.6f + 0.4f * n)};
  });
  return c;
}

Canvas checkMark() {
  Canvas c(64, 64);
  c.fill(circle(32, 32, 28), radial(26, 24, 36, hex(0x7ad87a), hex(0x2a8a3a)));
  // The two strokes share the point (28, 43), so the tick turns there without a gap.
  c.fill(unite(line(18, 33, 28, 43, 7), line(28, 43, 47, 21, 7)), hex(0xffffff));
  c.outline(fade(pal::ink, 0.9f), 1.5f);
  return c;
}

Canvas closeButton() {
  Canvas c(48, 48);
  c.fill(circle(24, 24, 21), radial(20, 18, 26, hex(0xf06060), hex(0xa01c22)));
  c.fill(unite(line(15, 15, 33, 33, 6), line(33, 15, 15, 33, 6)), hex(0xffffff));
  c.outline(fade(pal::ink, 0.9f), 1.2f);
  return c;
}

Canvas backpack() {
  Canvas c(64, 64);
  // The handle goes first so that the body hides its lower half.
  c.fill(stroke(rect(22, 4, 20, 16, 6), 4), shade(pal::pack, -0.35f));
  c.fill(rect(10, 14, 44, 46, 10), linear(10, 0, shade(pal::pack, 0.2f), 54, 0, shade(pal::pack, -0.2f)));
  c.fill(rect(16, 36, 32, 18, 5), shade(pal::pack, -0.15f));
  c.fill(rect(16, 36, 32, 5, 2), shade(pal::pack, -0.35f));
  c.fill(rect(29, 38, 6, 6, 1), hex(0xd8b030));
  c.outline(fade(pal::ink, 0.9f), 1.5f);
  return c;
}

Canvas handIcon() {
  Canvas c(64, 64);
  Color s = pal::skin;
  // The outer two fingers start 6 pixels lower. Each is 7 wide at a spacing of 8, and the palm
  // drawn next covers their lower ends.
  for (int f = 0; f < 4; ++f) c.fill(rect(17 + f * 8.0f, 10 + (f == 0 || f == 3 ? 6 : 0), 7, 30, 3.5f), linear(0, 10, shade(s, 0.15f), 0, 40, s));
  c.fill(rect(16, 30, 32, 26, 10), linear(16, 0, shade(s, 0.1f), 48, 0, shade(s, -0.15f)));
  c.fill(line(16, 42, 6, 30, 8), s);
  c.outline(fade(pal::ink, 0.9f), 1.5f);
  return c;
}

Canvas videoIcon() {
  Canvas c(64, 64);
  c.fill(rect(4, 12, 56, 40, 8), linear(0, 12, hex(0x5a6a8a), 0, 52, hex(0x2a3448)));
  c.fill(poly({{26, 22}, {44, 32}, {26, 42}}), hex(0xffffff));
  c.outline(fade(pal::ink, 0.9f), 1.5f);
  return c;
}

Canvas mannequin() {
  Canvas c(128, 192);
  // White at low opacity and with no outline, so it stays behind the slots as a hint.
  Color m = hex(0xffffff, 0.16f);
  c.fill(circle(64, 28, 20), m);
  c.fill(rect(40, 52, 48, 64, 14), m);
  c.fill(line(36, 62, 20, 118, 14), m);
  c.fill(line(92, 62, 108, 118, 14), m);
  c.fill(line(52, 112, 48, 180, 16), m);
  c.fill(line(76, 112, 80, 180, 16), m);
  return c;
}

Canvas arrow() {
  Canvas c(48, 48);
  // Mirrored about x = 24 with the tip at y = 44.
  c.fill(poly({{24, 44}, {6, 22}, {16, 22}, {16, 4}, {32, 4}, {32, 22}, {42, 22}}), linear(0, 4, hex(0xffe070), 0, 44, hex(0xe0902a)));
  c.outline(fade(pal::ink, 0.9f), 1.5f);
  return c;
}

}  // namespace

// Pictures without settings are registered by function name, the others through a small lambda
// that fixes their arguments. The optional last number is the 9-slice border and has to be larger
// than the corner radius drawn by the picture.
void addInterface(Registry& r) {
  r.push_back({"UI/Corazon", "health heart icon (48x48)", heart});
  r.push_back({"UI/Dinero", "money coin icon (48x48)", money});
  r.push_back({"UI/Panel", "dark rounded opaque panel, 9-slice 24 px borders (96x96): nothing under it reads through", [] { return panel(pal::uiMid, pal::uiEdge, 1.0f); }, 24});
  r.push_back({"UI/PanelOscuro", "translucent black panel for overlays, 9-slice 24 px", [] { return panel(hex(0x000000), hex(0x5a6470), 0.7f); }, 24});
  r.push_back({"UI/Boton", "orange button, 9-slice 20 px borders (192x64)", [] { return button(false); }, 20});
  r.push_back({"UI/BotonPulsado", "the same button pressed", [] { return button(true); }, 20});
  r.push_back({"UI/Ranura", "inventory slot frame, 9-slice 12 px (80x80)", [] { return slot(false); }, 12});
  r.push_back({"UI/RanuraEquipo", "equipment slot frame with a gold edge (80x80)", [] { return slot(true); }, 12});
  r.push_back({"UI/JoystickBase", "on-screen stick base with direction marks (160x160)", stickBase});
  r.push_back({"UI/JoystickPomo", "on-screen stick knob (80x80)", stickKnob});
  r.push_back({"UI/BarraFondo", "bar frame for health and zombie bars (128x16)", [] { return bar(pal::white, true); }});
  // Kept close to white so that a tint shows nearly its true colour while the shading and gloss
  // remain visible.
  r.push_back({"UI/BarraRelleno", "white bar fill, tinted by the image colour (128x16)", [] { return bar(hex(0xe8e8e8), false); }});
  r.push_back({"UI/BarraVida", "red health bar fill (128x16)", [] { return bar(pal::healthRed, false); }});
  r.push_back({"UI/BarraZombies", "green zombie-counter bar fill (128x16)", [] { return bar(hex(0x6ab04a), false); }});
  r.push_back({"UI/Recarga", "white ring for the radial reload indicator (64x64)", reloadRing});
  r.push_back({"UI/Titulo", "game title lettering with blood drips (512x160)", title});
  r.push_back({"UI/FondoMenu", "start menu background: city at dusk with zombie silhouettes (960x540)", menuBackground});
  r.push_back({"UI/PantallaCarga", "loading screen: the refuge at night, no text (960x540)", loadingScreen});
  r.push_back({"UI/FondoMuerte", "death screen background: dark red with blood (960x540)", deathBackground});
  r.push_back({"UI/DolorRojo", "red pain vignette, transparent centre (256x256, stretch to the screen)", painFlash});
  r.push_back({"UI/Walkie", "portable radio (96x96)", walkie});
  r.push_back({"UI/CaraPersonaje", "portrait of the survivor (96x96)", [] { return face(false); }});
  r.push_back({"UI/CaraCris", "portrait of the radio contact, a red-haired woman (96x96)", [] { return face(true); }});
  r.push_back({"UI/Mapa", "world map with the house (green) and five level sites joined by a road (512x384)", worldMap});
  r.push_back({"UI/Niebla", "soft fog patch that hides an unreached place on the map (128x128)", fog});
  r.push_back({"UI/MarcaFin", "green tick marking a finished level on the map (64x64)", checkMark});
  r.push_back({"UI/Cerrar", "red close button with a cross (48x48)", closeButton});
  r.push_back({"UI/Mochila", "backpack button (64x64)", backpack});
  r.push_back({"UI/Usar", "use / take hand button (64x64)", handIcon});
  r.push_back({"UI/Video", "watch-a-video button (64x64)", videoIcon});
  r.push_back({"UI/Maniqui", "faint body outline behind the equipment slots (128x192)", mannequin});
  r.push_back({"UI/Flecha", "pointing arrow for tutorial hints, points down (48x48)", arrow});
}

}  // namespace rf::art
