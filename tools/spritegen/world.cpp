// Level pieces seen from above: tiling floors, walls and roofs, doors, stairs and furniture.
#include <cmath>
#include <string>
#include <utility>

#include "sprites.h"

namespace rf::art {

namespace {

// Makes each picture in code and registers it under a path, to be drawn when its stored function
// is called. Floors, walls and roofs come from texture, which asks a function for the colour of
// each pixel of a 64 by 64 tile. Furniture, vehicles and signs paint layered shapes, later ones
// over earlier ones, on a canvas that prop creates and then finishes with an outline and a shadow.
// Variation comes from hash2 and tn with fixed seeds, not from stored state. addWorld lists the
// pieces, then derives larger blocks and worn looks from the plain floors through repeated and
// drawWear.
Canvas texture(int w, int h, const std::function<Color(int, int)>& f) {
  Canvas c(w, h);
  c.each([&](int x, int y, Color& p) { p = f(x, y); });
  return c;
}

// Tiling value noise over a 64-pixel tile: `cell` must divide 64.
float tn(int x, int y, int cell, uint32_t seed, int oct = 3) {
  // 64 / cell is the number of noise cells across the tile, such as 4 for a cell of 16. It is an
  // integer division, so a cell that does not divide 64 would lose its remainder and the noise
  // would no longer meet itself at the tile's edge.
  return fbm(static_cast<float>(x), static_cast<float>(y), static_cast<float>(cell), seed, oct, 64 / cell);
}

Canvas asphalt(bool lineMark) {
  Canvas c = texture(64, 64, [](int x, int y) {
    float n = tn(x, y, 16, 3);
    // Two hashes with different seeds pick the light and the dark specks. The dark one is tested
    // only where the first found no light speck, so a pixel never gets both.
    float speck = hash2(x, y, 9) > 0.93f ? 0.08f : (hash2(x, y, 10) > 0.95f ? -0.06f : 0);
    return shade(hex(0x3c3e42), (n - 0.5f) * 0.25f + speck);
  });
  if (lineMark) {
    // The two dashes repeat every 32 pixels, across the tile's edge too. The gap from 28 to 36 is
    // 8 pixels, and so is the one from 60 over the edge to 4 in the next tile. Moving or
    // lengthening one dash alone makes the line uneven once tiled.
    c.fill(rect(29, 4, 6, 24, 1), hex(0xe8d24a), 0.9f);
    c.fill(rect(29, 36, 6, 24, 1), hex(0xe8d24a), 0.9f);
  }
  return c;
}

Canvas tiles() {
  return texture(64, 64, [](int x, int y) {
    int gx = x % 32, gy = y % 32;
    // The joint is two pixels wide, made of the last pixel of one square and the first of the
    // next. Pixels 63 and 0 form the same joint between two neighbouring pictures.
    bool grout = gx < 1 || gy < 1 || gx == 31 || gy == 31;
    int tx = x / 32, ty = y / 32;
    // Two squares fit across and two down, so the checker pattern carries on over the picture's
    // edges. An odd number would put equal colours side by side there.
    Color base = ((tx + ty) % 2) ? hex(0xd8d2c4) : hex(0xc8c0b0);
    float n = tn(x, y, 8, 21, 2);
    // Pixels 28 to 30 of a square, along its right and lower sides, are a little darker, which
    // gives the square a slight raised edge.
    return grout ? hex(0x8a8478) : shade(base, (n - 0.5f) * 0.12f - (gx > 27 || gy > 27 ? 0.04f : 0));
  });
}

Canvas woodFloor() {
  return texture(64, 64, [](int x, int y) {
    int plank = y / 16, py = y % 16;
    // Shifts each plank's end joint so that the joints do not line up. The four offsets are 0, 23,
    // 46 and 5 (69 % 64), which puts the joints at x = 0, 41, 18 and 59.
    int offset = (plank * 23) % 64;
    int px = (x + offset) % 64;
    bool seam = py == 0 || px == 0;
    // 0.19635 is about 2 * pi / 32, so the wave runs exactly twice over 64 pixels and meets itself
    // at the left and right edges. Another factor must also give whole waves per tile. The seed 31
    // + plank gives each board its own grain.
    float grain = std::sin((x + offset) * 0.19635f + tn(x, y, 8, 31 + plank, 2) * 6 + py * 0.2f) * 0.5f + 0.5f;
    // px stays below 64, so px / 64 is 0 and the hash gives one tint for the whole plank. The
    // mixing weight stays at or below 0.8 as long as the hash is at most 1.
    Color base = mix(hex(0x9a6a3a), hex(0x7a4e28), grain * 0.6f + hash2(plank, px / 64, 2) * 0.2f);
    return seam ? hex(0x4a2e16) : base;
  });
}

Canvas grass() {
  return texture(64, 64, [](int x, int y) {
    float n = tn(x, y, 16, 41);
    float blade = hash2(x, y, 43);
    Color c = mix(hex(0x3e6a2a), hex(0x6a9a3a), n);
    // The two tests cannot both hold, as one needs a value above 0.9 and the other one below 0.06.
    // The remaining pixels keep the plain noise colour.
    if (blade > 0.9f) c = shade(c, 0.18f);
    if (blade < 0.06f) c = shade(c, -0.2f);
    return c;
  });
}

Canvas concreteWall() {
  Canvas c = texture(64, 64, [](int x, int y) {
    float n = tn(x, y, 8, 51, 3);
    return shade(hex(0x8a8c90), (n - 0.5f) * 0.2f);
  });
  c.fill(rect(0, 0, 64, 64), linear(0, 0, hex(0xffffff, 0.12f), 64, 64, hex(0x000000, 0.15f)));
  return c;
}

Canvas brickWall() {
  return texture(64, 64, [](int x, int y) {
    // Odd rows move by half a brick. In row 0 the upright joints are at x = 0, 16, 32 and 48, in
    // row 1 at 8, 24, 40 and 56. The tile holds eight rows, an even number, so the pattern also
    // continues from the bottom edge to the next tile's top.
    int row = y / 8, off = (row % 2) * 8;
    int bx = (x + off) % 16, by = y % 8;
    bool mortar = bx == 0 || by == 0;
    float n = hash2((x + off) / 16, row, 61);
    Color base = mix(hex(0x9a4a34), hex(0x7a3424), n);
    return mortar ? hex(0xb8ae9e) : shade(base, (tn(x, y, 4, 63, 2) - 0.5f) * 0.15f);
  });
}

Canvas roofTiles() {
  return texture(64, 64, [](int x, int y) {
    int row = y / 8, off = (row % 2) * 4;
    float u = ((x + off) % 8) / 8.0f, v = (y % 8) / 8.0f;
    // Runs from 0 at the side of a roof tile to 1 at its middle (u = 0.5), so the middle gets the
    // lighter colour and the tile looks rounded.
    float bump = std::sin(u * 3.14159f);
    Color base = mix(hex(0x8a3a22), hex(0xb85a32), bump * 0.8f + hash2((x + off) / 8, row, 71) * 0.2f);
    // Each row darkens downwards, from no change at its first pixel line to about -0.22 at its
    // last (v = 7 / 8). The jump back to light at the next row reads as an overlap.
    return shade(base, -v * 0.25f);
  });
}

Canvas flatRoof() {
  return texture(64, 64, [](int x, int y) {
    float n = tn(x, y, 16, 81);
    float g = hash2(x, y, 83);
    return shade(hex(0x6a6c70), (n - 0.5f) * 0.2f + (g > 0.85f ? 0.1f : 0) - (g < 0.1f ? 0.1f : 0));
  });
}

Canvas door(bool open) {
  Canvas c(64, 64);
  Color frame = hex(0x5a5c60), woodC = hex(0x8a5a2e);
  // The two posts leave a gap from x = 6 to 58, which the closed leaf of width 52 fills exactly.
  // Change the posts and the leaf together.
  c.fill(rect(0, 27, 6, 10, 1), frame);
  c.fill(rect(58, 27, 6, 10, 1), frame);
  if (!open) {
    c.fill(rect(6, 29, 52, 6, 1), linear(0, 29, shade(woodC, 0.2f), 0, 35, shade(woodC, -0.2f)));
    c.fill(rect(48, 26, 3, 12, 1), hex(0xd8c048));
  } else {
    // Marks the door's swing. The function is the distance to a circle of radius 50 around the
    // hinge at (6, 32), negative inside. The four numbers must enclose that circle, which reaches
    // from -44 to 56 across and from -18 to 82 down. Only the part inside the canvas is seen.
    c.fill(stroke(Shape{[](float x, float y) { return std::sqrt((x - 6) * (x - 6) + (y - 32) * (y - 32)) - 50; }, -50, -20, 60, 84},
                  1.0f),
           hex(0xffffff, 0.25f));
    c.fill(rect(6, 32, 6, 32, 1), linear(6, 0, shade(woodC, 0.2f), 12, 0, shade(woodC, -0.2f)));
    c.fill(rect(3, 56, 12, 3, 1), hex(0xd8c048));
  }
  c.outline(fade(pal::ink, 0.8f), 1);
  return c;
}

Canvas stairs() {
  Canvas c(64, 64);
  for (int k = 0; k < 8; ++k) {
    float y = k * 8.0f;
    // Each step is shaded from light to dark, and both ends get 0.05 darker per step downwards.
    // The top step runs from 0.25 to -0.1, the bottom one (k = 7) from -0.1 to -0.45, so the
    // stairs seem to rise towards the light at the top.
    c.fill(rect(4, y, 56, 8), linear(0, y, shade(hex(0x9a8a74), 0.25f - k * 0.05f), 0, y + 8, shade(hex(0x9a8a74), -0.1f - k * 0.05f)));
    // Covers the last 1.5 pixels of the step, from y + 6.5 to y + 8, as the dark edge before the
    // next one. The next step starts at y + 8 and so does not paint over it.
    c.fill(rect(4, y + 6.5f, 56, 1.5f), hex(0x3a342c), 0.6f);
  }
  c.fill(rect(0, 0, 4, 64), hex(0x5a5048));
  c.fill(rect(60, 0, 4, 64), hex(0x5a5048));
  return c;
}

Canvas trap() {
  Canvas c(48, 48);
  c.fill(stroke(circle(24, 24, 18), 3), hex(0x6a6e76));
  for (int k = 0; k < 16; ++k) {
    // Sixteen teeth, pi / 8 or 22.5 degrees apart, make one full turn.
    float a = k * 3.14159f / 8, ca = std::cos(a), sa = std::sin(a);
    // A tooth is a triangle pointing inwards. Its base lies at radius 16.5, the ring's 18 less
    // half its width of 3, and spreads 2 pixels to each side along the tangent (-sa, ca). Its tip
    // at radius 10 stays clear of the plate of radius 6.
    c.fill(poly({{24 + ca * 16.5f - sa * 2, 24 + sa * 16.5f + ca * 2}, {24 + ca * 10, 24 + sa * 10},
                 {24 + ca * 16.5f + sa * 2, 24 + sa * 16.5f - ca * 2}}),
           hex(0xb8bcc4));
  }
  c.fill(circle(24, 24, 6), radial(22, 22, 7, hex(0xa8acb4), hex(0x4a4e56)));
  c.fill(line(24, 24, 46, 40, 1.5f), hex(0x7a7e86));  // chain
  c.outline(fade(pal::ink, 0.9f), 1);
  c.shadow(1.5f, 2, 1, 0.35f);
  return c;
}

// The painters use fixed coordinates, so w and h must be the size that f was written for; a
// smaller canvas would cut the piece off. The outline is applied before the shadow, so that it
// follows the painted shape and not the shadow around it.
Canvas prop(int w, int h, const std::function<void(Canvas&)>& f) {
  Canvas c(w, h);
  f(c);
  c.outline(fade(pal::ink, 0.9f), 1);
  c.shadow(2, 3, 2, 0.35f);
  return c;
}

void crate(Canvas& c) {
  Color wd = hex(0xa8783e);
  c.fill(rect(3, 3, 42, 42, 2), linear(0, 0, shade(wd, 0.15f), 48, 48, shade(wd, -0.15f)));
  // Splits the 42-pixel side into four boards of 10.5, with gaps at y = 13.5, 24 and 34.5. The
  // frame and the crossed braces come later and so lie over the gaps.
  for (int k = 1; k < 4; ++k) c.fill(rect(3, 3 + k * 10.5f, 42, 1), shade(wd, -0.35f));
  c.fill(stroke(rect(5, 5, 38, 38, 1), 3), shade(wd, -0.25f));
  c.fill(line(7, 7, 41, 41, 4), shade(wd, -0.12f));
  c.fill(line(41, 7, 7, 41, 4), shade(wd, -0.12f));
}

void cardboard(Canvas& c) {
  Color b = hex(0xc89a5a);
  c.fill(rect(4, 4, 40, 40, 1), linear(0, 0, shade(b, 0.12f), 48, 48, shade(b, -0.12f)));
  c.fill(rect(4, 23, 40, 2), shade(b, -0.3f));
  // The tape is centred on x = 24, the middle of the box, and lets a little of the seam below show
  // through at 0.8 opacity. It has to be drawn after the seam.
  c.fill(rect(20, 4, 8, 40), hex(0xd8c8a0), 0.8f);
  c.fill(line(8, 10, 14, 10, 1), shade(b, -0.4f));
}

void fridge(Canvas& c) {
  c.fill(rect(2, 2, 44, 52, 4), linear(0, 0, hex(0xf2f4f6), 48, 0, hex(0xc0c6cc)));
  // This strip covers the last 6 pixels of the body, which ends at y = 54, and the handle goes on
  // top of it.
  c.fill(rect(2, 48, 44, 6, 2), hex(0x9aa0a8));  // door edge (front is +y)
  c.fill(rect(36, 49, 6, 3, 1), hex(0x5a6068));
  c.fill(rect(8, 8, 20, 4, 2), hex(0xd8dde2));
}

void locker(Canvas& c) {
  c.fill(rect(2, 2, 36, 52, 2), linear(0, 0, hex(0x6a8aa8), 40, 0, hex(0x3e5a74)));
  c.fill(rect(2, 48, 36, 6, 1), hex(0x2e4458));
  for (int k = 0; k < 4; ++k) c.fill(rect(8, 10 + k * 6.0f, 24, 2, 1), hex(0x2e4458));
  c.fill(rect(16, 49, 8, 3, 1), hex(0xc8ccd4));
}

void chest(Canvas& c) {
  Color wd = hex(0x8a5a2e);
  c.fill(rect(3, 6, 58, 38, 5), linear(0, 6, shade(wd, 0.2f), 0, 44, shade(wd, -0.2f)));
  // The lines divide the 38-pixel lid into four boards of 9.5. They must come before the metal
  // bands, which would otherwise be crossed by them.
  for (int k = 1; k < 4; ++k) c.fill(rect(3, 6 + k * 9.5f, 58, 1), shade(wd, -0.35f));
  c.fill(rect(10, 6, 5, 38, 1), hex(0x5a5c60));
  c.fill(rect(49, 6, 5, 38, 1), hex(0x5a5c60));
  // The lock plate ends at y = 46, two pixels below the chest's edge at 44, so it hangs over the
  // front.
  c.fill(rect(27, 36, 10, 10, 2), hex(0xd8b030));
  c.fill(circle(32, 40, 1.8f), hex(0x3a2a10));
}

void counter(Canvas& c) {
  c.fill(rect(2, 8, 124, 36, 3), linear(0, 8, hex(0x8a6a4a), 0, 44, hex(0x5a4028)));
  c.fill(rect(2, 8, 124, 8, 3), hex(0xc8b89a));  // top edge
  c.fill(rect(86, 14, 26, 20, 3), linear(0, 14, hex(0x4a4c52), 0, 34, hex(0x2a2c30)));  // cash register
  c.fill(rect(90, 17, 18, 7, 1), hex(0x6ad88a));
  for (int k = 0; k < 3; ++k) c.fill(rect(90 + k * 6, 27, 4, 4, 1), hex(0x8a8e96));
  c.fill(rect(14, 20, 20, 14, 2), hex(0xe8e4da));  // goods on display
  c.fill(rect(40, 22, 14, 10, 2), hex(0xd85a3a));
}

void table(Canvas& c) {
  Color wd = hex(0xa06a3a);
  for (float x : {10.0f, 82.0f})
    for (float y : {8.0f, 52.0f}) c.fill(rect(x, y, 5, 5, 1), shade(wd, -0.4f));
  c.fill(rect(4, 6, 88, 52, 4), linear(0, 0, shade(wd, 0.18f), 96, 64, shade(wd, -0.15f)));
  // Three lines, at y = 19, 32 and 45, cut the 52-pixel top into four equal boards.
  for (int k = 1; k < 4; ++k) c.fill(rect(4, 6 + k * 13.0f, 88, 1), shade(wd, -0.25f));
}

void television(Canvas& c) {
  c.fill(rect(18, 34, 28, 8, 2), hex(0x2a2c30));  // stand
  // The case ends at y = 38 and covers the first 4 pixels of the stand, so only the strip from 38
  // to 42 shows. The screen ends at 35, which leaves a 3-pixel rim for the red light.
  c.fill(rect(2, 4, 60, 34, 3), hex(0x1a1b1e));
  c.fill(rect(5, 7, 54, 28, 2), linear(0, 7, hex(0x6ab0e8), 0, 35, hex(0x1a3a6a)));
  c.fill(poly({{5, 7}, {30, 7}, {5, 26}}), hex(0xffffff), 0.15f);
  c.fill(circle(57, 36.5f, 1), hex(0xe84a3a));
}

void bed(Canvas& c) {
  c.fill(rect(2, 2, 60, 92, 4), hex(0x6a4a2e));  // frame
  c.fill(rect(6, 6, 52, 84, 4), hex(0xf2eee6));  // sheet
  c.fill(rect(10, 10, 44, 16, 6), linear(0, 10, hex(0xffffff), 0, 26, hex(0xd8d4cc)));  // pillow
  c.fill(rect(6, 34, 52, 56, 4), linear(6, 0, hex(0x4a6aa8), 58, 0, hex(0x2e4a80)));  // blanket
  // The turned-down edge starts at the blanket's own top, y = 34, and lies over it. The pillow
  // ends at 26, so 8 pixels of sheet stay visible between them.
  c.fill(rect(6, 34, 52, 7, 3), hex(0x6a8ac8));
}

void mapSign(Canvas& c) {
  c.fill(rect(29, 30, 6, 32, 1), hex(0x6a4a2e));
  // The board reaches down to y = 32 and the post starts at 30, so the board must be drawn second
  // to hide the post's top.
  c.fill(poly({{4, 8}, {50, 8}, {60, 20}, {50, 32}, {4, 32}}), linear(0, 8, hex(0xe8c848), 0, 32, hex(0xb8941e)));
  c.fill(stroke(poly({{7, 11}, {49, 11}, {56, 20}, {49, 29}, {7, 29}}), 1.2f), hex(0x5a4410));
  // folded map symbol
  c.fill(poly({{12, 14}, {20, 12}, {28, 14}, {36, 12}, {36, 26}, {28, 28}, {20, 26}, {12, 28}}), hex(0xf2ead0));
  // The creases join the map's corners at x = 20 and x = 28, where its upper and lower edges bend.
  // If the outline's points move, these lines must move with them.
  c.fill(line(20, 12, 20, 26, 1), hex(0x9a8a60));
  c.fill(line(28, 14, 28, 28, 1), hex(0x9a8a60));
  c.fill(circle(24, 19, 2.2f), hex(0xd8343a));
  c.fill(line(40, 20, 50, 20, 2.5f), hex(0x5a4410));
  c.fill(poly({{48, 15}, {54, 20}, {48, 25}}), hex(0x5a4410));
}

void tree(Canvas& c) {
  for (int k = 0; k < 7; ++k) {
    // Seven steps of 0.9 radians make 6.3, just about a full turn, so the outer clumps are spread
    // evenly. With a hash from 0 to 1 a clump's centre is 18 to 24 pixels out; adding its radius
    // of 18 gives at most 42, which fits the 48 from centre to edge.
    float a = k * 0.9f, d = 18 + 6 * hash2(k, 1, 91);
    float x = 48 + std::cos(a) * d, y = 48 + std::sin(a) * d;
    c.fill(circle(x, y, 18), radial(x - 6, y - 6, 24, hex(0x5a9a3a), hex(0x2a5a1e)));
  }
  // Drawn last, to cover the middle where the outer clumps overlap.
  c.fill(circle(48, 48, 24), radial(40, 40, 30, hex(0x6aaa44), hex(0x2e6a22)));
}

void car(Canvas& c) {
  Color body = hex(0x3a6aa8);
  // The wreck uses the same rectangles for body, windscreen, roof and rear window, so a change of
  // shape here has to be made there too if the two are to match.
  c.fill(rect(8, 4, 48, 104, 14), linear(8, 0, shade(body, 0.2f), 56, 0, shade(body, -0.25f)));
  c.fill(rect(13, 24, 38, 16, 5), linear(0, 24, hex(0x9ac8e8), 0, 40, hex(0x3a5a7a)));  // windscreen (front is up)
  c.fill(rect(14, 42, 36, 34, 4), shade(body, -0.1f));  // roof
  c.fill(rect(14, 80, 36, 12, 4), hex(0x4a6a8a));        // rear window
  c.fill(rect(12, 5, 10, 4, 2), hex(0xfff2b0));
  c.fill(rect(42, 5, 10, 4, 2), hex(0xfff2b0));
  c.fill(rect(12, 103, 10, 3, 1), hex(0xd83a2a));
  c.fill(rect(42, 103, 10, 3, 1), hex(0xd83a2a));
  // Each mirror overlaps the body by one pixel and stands out by four: 4 to 9 against the left
  // side at 8, and 55 to 60 against the right side at 56.
  c.fill(rect(4, 36, 5, 6, 2), shade(body, -0.3f));  // mirrors
  c.fill(rect(55, 36, 5, 6, 2), shade(body, -0.3f));
}

void shelf(Canvas& c) {
  c.fill(rect(2, 2, 92, 28, 2), hex(0x8a8e96));
  const uint32_t cols[] = {0xd85a3a, 0x3a8ad8, 0xf2c230, 0x5ab040, 0xe8e4da, 0xa85ad8};
  for (int k = 0; k < 11; ++k) {
    // Goods stand 8 pixels apart but are 6 to 9 wide for a hash from 0 to 1, so a wide one may be
    // partly covered by its neighbour. The last starts at 85 and ends at 94 at most, exactly the
    // shelf's right end.
    float w = 6 + hash2(k, 1, 101) * 3;
    c.fill(rect(5 + k * 8.0f, 5 + hash2(k, 2, 101) * 3, w, 20, 1.5f), hex(cols[k % 6]));
  }
}


// The road: a burnt-out wreck, front at the top.
void wreck(Canvas& c) {
  Color body = hex(0x5a4a3e);
  c.fill(rect(8, 4, 48, 104, 14), linear(8, 0, shade(body, 0.1f), 56, 0, shade(body, -0.3f)));
  for (int k = 0; k < 9; ++k) {  // rust and soot blotches
    // The second argument (3, 4, 5 or 6) gives each blotch separate values for x, y, size and
    // colour. The blotches are painted before the windows and the roof, which therefore cover
    // those that fall there.
    float x = 12 + hash2(k, 3, 111) * 40, y = 8 + hash2(k, 4, 111) * 96;
    c.fill(circle(x, y, 4 + hash2(k, 5, 111) * 6), hash2(k, 6, 111) > 0.5f ? hex(0x8a4a22) : hex(0x2a2420), 0.7f);
  }
  c.fill(rect(13, 24, 38, 16, 5), hex(0x1e1c1c));                 // windscreen gone
  c.fill(line(16, 26, 30, 38, 1), hex(0x9ab0c0), 0.6f);            // glass shards
  c.fill(line(40, 25, 46, 36, 1), hex(0x9ab0c0), 0.6f);
  c.fill(rect(14, 42, 36, 34, 4), shade(body, -0.25f));            // caved-in roof
  c.fill(line(14, 50, 50, 66, 2), shade(body, -0.45f));
  c.fill(rect(14, 80, 36, 12, 4), hex(0x1e1c1c));
  // The tyres reach 5 pixels past the body, the left one from 3 to 9 and the right one from 55 to
  // 61, while the body spans 8 to 56.
  c.fill(rect(3, 14, 6, 14, 2), hex(0x1a1a1c));                    // tyres showing
  c.fill(rect(55, 84, 6, 14, 2), hex(0x1a1a1c));
}

// Paving slabs of a pavement or a yard path.
Canvas pavement() {
  return texture(64, 64, [](int x, int y) {
    int gx = x % 32, gy = y % 32;
    // Only the first pixel of a slab is joint, so the line is one pixel wide, also where two
    // pictures meet.
    bool joint = gx < 1 || gy < 1;
    float n = tn(x, y, 8, 121, 2);
    Color base = mix(hex(0xa8a49c), hex(0x948f86), hash2(x / 32, y / 32, 123));
    return joint ? hex(0x6a665e) : shade(base, (n - 0.5f) * 0.14f);
  });
}

Canvas dirt() {
  return texture(64, 64, [](int x, int y) {
    float n = tn(x, y, 16, 131);
    float g = hash2(x, y, 133);
    Color c = mix(hex(0x6a4e32), hex(0x8a6a44), n);
    if (g > 0.92f) c = shade(c, 0.15f);
    if (g < 0.05f) c = hex(0x4a7a32);  // a blade of grass here and there
    return c;
  });
}

// Sports hall boards, light and varnished.
Canvas gymFloor() {
  return texture(64, 64, [](int x, int y) {
    int plank = x / 8, px = x % 8;
    // The seed changes with the board, so the grain breaks off at each joint instead of running
    // across the floor.
    float grain = tn(x, y, 16, 141 + plank, 2);
    Color base = mix(hex(0xd8a862), hex(0xc08c48), grain * 0.7f + hash2(plank, 0, 143) * 0.3f);
    return px == 0 ? shade(base, -0.2f) : base;
  });
}

// Classroom linoleum: speckled squares.
Canvas linoleum() {
  return texture(64, 64, [](int x, int y) {
    // The sum's remainder, 0 or 1, becomes the bool. Two squares each way keep the pattern
    // unbroken from one picture to the next.
    bool tile = ((x / 32) + (y / 32)) % 2;
    Color base = tile ? hex(0x7aa0a8) : hex(0x8ab2b8);
    float s = hash2(x, y, 151);
    if (s > 0.9f) base = shade(base, -0.2f);
    if (s < 0.08f) base = shade(base, 0.15f);
    return (x % 32 == 0 || y % 32 == 0) ? shade(base, -0.15f) : base;
  });
}

void desk(Canvas& c) {
  c.fill(rect(4, 4, 56, 28, 3), linear(0, 4, hex(0xc8a070), 0, 32, hex(0x9a7446)));
  c.fill(rect(8, 8, 18, 12, 1), hex(0xf2efe6));          // an open exercise book
  c.fill(line(17, 8, 17, 20, 1), hex(0xb8b4aa));
  c.fill(line(34, 12, 50, 16, 2), hex(0xe8c030));        // pencil
  c.fill(rect(20, 36, 24, 10, 3), hex(0x4a6a8a));        // chair seat
}

void blackboard(Canvas& c) {
  c.fill(rect(2, 2, 188, 28, 2), hex(0x7a5632));
  c.fill(rect(6, 5, 180, 20, 1), linear(0, 5, hex(0x2e4a3a), 0, 25, hex(0x1e3428)));
  c.fill(line(20, 12, 60, 12, 1.2f), hex(0xe8e8e0), 0.8f);   // chalk
  c.fill(line(20, 18, 90, 18, 1.2f), hex(0xe8e8e0), 0.7f);
  c.fill(circle(130, 15, 6), hex(0xe8e8e0), 0.5f);
  c.fill(rect(70, 25, 12, 3, 1), hex(0xf2f2ea));           // chalk on the ledge
}

void hedge(Canvas& c) {
  for (int k = 0; k < 10; ++k) {
    // The centres are 6.2 pixels apart, less than the smallest radius of 8, so no gap opens along
    // the row. The first and last clumps, at x = 6 and 61.8, are cut by the canvas edges, so
    // hedges set side by side join up.
    float x = 6 + k * 6.2f, y = 8 + hash2(k, 1, 161) * 10;
    c.fill(circle(x, y, 8 + hash2(k, 2, 161) * 3), radial(x - 2, y - 3, 10, hex(0x4a8a34), hex(0x1e4a16)));
  }
}

void fence(Canvas& c) {
  c.fill(rect(0, 10, 64, 3), hex(0x8a6a44));
  c.fill(rect(0, 20, 64, 3), hex(0x8a6a44));
  // Pickets are 5 wide with gaps of 3. The last one ends at 63 and the next panel's first begins 2
  // pixels in, so the gap of 3 is kept between panels, and the rails run the full width to meet.
  for (int k = 0; k < 8; ++k) c.fill(rect(2 + k * 8.0f, 2, 5, 28, 1), linear(0, 2, hex(0xc8a878), 0, 30, hex(0x9a7a4a)));
}

// The way home: a signpost with a little house on it.
void homeSign(Canvas& c) {
  c.fill(rect(29, 30, 6, 32, 1), hex(0x7a5632));
  c.fill(rect(8, 4, 48, 30, 4), linear(0, 4, hex(0x3a8a4a), 0, 34, hex(0x22603a)));
  c.fill(poly({{20, 20}, {32, 10}, {44, 20}}), hex(0xf2efe6));
  c.fill(rect(23, 20, 18, 10), hex(0xf2efe6));
  // The door is painted in the board's darker green, so it looks like an opening in the white
  // house.
  c.fill(rect(30, 24, 5, 6), hex(0x22603a));
}


// A seamless 64-pixel floor repeated n x n times: one picture for a block of tiles, so a large even
// floor is drawn by a quarter (n = 2) or a sixteenth (n = 4) of the objects.
Canvas repeated(const std::function<Canvas()>& tile, int n) {
  // The tile is drawn once and copied n * n times. With n = 1 the result is a single tile, which
  // the worn looks rely on.
  Canvas one = tile();
  Canvas c(64 * n, 64 * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) c.draw(one, x * 64, y * 64);
  return c;
}

}  // namespace

// Each entry holds a path, a description and a function that draws the picture when called.
// Painters that need a canvas size or an argument are wrapped in a lambda. The sizes given to
// prop, those in the descriptions and the painters' coordinates have to agree.
void addWorld(Registry& r) {
  r.push_back({"Mundo/Suelo/Asfalto", "asphalt, tiles seamlessly (64x64)", [] { return asphalt(false); }});
  r.push_back({"Mundo/Suelo/AsfaltoLinea", "asphalt with a dashed yellow centre line running up, tiles vertically", [] { return asphalt(true); }});
  r.push_back({"Mundo/Suelo/Baldosas", "two-tone floor tiles, tiles seamlessly", tiles});
  r.push_back({"Mundo/Suelo/Madera", "wooden floorboards, tiles seamlessly", woodFloor});
  r.push_back({"Mundo/Suelo/Cesped", "grass, tiles seamlessly", grass});
  r.push_back({"Mundo/Pared", "concrete wall top, tiles seamlessly (64x64)", concreteWall});
  r.push_back({"Mundo/ParedLadrillo", "brick wall, tiles seamlessly (64x64)", brickWall});
  r.push_back({"Mundo/Techo", "terracotta roof tiles, tiles seamlessly (64x64)", roofTiles});
  r.push_back({"Mundo/TechoPlano", "flat gravel roof, tiles seamlessly (64x64)", flatRoof});
  r.push_back({"Mundo/PuertaCerrada", "closed wooden door in a horizontal wall gap (64x64)", [] { return door(false); }});
  r.push_back({"Mundo/PuertaAbierta", "the same door swung open (64x64)", [] { return door(true); }});
  r.push_back({"Mundo/Escaleras", "stairs going up towards the top (64x64)", stairs});
  r.push_back({"Mundo/Trampa", "steel jaw trap (48x48)", trap});
  r.push_back({"Mundo/CajaMadera", "wooden crate, loot container (48x48)", [] { return prop(48, 48, crate); }});
  r.push_back({"Mundo/CajaCarton", "taped cardboard box, loot container (48x48)", [] { return prop(48, 48, cardboard); }});
  r.push_back({"Mundo/Nevera", "fridge from above, door at the bottom, loot container (48x56)", [] { return prop(48, 56, fridge); }});
  r.push_back({"Mundo/Taquilla", "metal locker, door at the bottom, loot container (40x56)", [] { return prop(40, 56, locker); }});
  r.push_back({"Mundo/Cofre", "the house's storage chest (64x48)", [] { return prop(64, 48, chest); }});
  r.push_back({"Mundo/Mostrador", "shop counter with cash register (128x48)", [] { return prop(128, 48, counter); }});
  r.push_back({"Mundo/Mesa", "wooden table, reward station (96x64)", [] { return prop(96, 64, table); }});
  r.push_back({"Mundo/Television", "television with a glowing screen, reward station (64x48)", [] { return prop(64, 48, television); }});
  r.push_back({"Mundo/Cama", "bed with pillow and blue blanket, reward station (64x96)", [] { return prop(64, 96, bed); }});
  r.push_back({"Mundo/SenalMapa", "map border signpost with a folded map and an arrow (64x64)", [] { return prop(64, 64, mapSign); }});
  r.push_back({"Mundo/Arbol", "tree canopy (96x96)", [] { return prop(96, 96, tree); }});
  r.push_back({"Mundo/Coche", "parked car, front at the top (64x112)", [] { return prop(64, 112, car); }});
  r.push_back({"Mundo/CocheDestrozado", "burnt-out wrecked car, front at the top (64x112)", [] { return prop(64, 112, wreck); }});
  r.push_back({"Mundo/Suelo/Acera", "paving slabs, tiles seamlessly (64x64)", pavement});
  r.push_back({"Mundo/Suelo/Tierra", "bare earth with a few blades of grass, tiles seamlessly (64x64)", dirt});
  r.push_back({"Mundo/Suelo/Gimnasio", "sports hall boards, tiles seamlessly (64x64)", gymFloor});
  r.push_back({"Mundo/Suelo/Linoleo", "classroom linoleum squares, tiles seamlessly (64x64)", linoleum});
  r.push_back({"Mundo/Pupitre", "school desk with a book and its chair below (64x48)", [] { return prop(64, 48, desk); }});
  r.push_back({"Mundo/Pizarra", "blackboard on a wall, seen from above (192x32)", [] { return prop(192, 32, blackboard); }});
  r.push_back({"Mundo/Seto", "garden hedge (64x32)", [] { return prop(64, 32, hedge); }});
  r.push_back({"Mundo/Valla", "wooden garden fence (64x32)", [] { return prop(64, 32, fence); }});
  r.push_back({"Mundo/SenalCasa", "signpost home: a little house on a green board (64x64)", [] { return prop(64, 64, homeSign); }});
  // Blocks of the even floors and roofs, for large areas of one kind.
  const std::pair<const char*, std::function<Canvas()>> floors[] = {
      {"Mundo/Suelo/Cesped", grass},        {"Mundo/Suelo/Tierra", dirt},     {"Mundo/Suelo/Asfalto", [] { return asphalt(false); }},
      {"Mundo/Suelo/Acera", pavement},      {"Mundo/Suelo/Baldosas", tiles},  {"Mundo/Suelo/Madera", woodFloor},
      {"Mundo/Suelo/Linoleo", linoleum},    {"Mundo/Suelo/Gimnasio", gymFloor}, {"Mundo/Techo", roofTiles},
      {"Mundo/TechoPlano", flatRoof}};
  for (const auto& [path, draw] : floors) {
    for (int n : {2, 4}) {
      std::string size = std::to_string(64 * n);
      // For grass this gives Mundo/Suelo/Cespedx2 at 128x128 and Mundo/Suelo/Cespedx4 at 256x256.
      // The function keeps its own copy of draw, because floors is a local array that is gone when
      // the picture is drawn later.
      r.push_back({std::string(path) + "x" + std::to_string(n),
                   "the same, " + std::to_string(n) + " x " + std::to_string(n) + " tiles in one picture (" + size + "x" + size + ")",
                   [draw = draw, n] { return repeated(draw, n); }});
    }
    // Worn looks of the same floor and its blocks, to break up a large even area.
    const std::string p = path, floor = p.substr(p.rfind('/') + 1);
    for (int n : {1, 2, 4}) {
      Canvas probe(64, 64);
      // A trial on a throwaway canvas, with the last part of the path as the floor's name, such as
      // Cesped. If drawWear returns false the loop ends and no worn entry is added for this floor.
      if (!drawWear(probe, floor, 1)) break;
      // A single tile gets no size suffix, so the names are CespedGastado, CespedGastadox2 and
      // CespedGastadox4.
      std::string block = n == 1 ? "" : "x" + std::to_string(n);
      r.push_back({p + "Gastado" + block, "the same" + std::string(n == 1 ? "" : " block") + ", worn: cracks, scuffs or growth",
                   [draw = draw, floor, n] {
                     // The block is put together first and then worn as a whole. Wearing one tile
                     // and copying it would repeat the same marks in each square.
                     Canvas c = repeated(draw, n);
                     drawWear(c, floor, n);
                     return c;
                   }});
    }
  }
  r.push_back({"Mundo/Estanteria", "supermarket shelf with goods (96x32)", [] { return prop(96, 32, shelf); }});
}

}  // namespace rf::art
