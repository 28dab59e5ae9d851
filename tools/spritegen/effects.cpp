// Projectiles (pointing up, the way they fly), muzzle flash, explosions and blood.
#include <cmath>

#include "sprites.h"

namespace rf::art {

namespace {
constexpr float kPi = 3.14159265358979f;

// A circle with a wavy edge. The three wave weights add up to 1, so the radius stays within r * (1
// - rough) and r * (1 + rough), and the bounds of 2 r hold for any rough up to 1. The angle
// multiples must stay whole numbers, or the edge would break where atan2 wraps round.
Shape blob(float cx, float cy, float r, uint32_t seed, float rough) {
  return {[=](float x, float y) {
            float dx = x - cx, dy = y - cy, a = std::atan2(dy, dx);
            float k = 1 + rough * (0.5f * std::sin(a * 3 + seed * 1.3f) + 0.3f * std::sin(a * 5 + seed * 2.1f) +
                                   0.2f * std::sin(a * 9 + seed * 0.7f));
            return std::sqrt(dx * dx + dy * dy) - r * k;
          },
          cx - r * 2, cy - r * 2, cx + r * 2, cy + r * 2};
}

Canvas bullet() {
  Canvas c(8, 24);
  c.fill(ellipse(4, 12, 3.6f, 11), linear(0, 0, hex(0xfff2a0, 0.9f), 0, 24, hex(0xff8a20, 0.1f)));
  // The white core sits above the middle of the tracer, towards its nose, while the glow fades out
  // down the tail.
  c.fill(ellipse(4, 8, 1.6f, 6), hex(0xffffff));
  return c;
}

Canvas rocket(int frame) {
  Canvas c(16, 48);
  if (frame > 0) {
    // Gives flame lengths 14, 21 and 22 for frames 1 to 3, an uneven flicker. The outer flame
    // begins at y 32, two units inside the body, which is drawn later and hides the join.
    float len = 10 + frame * 4 + (frame == 2 ? 3 : 0);
    c.fill(ellipse(8, 34 + len / 2, 4.5f, len / 2 + 2), linear(0, 34, hex(0xffe070, 0.95f), 0, 34 + len, hex(0xff3a10, 0.2f)));
    c.fill(ellipse(8, 34 + len / 4, 2, len / 4 + 1), hex(0xffffff));
  }
  c.fill(poly({{3, 30}, {0, 37}, {5, 34}}), hex(0x3a3c40));
  c.fill(poly({{13, 30}, {16, 37}, {11, 34}}), hex(0x3a3c40));
  c.fill(rect(5, 12, 6, 22, 2), linear(5, 0, hex(0x8a9a5a), 11, 0, hex(0x4a5630)));
  c.fill(poly({{4, 14}, {8, 1}, {12, 14}}), linear(4, 0, hex(0xa84a32), 12, 0, hex(0x6a2418)));
  c.fill(rect(5, 20, 6, 2), hex(0xd8c048));
  c.outline(fade(pal::ink, 0.8f), 0.8f);
  return c;
}

Canvas muzzleFlash() {
  Canvas c(32, 32);
  // The tall spike has its tip at the top edge, and the side spikes mirror each other about x 16.
  // The white core goes on last to cover where they meet.
  c.fill(poly({{16, 0}, {20, 18}, {16, 30}, {12, 18}}), hex(0xffb030, 0.9f));
  c.fill(poly({{4, 10}, {16, 20}, {6, 16}}), hex(0xffb030, 0.8f));
  c.fill(poly({{28, 10}, {16, 20}, {26, 16}}), hex(0xffb030, 0.8f));
  c.fill(ellipse(16, 20, 6, 8), radial(16, 20, 8, hex(0xffffff), hex(0xffe070, 0.6f)));
  return c;
}

Canvas explosion(int frame) {  // frame 1..8
  const int S = 128;
  Canvas c(S, S);
  // Maps frames 1 to 8 onto t 0 to 1. Frame 0 would make t negative and the square root below not
  // a number.
  float t = (frame - 1) / 7.0f;
  float cx = S / 2.0f, cy = S / 2.0f;
  // Full strength up to t 0.55, then down to nothing at 0.95: about 0.95 in frame 5, 0.23 in frame
  // 7 and 0 in frame 8, which is smoke and embers only.
  float fire = t < 0.55f ? 1 : std::max(0.0f, 1 - (t - 0.55f) / 0.4f);
  // The square root makes the blast grow fast and then slow down: 14 in frame 1, already about 31
  // in frame 2, and 60 in frame 8.
  float r = 14 + 46 * std::sqrt(t);
  // Smoke ring, growing and fading late.
  for (int k = 0; k < 9; ++k) {
    float a = k * 2 * kPi / 9 + t;
    // The puffs start at 0.55 r and drift out to 0.9 r, turning by one radian over the whole
    // animation.
    float d = r * (0.55f + 0.35f * t);
    float pr = r * (0.32f + 0.12f * hash2(k, 1, 5));
    // Opacity climbs from 0.3 to a peak of 0.58 at t 0.7, then eases to 0.4, so the smoke takes
    // over as the fire dies.
    c.fill(blob(cx + std::cos(a) * d, cy + std::sin(a) * d, pr, k + 3, 0.15f),
           radial(cx, cy, r * 1.3f, hex(0x6a625a), hex(0x2a2624)), std::min(1.0f, 0.3f + t) * (1 - t * 0.6f));
  }
  if (fire > 0) {
    c.fill(blob(cx, cy, r * 0.85f, 11, 0.18f), radial(cx, cy, r, hex(0xffd040), hex(0xd83a10)), fire);
    c.fill(blob(cx, cy, r * 0.55f, 17, 0.2f), radial(cx, cy, r * 0.6f, hex(0xffffff), hex(0xffa020)), fire);
  }
  for (int k = 0; k < 10; ++k) {  // flying embers
    // Steps of 2.4 radians, about 137.5 degrees, scatter the embers around the centre without
    // lining them up.
    float a = k * 2.4f, d = r * (0.7f + 0.5f * hash2(k, 2, 9)) + t * 10;
    c.fill(circle(cx + std::cos(a) * d, cy + std::sin(a) * d, 1.2f + 1.4f * (1 - t)), hex(0xffc040), 1 - t * 0.8f);
  }
  return c;
}

Canvas bloodDecal(int n) {
  Canvas c(64, 64);
  // Radii cycle through 11.5, 14 and 9 for n 1, 2 and 3, and each n gets its own seed. The centre
  // is below the middle to leave room for the upward streak: at radius 14 it is 33.6 long and,
  // pointing straight up, ends at y 0.4.
  splat(c, 32, 34, 9 + (n % 3) * 2.5f, static_cast<uint32_t>(n * 7 + 1), 0.9f);
  return c;
}

Canvas spit(int frame) {
  Canvas c(24, 32);
  // Frame 2 squashes the drop from 7 by 8 to 7.75 by 6.5 and moves the trailing droplet from x 12
  // to 15, so alternating the two frames makes it wobble.
  float wob = frame == 1 ? 0 : 1.5f;
  c.fill(ellipse(12, 22, 5, 8), hex(0x8fd13a, 0.35f));
  c.fill(ellipse(12, 12, 7 + wob * 0.5f, 8 - wob), radial(10, 9, 9, hex(0xd8ff80), hex(0x5a9a20)));
  c.fill(circle(9, 9, 2), hex(0xffffff), 0.7f);
  c.fill(circle(12 + wob * 2, 24, 2.2f), hex(0x8fd13a));
  c.outline(fade(hex(0x1a3008), 0.8f), 0.8f);
  return c;
}

Canvas barrel() {
  Canvas c(48, 48);
  c.fill(circle(24, 24, 21), radial(18, 18, 26, hex(0xe04a30), hex(0x8a1a10)));
  c.fill(stroke(circle(24, 24, 16), 2), hex(0x7a1410));
  c.fill(stroke(circle(24, 24, 20), 1.5f), hex(0x5a0e0a));
  c.fill(poly({{24, 11}, {35, 31}, {13, 31}}), hex(0xf2c230));
  c.fill(poly({{24, 16}, {31, 29}, {17, 29}}), hex(0x2a2a2a));
  c.fill(circle(24, 25, 2.5f), hex(0xf2c230));
  c.fill(circle(33, 14, 3), hex(0x3a3c40));
  c.outline(fade(pal::ink, 0.9f), 1);
  c.shadow(2, 2.5f, 2, 0.35f);
  return c;
}

}  // namespace

// Paints onto the caller's canvas over what is already there. It sits outside the unnamed
// namespace so other files can use it, and bloodDecal above calls it through the header's
// declaration.
void splat(Canvas& c, float cx, float cy, float r, uint32_t seed, float opacity) {
  Color dark = pal::bloodDark, mid = pal::blood;
  c.fill(blob(cx, cy, r, seed, 0.35f), radial(cx - r * 0.2f, cy - r * 0.2f, r * 1.4f, mid, dark), opacity);
  // The fraction is cut off, so a hash2 value of 0.5 gives 9 drops.
  int drops = 6 + static_cast<int>(hash2(seed, 1, 3) * 6);
  for (int k = 0; k < drops; ++k) {
    float a = hash2(k, 2, seed) * 2 * kPi;
    // The drops start at 1.1 r, which puts their centres beyond the nominal edge of the main
    // stain.
    float d = r * (1.1f + 1.1f * hash2(k, 3, seed));
    float dr = r * (0.08f + 0.16f * hash2(k, 4, seed));
    float x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
    c.fill(circle(x, y, dr), mid, opacity);
    // Each third drop gets a thread back to 0.8 r, inside the stain, so it looks flung from it.
    if (k % 3 == 0) c.fill(line(cx + std::cos(a) * r * 0.8f, cy + std::sin(a) * r * 0.8f, x, y, dr * 1.1f), mid, opacity * 0.9f);
  }
  // Streak along the shot (towards the top of the picture).
  float sa = -kPi / 2 + (hash2(seed, 5, 1) - 0.5f) * 0.8f;
  c.fill(line(cx, cy, cx + std::cos(sa) * r * 2.4f, cy + std::sin(sa) * r * 2.4f, r * 0.35f), mid, opacity * 0.85f);
  c.fill(circle(cx - r * 0.3f, cy - r * 0.3f, r * 0.25f), shade(mid, 0.2f), opacity * 0.5f);
}

void addEffects(Registry& r) {
  r.push_back({"Efectos/Resalte", "a soft warm glow ring that marks something to look at (128x128)", [] {
                 Canvas c(128, 128);
                 c.fill(stroke(circle(64, 64, 50), 14), radial(64, 64, 64, hex(0xffe27a), fade(hex(0xffb02a), 0.2f)), 0.85f);
                 c.fill(circle(64, 64, 44), fade(hex(0xffe27a), 0.18f));
                 return c;
               }});
  r.push_back({"Efectos/Bala", "bullet tracer, points up (8x24)", bullet});
  // Frame 0 skips the flame branch; the animated frames 1 to 3 follow under numbered names.
  r.push_back({"Efectos/Misil", "rocket in flight without flame, points up (16x48)", [] { return rocket(0); }});
  for (int i = 1; i <= 3; ++i)
    r.push_back({"Efectos/Misil" + std::to_string(i), "rocket with exhaust flame, frame " + std::to_string(i) + " of 3",
                 [i] { return rocket(i); }});
  r.push_back({"Efectos/Fogonazo", "muzzle flash, points up (32x32)", muzzleFlash});
  // The range must match the frames explosion() expects, because it divides by 7 to reach t 1 at
  // frame 8.
  for (int i = 1; i <= 8; ++i)
    r.push_back({"Efectos/Explosion" + std::to_string(i), "explosion, frame " + std::to_string(i) + " of 8 (128x128)",
                 [i] { return explosion(i); }});
  for (int i = 1; i <= 7; ++i)
    r.push_back({"Efectos/Sangre" + std::to_string(i), "blood decal variant " + std::to_string(i) + " of 7, streak towards the top (64x64)",
                 [i] { return bloodDecal(i); }});
  for (int i = 1; i <= 2; ++i)
    r.push_back({"Zombies/Boss/Escupitajo" + std::to_string(i), "boss spit projectile, points up, frame " + std::to_string(i) + " of 2 (24x32)",
                 [i] { return spit(i); }});
  r.push_back({"Mundo/Barril", "explosive red barrel seen from above (48x48)", barrel});
}

}  // namespace rf::art
