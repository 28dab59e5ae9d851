// Item pictures: weapons (side view, muzzle to the right), medicines and food,
// armour pieces with their level, ammunition boxes and money.
#include <cmath>

#include "sprites.h"

namespace rf::art {

namespace {

constexpr float kPi = 3.14159265358979f;
// Colours shared by several guns. kBlack is also the default furniture of LongGun, so changing it
// affects every gun that does not set its own.
const Color kBlack = hex(0x232428);
const Color kPlum = hex(0x6e3b2c);
const Color kBakelite = hex(0x8a4a22);
const Color kFde = hex(0xa88a5c);
const Color kDarkWood = hex(0x6b4424);

// A vertical gradient from a lighter to a darker tone, used for wood and plastic as well as steel.
// Pass the top and bottom of the part itself, so that the part shows the full range.
Paint metal(Color c, float y0, float y1) { return linear(0, y0, shade(c, 0.28f), 0, y1, shade(c, -0.25f)); }

// Last step for weapons and icons. The outline comes first so that the shadow is cast by the
// outlined picture; neither call takes a shape, so both depend on everything being painted
// already.
void finish(Canvas& c, float outline = 1.0f) {
  c.outline(fade(pal::ink, 0.95f), outline);
  c.shadow(1.5f, 2, 2, 0.3f);
}

// ---------------------------------------------------------------- weapons

/// A long gun put together from parts; x grows towards the muzzle, the bore runs at y = 28.
struct LongGun {
  // metalC colours the receiver and barrel, furn the stock and grip, hand the handguard and magC
  // the magazine. Stock 5 and the tube of stock 4 use a dark tone of metalC instead of furn.
  Color metalC = pal::gunMetal, furn = kBlack, hand = kBlack, magC = pal::gunMetal;
  int stock = 1;  // 0 none, 1 solid, 2 wooden, 3 skeleton, 4 telescopic, 5 folding frame, 6 full-length wood
  // Positions along the gun, in rising order: end of the stock, receiver from rx0 to rx1, end of
  // the handguard, end of the barrel. The canvas is 128 px wide and a brake reaches 1 px past the
  // muzzle, so keep muzzle below 127.
  float butt = 6, rx0 = 40, rx1 = 70, hx1 = 96, muzzle = 120;
  int mag = 1;  // 0 none, 1 straight, 2 curved, 3 box, 4 drum, 5 helical, 6 internal
  // magX is the rear edge of the magazine. magLen is used by kinds 1, 2 and 5; for kind 5 it is
  // the length along the barrel, not downwards. The other kinds have fixed sizes. magTilt is in
  // degrees.
  float magX = 56, magLen = 18, magTilt = 0;
  // Ignored when grip is false; the trigger guard is then placed from rx0.
  float gripX = 44;
  // rail and vents belong to the separate handguard, so they do nothing with stock 6 or when hx1
  // is not beyond rx1. carry, scope and reddot share the space above the receiver, so a gun should
  // set one of them at most.
  bool grip = true, carry = false, scope = false, rail = false, reddot = false, bipod = false, brake = false,
       bolt = false, bayonet = false, gasTube = false, vents = false, frontSight = true, bands = false;
};

// Paints from back to front. Bipod, stock, magazine and grip come before the receiver, whose box
// from y = 22 to 33 then hides their joints; sights and handles go on top. Most parts take their
// place from the fields of g, so changing rx0 moves the stock joint, receiver, bolt and optics
// together.
void drawLongGun(Canvas& c, const LongGun& g) {
  const Color dark = shade(g.metalC, -0.35f);
  if (g.bipod) {
    // Both legs hang from one point at hx1 - 2. They are painted first, so the handguard covers
    // the hinge.
    c.fill(line(g.hx1 - 2, 31, g.hx1 + 8, 52, 2.2f), dark);
    c.fill(line(g.hx1 - 2, 31, g.hx1 - 10, 52, 2.2f), dark);
  }
  // Stock.
  const float b = g.butt, r0 = g.rx0;
  // Each stock runs from the butt end b to the receiver at r0. Value 0 and unknown values paint
  // nothing.
  switch (g.stock) {
    case 1:
      c.fill(poly({{r0, 23}, {b + 3, 25}, {b, 25}, {b, 41}, {b + 5, 41}, {r0, 33}}), metal(g.furn, 23, 41));
      c.fill(rect(b - 1, 25, 4, 16, 1.5f), shade(g.furn, -0.3f));
      break;
    case 2:
      c.fill(poly({{r0, 24}, {b, 27}, {b, 41}, {b + 4, 41}, {r0 - 8, 35}, {r0, 34}}), metal(g.furn, 24, 41));
      c.fill(line(b + 6, 30, r0 - 6, 27.5f, 0.8f), shade(g.furn, -0.2f));
      c.fill(rect(b - 1, 27, 3, 14, 1), shade(g.furn, -0.4f));
      break;
    // The hole is subtracted, not painted over, so the background shows through the frame. It
    // reaches from b + 8 to about r0 - 8: with b = 6 and r0 = 42 that is x = 14..34. A much
    // shorter stock would turn the hole inside out.
    case 3: {
      Shape outer = poly({{r0, 24}, {b, 24}, {b, 42}, {b + 5, 42}, {r0 - 4, 34}, {r0, 34}});
      Shape hole = poly({{r0 - 8, 28}, {b + 8, 28}, {b + 8, 36}, {r0 - 12, 33}});
      c.fill(subtract(outer, hole), metal(g.furn, 24, 42));
      break;
    }
    // The butt piece takes 16 px from b and the tube fills the rest up to the receiver. With b =
    // 10 and r0 = 42 the bare tube shows from x = 26 to 42.
    case 4:
      c.fill(line(r0, 27, b + 10, 27, 4), dark);
      c.fill(poly({{b, 23}, {b + 16, 24}, {b + 16, 36}, {b + 4, 40}, {b, 40}}), metal(g.furn, 23, 40));
      break;
    case 5:
      // Stroking the polygon leaves its edge lines alone, which makes an open wire frame.
      c.fill(stroke(poly({{r0, 25}, {b, 26}, {b, 38}, {r0, 32}}), 2.4f), dark);
      c.fill(rect(b - 1, 25, 4, 14, 1.5f), dark);
      break;
    // A single piece of wood from the butt to hx1. It takes the place of the handguard, which is
    // why that step below is skipped for stock 6.
    case 6:
      c.fill(poly({{b, 25}, {r0, 24}, {g.hx1, 25.5f}, {g.hx1, 32}, {r0 + 6, 33}, {r0 - 4, 34}, {r0 - 10, 37},
                   {b + 3, 43}, {b, 43}}),
             metal(g.furn, 24, 43));
      c.fill(rect(b - 1, 25, 3, 18, 1), shade(g.furn, -0.4f));
      c.fill(line(b + 8, 31, r0 - 14, 29, 0.8f), shade(g.furn, -0.2f));
      break;
    default:
      break;
  }
  // Magazine.
  const float mx = g.magX;
  c.push();
  // Moves the origin to the magazine's top rear corner, turns, and moves it back, so the tilt
  // pivots at (mx, 33) on the lower edge of the receiver. Without both moves the magazine would
  // swing about the canvas origin.
  c.translate(mx, 33);
  // The sign is reversed here: a magTilt of -14 is passed on as a rotation of 14 degrees.
  c.rotate(-g.magTilt);
  c.translate(-mx, -33);
  switch (g.mag) {
    case 1:
      // The lower end is shifted 2 px towards the muzzle, which gives a slight slant. With magLen
      // 18 the body ends at y = 51 and the base plate at 52.
      c.fill(poly({{mx, 32}, {mx + 9, 32}, {mx + 11, 33 + g.magLen}, {mx + 2, 33 + g.magLen}}), metal(g.magC, 32, 52));
      c.fill(rect(mx + 1, 31 + g.magLen, 10, 3, 1), shade(g.magC, -0.3f));
      break;
    case 2: {
      // Scales the curve in height but not in width; 22 is the length at which the numbers below
      // apply unchanged. The lowest corner lies at 32 + 24 * L, so magLen 22 ends at y = 56 and 28
      // at about 62.5. Above 29 the magazine would leave the 64 px canvas.
      float L = g.magLen / 22;
      c.fill(poly({{mx, 32}, {mx + 10, 32}, {mx + 13, 32 + 11 * L}, {mx + 18, 32 + 21 * L}, {mx + 9, 32 + 24 * L},
                   {mx + 2, 32 + 12 * L}}),
             metal(g.magC, 32, 56));
      c.fill(line(mx + 4, 35, mx + 11, 30 + 21 * L, 0.8f), shade(g.magC, -0.25f));
      break;
    }
    case 3:
      // A box of fixed size; magLen has no effect on it.
      c.fill(rect(mx, 32, 18, 15, 2), metal(g.magC, 32, 47));
      c.fill(rect(mx + 2, 35, 14, 1.2f, 0.5f), shade(g.magC, -0.3f));
      c.fill(rect(mx + 2, 40, 14, 1.2f, 0.5f), shade(g.magC, -0.3f));
      break;
    case 4:
      // The drum has a fixed radius of 10 px and touches the receiver side at y = 32.
      c.fill(circle(mx + 8, 42, 10), radial(mx + 5, 38, 12, shade(g.magC, 0.3f), shade(g.magC, -0.3f)));
      c.fill(stroke(circle(mx + 8, 42, 6), 1.2f), shade(g.magC, -0.35f));
      break;
    case 5:
      c.fill(rect(mx, 32, g.magLen, 9, 4.5f), metal(g.magC, 32, 41));
      // Slanted grooves every 4 px, stopping short of the rounded end. For mx = 62 and magLen = 34
      // they start at x = 66 and stop at 90, seven in all.
      for (float x = mx + 4; x < mx + g.magLen - 2; x += 4) c.fill(line(x, 33, x - 1.5f, 40, 0.8f), shade(g.magC, -0.3f));
      break;
    case 6:
      // A shallow bulge under the stock. It takes metalC, since this kind is part of the gun and
      // magC does not apply.
      c.fill(rect(mx, 32, 12, 5, 2.5f), metal(g.metalC, 32, 37));
      break;
    default:
      break;
  }
  // Ends the tilt before the grip is painted; otherwise a canted magazine would turn all later
  // parts with it.
  c.pop();
  // Grip and trigger guard.
  if (g.grip) {
    float x = g.gripX;
    // The lower end lies further back than the top, which gives the grip its rake.
    c.fill(poly({{x, 32}, {x + 9, 32}, {x + 5, 48}, {x - 4, 47}}), metal(g.furn, 32, 48));
  }
  {
    // With a grip the guard starts 8 px in front of gripX; without one it hangs 4 px behind the
    // front of rx0's edge, inside the receiver's span. gripX = 44 gives 52, and a gripless gun
    // with rx0 = 42 gives 46.
    float tx = g.grip ? g.gripX + 8 : g.rx0 + 4;
    // The outline of a rounded box is cut at y = 33, which leaves the open loop below the receiver
    // and drops the part that would cross it.
    Shape guard = intersect(stroke(rect(tx, 29, 11, 11, 4), 1.6f), rect(tx - 2, 33, 16, 10));
    c.fill(guard, dark);
    c.fill(line(tx + 4, 33, tx + 3, 37, 1.4f), dark);
  }
  // Receiver, handguard, barrel.
  c.fill(rect(g.rx0, 22, g.rx1 - g.rx0, 11, 2), metal(g.metalC, 22, 33));
  // A highlight over the rear 40 percent of the receiver: 12 px on a receiver 30 px long.
  c.fill(rect(g.rx0 + 3, 23.5f, (g.rx1 - g.rx0) * 0.4f, 2, 1), shade(g.metalC, 0.35f), 0.7f);
  // The bent handle starts on the receiver's side and ends in a ball below it, so it must be
  // painted after the receiver.
  if (g.bolt) {
    c.fill(line(g.rx0 + 6, 27, g.rx0 + 3, 36, 2), shade(g.metalC, 0.1f));
    c.fill(circle(g.rx0 + 3, 37, 2.3f), shade(g.metalC, 0.1f));
  }
  // Extends 6 px past the handguard. Where a handguard follows, it covers all but the top pixel of
  // the tube and that front end.
  if (g.gasTube) c.fill(rect(g.rx1, 22.5f, (g.hx1 - g.rx1) + 6, 3, 1.5f), dark);
  // The blade lies under the barrel, from the end of the stock to 6 px before the muzzle. It needs
  // a barrel that stands out well beyond hx1; with 100 and 120 the tip is at x = 114.
  if (g.bayonet) c.fill(poly({{g.hx1 - 4, 32}, {g.muzzle - 10, 31.5f}, {g.muzzle - 6, 33}, {g.hx1 - 4, 34}}), hex(0xb8bcc4));
  // The barrel starts 2 px inside the handguard to close the seam, and is 4 px high around the
  // bore line at 28. A gun whose muzzle is not beyond hx1 gets none.
  if (g.muzzle > g.hx1) c.fill(rect(g.hx1 - 2, 26, g.muzzle - g.hx1 + 2, 4, 1), metal(g.metalC, 26, 30));
  // Skipped for stock 6, whose wood already reaches hx1, and when there is no length left for a
  // handguard.
  if (g.hx1 > g.rx1 && g.stock != 6) {
    c.fill(rect(g.rx1, 23.5f, g.hx1 - g.rx1, 9.5f, 3), metal(g.hand, 23.5f, 33));
    // Holes follow every 5 px and keep 4 px clear of both ends. A handguard from 76 to 100 gets
    // four, at 80, 85, 90 and 95; one from 78 to 96 gets two.
    if (g.vents)
      for (float x = g.rx1 + 4; x < g.hx1 - 4; x += 5) c.fill(circle(x, 28.2f, 1.3f), shade(g.hand, -0.5f));
    if (g.rail) c.fill(rect(g.rx1, 21.5f, g.hx1 - g.rx1, 2.5f, 0.5f), dark);
  }
  // Metal rings round the wood, tied to hx1, so they follow a change in the length of the stock.
  if (g.bands) {
    c.fill(rect(g.hx1 - 12, 24.5f, 2.5f, 8, 0.5f), hex(0x4a4c52));
    c.fill(rect(g.hx1 - 2, 24.5f, 2.5f, 8, 0.5f), hex(0x4a4c52));
  }
  // Stands on top of the barrel and is placed from the muzzle, not from the handguard.
  if (g.frontSight) c.fill(poly({{g.muzzle - 8, 26}, {g.muzzle - 6.5f, 19.5f}, {g.muzzle - 5, 19.5f}, {g.muzzle - 4, 26}}), dark);
  // Centred on the bore at y = 28 and wider than the barrel. It covers the last 6 px and sticks
  // out by 1 px.
  if (g.brake) c.fill(rect(g.muzzle - 6, 24.5f, 7, 7, 1.2f), metal(dark, 24.5f, 31.5f));
  if (g.carry) {
    // The bar keeps 4 px from the rear and 6 px from the front of the receiver: x = 44..64 for a
    // receiver from 40 to 70. The two posts below reach 1 px into the receiver, so no gap opens.
    c.fill(rect(g.rx0 + 4, 15, g.rx1 - g.rx0 - 10, 3.5f, 1.5f), metal(g.metalC, 15, 18.5f));
    c.fill(rect(g.rx0 + 5, 15, 3, 8, 0.5f), g.metalC);
    c.fill(rect(g.rx1 - 10, 15, 3, 8, 0.5f), g.metalC);
  }
  if (g.scope) {
    // The scope is 8 px longer than the receiver but at least 34 px long, so that both bells and
    // the mounts have room. A receiver of 24 px would give 32 and gets 34 instead; one of 30 px
    // gives 38.
    float sx = g.rx0 - 2, L = std::max(34.0f, (g.rx1 - g.rx0) + 8);
    c.fill(rect(sx + 8, 18, 3, 5, 0.5f), dark);
    c.fill(rect(sx + L - 12, 18, 3, 5, 0.5f), dark);
    c.fill(rect(sx, 12.5f, L, 6, 3), metal(hex(0x1c1d21), 12, 19));
    c.fill(rect(sx - 2, 11, 8, 9, 2), metal(hex(0x1c1d21), 11, 20));
    // The front bell is larger than the rear one and is placed from the far end L, as is the blue
    // lens in front of it.
    c.fill(rect(sx + L - 8, 10, 10, 11, 2), metal(hex(0x1c1d21), 10, 21));
    c.fill(rect(sx + L + 1, 11.5f, 1.5f, 8, 0.5f), hex(0x4fb0e8));
  }
  if (g.reddot) {
    c.fill(rect(g.rx0 + 8, 14, 14, 8, 2.5f), metal(hex(0x1c1d21), 14, 22));
    // The red strip marks the lens on the muzzle side of the sight.
    c.fill(rect(g.rx0 + 20, 15, 1.5f, 6, 0.5f), hex(0xe84a3a));
  }
}

// Shared frame for all weapon pictures: a 128x64 canvas, the given drawing, then the finish. The
// drawing function must leave the canvas transform as it found it and should not add its own
// outline.
Canvas weapon(const std::function<void(Canvas&)>& f) {
  Canvas c(128, 64);
  f(c);
  finish(c);
  return c;
}

Canvas longGun(LongGun g) {
  // The lambda may refer to g because weapon() calls it at once, before g goes out of scope.
  return weapon([&](Canvas& c) { drawLongGun(c, g); });
}

// len and h are the length and height of the slide. hammer adds the hammer behind it; chunky
// rounds the slide a little more and adds a long groove, but does not change the size.
void pistol(Canvas& c, Color slide, Color frame, Color gripC, float len, float h, bool hammer, bool chunky) {
  // Centres the slide on the canvas: a length of 70 spans x = 29..99. The hammer and the tip of
  // the grip are placed from the same x0, so they follow it.
  float x0 = 64 - len / 2, y0 = 14;
  float gx = x0 + 6;
  c.fill(poly({{gx, y0 + h}, {gx + 20, y0 + h}, {gx + 15, 58}, {gx - 4, 57}}), metal(gripC, y0 + h, 58));
  // Each groove is 8 px lower and 1 px further back than the one before, which follows the rake of
  // the grip.
  for (int k = 0; k < 3; ++k) c.fill(line(gx + 2 - k, y0 + h + 8 + k * 8, gx + 15 - k, y0 + h + 8 + k * 8, 1.2f), shade(gripC, -0.3f));
  // Cut at the lower edge of the slide, so that only the loop under the frame remains.
  c.fill(intersect(stroke(rect(gx + 18, y0 + h - 6, 18, 16, 5), 2.2f), rect(gx + 15, y0 + h, 24, 14)), shade(frame, -0.3f));
  c.fill(line(gx + 25, y0 + h, gx + 24, y0 + h + 6, 2), shade(frame, -0.4f));
  // Overlaps the slide by 3 px and is painted before it, so 4 px of the frame stay visible
  // underneath with no gap between the two.
  c.fill(rect(x0 + 4, y0 + h - 3, len - 12, 7, 2), metal(frame, y0 + h - 3, y0 + h + 4));
  c.fill(rect(x0, y0, len, h, chunky ? 3 : 2), metal(slide, y0, y0 + h));
  // Five cuts, 3 px apart, near the rear end. They leave 2 px free above and below, so they depend
  // on h being well above 4.
  for (int k = 0; k < 5; ++k) c.fill(rect(x0 + 5 + k * 3, y0 + 2, 1.2f, h - 4), shade(slide, -0.35f));  // serrations
  c.fill(rect(x0 + 3, y0 + 1.5f, len - 6, 2, 1), shade(slide, 0.4f), 0.6f);
  c.fill(rect(x0 + len - 5, y0 - 2.5f, 3, 3, 0.5f), shade(slide, -0.3f));
  if (hammer) c.fill(poly({{x0 - 5, y0 + 1}, {x0 + 1, y0 + 2}, {x0 + 1, y0 + 7}, {x0 - 2, y0 + 6}}), shade(slide, -0.3f));
  // The groove begins behind the serrations, which end at about x0 + 18, and stops 4 px before the
  // front of the slide.
  if (chunky) c.fill(rect(x0 + 26, y0 + 3, len - 30, 2, 1), shade(slide, -0.25f));
}

void launcherTube(Canvas& c) {  // M72
  Color o = hex(0x56633a);
  c.fill(rect(6, 21, 116, 15, 5), metal(o, 21, 36));
  // The end caps are painted over the tube and stand out 1 px above and below it, so they read as
  // thicker rings.
  c.fill(rect(4, 20, 10, 17, 3), metal(shade(o, -0.3f), 20, 37));
  c.fill(rect(114, 20, 10, 17, 3), metal(shade(o, -0.3f), 20, 37));
  c.fill(rect(30, 21, 4, 15), hex(0xd8c048));
  c.fill(rect(46, 13, 24, 8, 2), metal(shade(o, -0.2f), 13, 21));  // trigger housing
  c.fill(rect(40, 11, 3, 10, 1), pal::gunMetal);
  c.fill(rect(92, 12, 3, 9, 1), pal::gunMetal);
  c.fill(rect(50, 36, 6, 9, 2), shade(o, -0.3f));
}

void rpg7(Canvas& c) {
  // The cone narrows from 15 px at the rear to 7 px, where the tube, painted next, covers its
  // front edge.
  c.fill(poly({{6, 22}, {20, 26}, {20, 33}, {6, 37}}), metal(pal::gunMetal, 22, 37));  // rear flare
  c.fill(rect(18, 26, 80, 7.5f, 3), metal(pal::gunMetal, 26, 33.5f));
  // Painted over the tube and thicker than it, so it looks wrapped round; the grips and the sight
  // then go on top.
  c.fill(rect(42, 22.5f, 28, 14, 4), metal(pal::wood, 22, 37));  // heat guard
  for (float x = 46; x < 68; x += 5) c.fill(rect(x, 23, 1.2f, 13), shade(pal::wood, -0.3f));
  c.fill(poly({{50, 33}, {57, 33}, {54, 48}, {47, 47}}), metal(kBlack, 33, 48));
  c.fill(poly({{72, 33}, {78, 33}, {76, 46}, {70, 45}}), metal(kBlack, 33, 46));
  c.fill(rect(58, 16, 14, 6, 2), metal(hex(0x1c1d21), 16, 22));  // sight
  Color w = hex(0x4d6b36);
  c.fill(rect(94, 26, 10, 7.5f, 1), metal(pal::gunMetal, 26, 33));
  // The warhead is an ellipse with a cone over its front half. The tip at x = 127 uses the full
  // width of the canvas, so the launcher cannot be moved to the right.
  c.fill(ellipse(108, 29.5f, 11, 9), metal(w, 20, 39));
  c.fill(poly({{112, 21}, {127, 29.5f}, {112, 38}}), metal(w, 21, 38));
  c.fill(rect(100, 21.5f, 2, 16), shade(w, -0.3f));
}

void m79(Canvas& c) {
  c.fill(poly({{6, 26}, {44, 23}, {50, 25}, {50, 34}, {40, 35}, {14, 43}, {6, 43}}), metal(pal::wood, 23, 43));
  c.fill(rect(5, 26, 4, 17, 1.5f), shade(pal::wood, -0.4f));
  c.fill(rect(44, 21, 16, 14, 3), metal(pal::gunMetal, 21, 35));
  // The barrel overlaps the receiver by 2 px, and the ring at the muzzle stands out 1 px on both
  // sides.
  c.fill(rect(58, 20, 60, 16, 4), metal(hex(0x3c4a34), 20, 36));
  c.fill(rect(114, 19, 6, 18, 2), metal(hex(0x2c3628), 19, 37));
  c.fill(rect(60, 35, 36, 7, 3), metal(pal::wood, 35, 42));
  c.fill(rect(60, 10, 3, 11, 1), pal::gunMetal);
  // The same cut loop as on the long guns: the box outline is kept below y = 34 alone.
  c.fill(intersect(stroke(rect(44, 28, 14, 12, 4), 2), rect(40, 34, 20, 10)), pal::gunMetal);
}

void m32(Canvas& c) {
  c.fill(line(40, 26, 14, 26, 4), shade(pal::gunMetal, -0.3f));
  c.fill(poly({{6, 22}, {20, 23}, {20, 36}, {10, 41}, {6, 41}}), metal(kBlack, 22, 41));
  c.fill(poly({{40, 33}, {48, 33}, {45, 50}, {36, 49}}), metal(kBlack, 33, 50));
  c.fill(rect(36, 21, 18, 13, 2), metal(pal::gunMetal, 21, 34));
  // The cylinder follows the frame and covers its front edge; the barrel is then laid over the
  // cylinder's front.
  c.fill(rect(52, 15, 36, 26, 7), metal(hex(0x3a3d42), 15, 41));
  // Four dark flutes at an 8 px step, from x = 56 to 83, within the cylinder's 52..88.
  for (int k = 0; k < 4; ++k) c.fill(rect(56 + k * 8, 16, 3, 24, 1.5f), shade(hex(0x3a3d42), -0.35f));
  c.fill(rect(86, 20, 34, 14, 3), metal(pal::gunMetal, 20, 34));
  c.fill(rect(90, 34, 8, 12, 3), metal(kBlack, 34, 46));
  c.fill(rect(56, 9, 16, 6, 2), metal(hex(0x1c1d21), 9, 15));
}

void shotgun(Canvas& c) {
  c.fill(poly({{4, 27}, {36, 23}, {36, 32}, {30, 34}, {22, 38}, {8, 44}, {4, 44}}), metal(kBlack, 23, 44));
  c.fill(rect(3, 27, 4, 17, 1.5f), hex(0x111214));
  c.fill(rect(34, 21.5f, 22, 12.5f, 2.5f), metal(pal::gunMetal, 21, 34));
  c.fill(rect(54, 23, 70, 4.5f, 1.5f), metal(pal::gunMetal, 23, 27.5f));
  // The tube magazine runs 1 px below the barrel and ends 12 px earlier, so both remain readable
  // as separate tubes.
  c.fill(rect(54, 28.5f, 58, 4.5f, 2), metal(shade(pal::gunMetal, -0.2f), 28, 33));
  // The pump is taller than the tube and overlaps the lower edge of the barrel, so it must come
  // after both.
  c.fill(rect(66, 26.5f, 30, 9, 3.5f), metal(kBlack, 26, 36));
  for (float x = 70; x < 94; x += 4) c.fill(rect(x, 27.5f, 1.2f, 7), hex(0x111214));
  c.fill(circle(121, 22.5f, 1.4f), hex(0xd8c048));
  c.fill(intersect(stroke(rect(38, 28, 12, 12, 4), 1.8f), rect(34, 34, 20, 10)), pal::gunMetal);
}

void famas(Canvas& c) {
  // Stock and receiver form one outline, because the working parts sit in the butt. The magazine
  // at x = 30..40 therefore lies behind the grip at 60..72.
  c.fill(poly({{6, 24}, {14, 22}, {96, 22}, {100, 33}, {70, 34}, {64, 35}, {40, 35}, {10, 42}, {6, 42}}), metal(kBlack, 22, 42));
  c.fill(rect(5, 24, 4, 18, 1.5f), hex(0x111214));
  c.fill(rect(96, 26, 26, 4, 1), metal(pal::gunMetal, 26, 30));
  c.fill(rect(118, 25, 5, 6, 1), pal::gunMetal);
  // The outline of a trapezoid gives a handle with an open middle; its lower edge runs along the
  // top of the body at y = 22.
  c.fill(stroke(poly({{26, 22}, {34, 12}, {90, 12}, {96, 22}}), 3), metal(kBlack, 10, 22));  // long carry handle
  c.fill(poly({{30, 35}, {39, 35}, {40, 52}, {31, 52}}), metal(pal::gunMetal, 35, 52));  // magazine behind the grip
  c.fill(poly({{64, 34}, {72, 34}, {69, 50}, {60, 49}}), metal(kBlack, 34, 50));
  c.fill(intersect(stroke(rect(52, 28, 14, 12, 4), 1.8f), rect(48, 34, 20, 10)), kBlack);
  c.fill(line(90, 33, 104, 48, 2), shade(kBlack, 0.15f));  // folded bipod leg
}

void f2000(Canvas& c) {
  Color o = hex(0x4e5a3c);
  // Two rounded boxes are united and the thumb hole is then subtracted. The hole stays transparent
  // instead of being painted in a background colour.
  Shape body = subtract(unite(rect(6, 18, 94, 22, 10), rect(30, 30, 50, 16, 7)), ellipse(60, 38, 7, 5));
  c.fill(body, metal(o, 18, 46));
  c.fill(rect(4, 20, 5, 19, 2), hex(0x111214));
  c.fill(rect(98, 24, 22, 6, 2), metal(pal::gunMetal, 24, 30));
  c.fill(rect(40, 11, 40, 6, 2), metal(hex(0x1c1d21), 11, 17));
  c.fill(rect(78, 10, 8, 8, 2), metal(hex(0x1c1d21), 10, 18));
  // Hangs 10 px below the butt, whose lower edge is at y = 40. Painted after the body, it also
  // covers 2 px of it.
  c.fill(rect(14, 38, 12, 12, 2), metal(pal::gunMetal, 38, 50));  // magazine well at the rear
  c.fill(line(12, 24, 90, 24, 1), shade(o, 0.3f), 0.6f);
}

// ---------------------------------------------------------------- medicines and food

Canvas icon(const std::function<void(Canvas&)>& f) {
  // The square counterpart of weapon(): a 64x64 canvas, the given drawing and the same finish. It
  // serves food, medicine, armour, ammunition and money.
  Canvas c(64, 64);
  f(c);
  finish(c);
  return c;
}

void bloodBag(Canvas& c) {
  // The tube goes first, so the lower edge of the bag covers its upper end.
  c.fill(line(32, 50, 32, 61, 2.5f), hex(0xb83030));
  c.fill(rect(14, 8, 36, 44, 8), fade(hex(0xe8eef2), 0.85f));
  // The blood begins at y = 20 while the bag begins at 8, which leaves an empty part at the top of
  // the bag.
  c.fill(rect(16, 20, 32, 30, 7), linear(16, 20, hex(0xc0202a), 48, 50, hex(0x6a0a10)));
  c.fill(rect(20, 24, 24, 12, 2), hex(0xf2f0ea));
  // The cross is made of two bars in one colour, both centred on (32, 30); move them together.
  c.fill(rect(29, 26, 6, 8), pal::healthRed);
  c.fill(rect(26, 27, 12, 6), pal::healthRed);
  c.fill(rect(26, 4, 12, 7, 2), hex(0xd8dde2));
  c.fill(rect(18, 12, 4, 30, 2), fade(hex(0xffffff), 0.5f));
}

void syringe(Canvas& c) {
  c.push();
  // The syringe is laid out flat around its middle with the needle towards +x, and the whole is
  // turned by -45 degrees. Parts can thus be edited in plain horizontal coordinates.
  c.translate(32, 32);
  c.rotate(-45);
  c.fill(rect(-30, -1, 4, 2), hex(0xc8ccd2));       // plunger rod end
  c.fill(rect(-29, -6, 3, 12, 1), hex(0x5a6068));   // plunger pad
  c.fill(rect(-26, -1.5f, 10, 3), hex(0xb0b4ba));
  c.fill(rect(-16, -8, 2.5f, 16, 1), hex(0xd8dce2));  // flange
  c.fill(rect(-14, -5.5f, 26, 11, 2.5f), fade(hex(0xe8f0f4), 0.9f));
  // The liquid is inset by 1.5 to 2 px in the glass barrel, so a rim of glass stays visible round
  // it.
  c.fill(rect(-12, -4, 22, 8, 2), linear(0, -4, hex(0x7ad8ff), 0, 4, hex(0x2a8ac8)));
  for (int k = 0; k < 4; ++k) c.fill(rect(-10 + k * 5, -5.5f, 1, 4), hex(0x2a3a4a));
  c.fill(rect(12, -2.5f, 4, 5, 1), hex(0x9aa0a8));
  c.fill(line(16, 0, 29, 0, 1.2f), hex(0xdadde2));
  c.pop();
}

void blister(Canvas& c) {
  c.push();
  c.translate(32, 32);
  c.rotate(-12);
  c.fill(rect(-22, -16, 44, 32, 4), linear(-22, -16, hex(0xe4e8ee), 22, 16, hex(0x9aa2ac)));
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 4; ++i) {
      // The cells lie at x = -15, -5, 5, 15 and y = -7, 7, which centres the grid on the turned
      // sheet.
      float x = -15 + i * 10, y = -7 + j * 14;
      // The last cell at (15, 7) gets an empty ring and skips the pill.
      if (i == 3 && j == 1) {
        c.fill(stroke(circle(x, y, 4), 1), hex(0x8a929c));  // a pushed-out cell
        continue;
      }
      c.fill(circle(x, y, 4.2f), radial(x - 1.5f, y - 1.5f, 5, hex(0xffffff), hex(0xf0a0b8)));
    }
  c.pop();
}

void pizza(Canvas& c) {
  Shape slice = poly({{8, 14}, {56, 10}, {32, 58}});
  c.fill(slice, hex(0xf2c94c));
  // The crust strip is wider than the slice and is cut to it, so its ends follow the slanted
  // sides.
  c.fill(intersect(slice, poly({{6, 8}, {58, 4}, {58, 16}, {6, 20}})), hex(0xc8863a));  // crust
  c.fill(line(8, 14, 56, 10, 5), hex(0xb87430));
  // Centres placed by hand. The discs are not cut to the slice, so each point must lie far enough
  // from the edge for a radius of 4.3.
  const float pep[][2] = {{22, 24}, {40, 23}, {31, 36}, {31, 47}, {45, 18}};
  for (auto& p : pep) c.fill(circle(p[0], p[1], 4.3f), radial(p[0] - 1, p[1] - 1, 5, hex(0xd84a3a), hex(0x9a2418)));
  c.fill(circle(18, 18, 1.5f), hex(0x4a8a3a));
  c.fill(circle(36, 30, 1.5f), hex(0x4a8a3a));
}

// Stacked from the bottom up: lower bun, patty, cheese, lettuce, upper bun and seeds. Each layer
// hides the upper or lower edge of its neighbour, so the order matters.
void burger(Canvas& c) {
  c.fill(rect(8, 42, 48, 10, 5), linear(0, 42, hex(0xe0a050), 0, 52, hex(0xa8682a)));
  c.fill(rect(6, 34, 52, 9, 4), linear(0, 34, hex(0x7a4a2a), 0, 43, hex(0x4a2a18)));  // patty
  c.fill(poly({{6, 34}, {58, 34}, {52, 40}, {42, 36}, {32, 41}, {22, 36}, {12, 40}}), hex(0xf2c230));  // cheese
  for (int k = 0; k < 6; ++k) c.fill(ellipse(10 + k * 9, 32, 6, 3), hex(0x5ab040));  // lettuce
  // The ellipse is cut at y = 31, which gives the upper bun a flat underside resting on the
  // lettuce.
  Shape top = intersect(ellipse(32, 32, 26, 22), rect(0, 0, 64, 31));
  c.fill(top, radial(24, 14, 30, hex(0xf0b060), hex(0xb0702a)));
  // The remainders by 2 and 3 break up the row: the first seeds fall at (14, 18), (22, 22), (26,
  // 26) and (34, 18).
  for (int k = 0; k < 7; ++k) c.fill(ellipse(14 + k * 6.0f + (k % 2) * 2, 18 + (k % 3) * 4, 1.6f, 1), hex(0xfff2c8));
}

void sausages(Canvas& c) {
  // Centres of the three sausages. The two short links at the end lie halfway between neighbours,
  // at (22, 37) and (39, 25), so they must move with this table.
  const float cs[][2] = {{14, 44}, {30, 30}, {48, 20}};
  for (int k = 0; k < 3; ++k) {
    float x = cs[k][0], y = cs[k][1];
    c.push();
    c.translate(x, y);
    c.rotate(-38);
    c.fill(rect(-12, -5.5f, 24, 11, 5.5f), linear(0, -5, hex(0xd06a4a), 0, 5, hex(0x8a3020)));
    c.fill(rect(-8, -4, 14, 2, 1), hex(0xf09a7a), 0.7f);
    c.pop();
  }
  c.fill(line(21, 38, 23, 36, 2), hex(0xe8d8b0));
  c.fill(line(38, 26, 40, 24, 2), hex(0xe8d8b0));
}

void hotdog(Canvas& c) {
  c.push();
  c.translate(32, 34);
  c.rotate(-20);
  // The rear half of the bun, then sausage and mustard, then the front half last, so the filling
  // appears to lie between the halves.
  c.fill(rect(-26, -2, 52, 14, 7), linear(0, -2, hex(0xe8b060), 0, 12, hex(0xb07830)));
  c.fill(rect(-29, -6, 58, 10, 5), linear(0, -6, hex(0xd8704a), 0, 4, hex(0x9a3a22)));
  Shape zig{[](float x, float y) {
              // Centre line of the mustard: a wave with a period of about 11.4 px that swings
              // between -3.2 and 1.2. With the 1 px half-width the ink spans -4.2..2.2, inside the
              // shape's box of -5..3; a larger swing needs a larger box.
              float target = -1 + 2.2f * std::sin(x * 0.55f);
              return std::fabs(y - target) - 1.0f;
            },
            -22, -5, 22, 3};
  c.fill(zig, hex(0xf2d030));
  c.fill(rect(-26, 4, 52, 10, 6), linear(0, 4, hex(0xf0c070), 0, 14, hex(0xb88040)));
  c.pop();
}

void fish(Canvas& c) {
  // The fish looks to the left. The tail comes first, so the body covers its root.
  c.fill(poly({{46, 32}, {60, 20}, {58, 32}, {60, 44}}), hex(0x6a8aa8));
  c.fill(ellipse(28, 32, 24, 12), linear(0, 20, hex(0xb8d0e0), 0, 44, hex(0x4a6a8a)));
  c.fill(poly({{22, 21}, {34, 14}, {38, 22}}), hex(0x6a8aa8));
  c.fill(circle(12, 29, 2.6f), hex(0xffffff));
  c.fill(circle(12, 29, 1.4f), hex(0x101418));
  c.fill(stroke(ellipse(20, 32, 6, 10), 1), hex(0x4a6a8a));
  for (int k = 0; k < 3; ++k) c.fill(line(28 + k * 6, 28, 32 + k * 6, 34, 0.8f), hex(0x7a98b0));
}

void ampoules(Canvas& c) {
  // One tint per ampoule; the loop below indexes this list with k, so both must have the same
  // length.
  const Color tints[] = {hex(0xf2c040), hex(0x7ad0f0), hex(0xe87aa0)};
  for (int k = 0; k < 3; ++k) {
    float x = 16 + k * 16;
    c.fill(rect(x - 5, 26, 10, 28, 4), fade(hex(0xeaf2f6), 0.9f));
    // The liquid starts 8 px below the shoulder of the glass and is 1 px narrower on each side,
    // which leaves the glass visible as a rim.
    c.fill(rect(x - 4, 34, 8, 19, 3), tints[k]);
    c.fill(rect(x - 2, 18, 4, 9, 1), fade(hex(0xeaf2f6), 0.9f));
    c.fill(ellipse(x, 14, 3.5f, 5), fade(hex(0xeaf2f6), 0.9f));
    c.fill(rect(x - 3, 30, 1.5f, 20, 0.7f), hex(0xffffff), 0.7f);
  }
}

void sandwich(Canvas& c) {
  Shape tri = poly({{6, 50}, {58, 50}, {32, 10}});
  // The same triangle, grown by 2 px and painted underneath, becomes the crust.
  c.fill(inflate(tri, 2), hex(0xc8903a));
  c.fill(tri, hex(0xf2e0b0));
  // The three fillings are stacked strips. Each starts where the last one ended and is 2 px
  // shorter on both sides, which roughly follows the slope of the bread.
  c.fill(poly({{10, 44}, {54, 44}, {52, 40}, {12, 40}}), hex(0x5ab040));
  c.fill(poly({{12, 40}, {52, 40}, {50, 36}, {14, 36}}), hex(0xe88a9a));
  c.fill(poly({{14, 36}, {50, 36}, {48, 33}, {16, 33}}), hex(0xf2c230));
  c.fill(stroke(tri, 1), hex(0xd8b070));
}

void steak(Canvas& c) {
  Shape meat{[](float x, float y) {
               // Works in polar form round the centre of the icon: the angle picks the radius, and
               // the two sines make the outline uneven.
               float dx = x - 32, dy = y - 32, a = std::atan2(dy, dx);
               // The radius stays between 17.5 and 26.5. Horizontally that spans at most
               // 5.5..58.5; the factor 1.5 on dy squeezes the height to about 21.6 px either way,
               // 10.4..53.6. Both fit the box of 4..60 by 8..56, which must grow if the radius
               // does.
               float r = 22 + 3 * std::sin(a * 2 + 1) + 1.5f * std::sin(a * 5);
               return std::sqrt(dx * dx + dy * dy * 1.5f) - r;
             },
             4, 8, 60, 56};
  c.fill(meat, hex(0xf0e0d0));
  // Shrinking the same outline by 3 px leaves a pale rim of fat all round.
  c.fill(inflate(meat, -3), radial(28, 28, 26, hex(0xa04a30), hex(0x6a2a18)));
  // The grill marks are cut to the shrunken shape, so they end at the meat and leave the rim
  // clean.
  for (int k = 0; k < 4; ++k) c.fill(intersect(inflate(meat, -3), line(14 + k * 9, 46, 26 + k * 9, 18, 2.2f)), hex(0x3a1a10));
  c.fill(circle(40, 36, 3), hex(0xf0e0d0));
}

void sushi(Canvas& c) {
  for (int k = 0; k < 2; ++k) {
    // The second piece is 24 px to the right and 6 px lower; every part is placed from this x and
    // y.
    float x = 20 + k * 24, y = 30 + k * 6;
    c.fill(rect(x - 12, y - 2, 24, 14, 6), hex(0xf6f4ee));
    c.fill(rect(x - 13, y - 8, 26, 10, 5), linear(x - 13, 0, hex(0xf8a070), x + 13, 0, hex(0xe86a40)));
    for (int s = 0; s < 3; ++s) c.fill(line(x - 8 + s * 6, y - 7, x - 5 + s * 6, y + 1, 1.2f), hex(0xffd0b0));
    // The dark band is painted last, as it wraps both the topping and the rice.
    c.fill(rect(x - 3, y - 8, 6, 20, 1), hex(0x203a28));
  }
}

void pillBottle(Canvas& c) {
  c.fill(rect(16, 18, 32, 40, 5), linear(16, 0, hex(0xf29a30), 48, 0, hex(0xb8601a)));
  c.fill(rect(14, 6, 36, 13, 3), linear(0, 6, hex(0xffffff), 0, 19, hex(0xc8ccd2)));
  // Ridges of the cap at a 4.3 px step. The last one ends at about x = 47, inside the cap's
  // 14..50.
  for (int k = 0; k < 8; ++k) c.fill(rect(16 + k * 4.3f, 7, 1.2f, 11), hex(0xb0b4ba));
  c.fill(rect(16, 28, 32, 18), hex(0xf6f4ee));
  c.fill(rect(20, 32, 24, 3, 1), hex(0x3a7ac8));
  c.fill(rect(20, 38, 16, 2, 1), hex(0x9aa0a8));
  c.fill(rect(19, 20, 4, 34, 2), hex(0xffffff), 0.35f);
}

void medBox(Canvas& c) {
  // The outline of the whole box is filled first, so that no background shows through where the
  // faces painted over it meet.
  c.fill(poly({{8, 22}, {40, 14}, {56, 22}, {56, 50}, {24, 58}, {8, 50}}), hex(0xd8dde4));
  c.fill(poly({{8, 22}, {24, 30}, {24, 58}, {8, 50}}), linear(8, 0, hex(0xe8ecf0), 24, 0, hex(0xc8ced6)));
  c.fill(poly({{24, 30}, {56, 22}, {56, 50}, {24, 58}}), linear(24, 0, hex(0xf6f8fa), 56, 0, hex(0xdde2e8)));
  // The stripe falls by 8 px over the 32 px width, the same slope as the upper edge of the face
  // from (24, 30) to (56, 22), so it appears to lie on it.
  c.fill(poly({{24, 40}, {56, 32}, {56, 38}, {24, 46}}), hex(0x3aa860));
  c.fill(poly({{8, 22}, {40, 14}, {56, 22}, {24, 30}}), hex(0xffffff));
  c.fill(rect(36, 24, 4, 12), hex(0x3aa860));
  c.fill(rect(32, 28, 12, 4), hex(0x3aa860));
  c.fill(circle(50, 56, 4), radial(49, 55, 5, hex(0xffffff), hex(0xf0e070)));
}

void chips(Canvas& c) {
  Shape bag = poly({{12, 10}, {52, 10}, {56, 56}, {8, 56}});
  c.fill(bag, linear(8, 0, hex(0xf2d030), 56, 0, hex(0xd8a020)));
  // Eight teeth of 5 px each cover x = 12..52, exactly the upper edge of the bag; a different bag
  // width needs a different count or step.
  for (int k = 0; k < 8; ++k) c.fill(poly({{12 + k * 5.0f, 10}, {14.5f + k * 5.0f, 5}, {17 + k * 5.0f, 10}}), hex(0xe8b828));
  c.fill(rect(8, 50, 48, 6, 1), hex(0xd83a2a));
  c.fill(rect(12, 10, 40, 6), hex(0xd83a2a));
  c.fill(ellipse(32, 34, 14, 10), hex(0xd83a2a));
  c.fill(ellipse(32, 34, 9, 6.5f), radial(30, 32, 10, hex(0xfff0a0), hex(0xf0b030)));
  c.fill(line(46, 16, 50, 48, 2), hex(0xffffff), 0.35f);
}

void firstAid(Canvas& c) {
  c.fill(stroke(rect(22, 6, 20, 14, 5), 3.5f), hex(0x2a2a30));
  c.fill(rect(6, 14, 52, 42, 6), linear(0, 14, hex(0xe84040), 0, 56, hex(0xa81c22)));
  c.fill(rect(6, 28, 52, 3), hex(0x8a1418));
  // Both bars of the cross are 30 px long and meet at (32, 35), the centre of the case. They
  // follow the dark lid line, which would otherwise run through the cross.
  c.fill(rect(27, 20, 10, 30, 1), hex(0xffffff));
  c.fill(rect(17, 30, 30, 10, 1), hex(0xffffff));
  c.fill(rect(10, 16, 44, 3, 1.5f), hex(0xffffff), 0.3f);
}

void wrap(Canvas& c) {
  c.push();
  c.translate(32, 32);
  c.rotate(-35);
  c.fill(rect(-26, -11, 46, 22, 11), linear(0, -11, hex(0xf2dca0), 0, 11, hex(0xc8a460)));
  for (int k = 0; k < 5; ++k) c.fill(circle(-16 + k * 8.0f, -4 + (k % 2) * 7, 1.6f), hex(0xb88a40), 0.6f);
  // The open end is a disc centred on the right end of the roll at x = 20. The filling is painted
  // inside it, leaving a rim of tortilla.
  c.fill(ellipse(20, 0, 6, 11), hex(0xf2dca0));
  c.fill(ellipse(20, 0, 4.5f, 9), hex(0x5ab040));
  c.fill(circle(19, -3, 2.5f), hex(0xe04a3a));
  c.fill(circle(21, 3, 2.2f), hex(0xf2c230));
  c.pop();
}

void drumstick(Canvas& c) {
  // Bone and knobs come first, so the meat covers the upper end of the bone.
  c.fill(line(40, 40, 54, 54, 6), hex(0xf2ece0));
  c.fill(circle(55, 51, 4), hex(0xf2ece0));
  c.fill(circle(51, 56, 4), hex(0xf2ece0));
  c.push();
  c.translate(26, 26);
  c.rotate(45);
  c.fill(ellipse(0, 0, 22, 15), radial(-6, -6, 26, hex(0xe8a050), hex(0x9a5420)));
  c.fill(ellipse(-6, -6, 8, 4), hex(0xf8c878), 0.6f);
  c.pop();
}

void nachos(Canvas& c) {
  c.fill(intersect(ellipse(32, 44, 28, 14), rect(0, 40, 64, 24)), linear(0, 40, hex(0xd84a3a), 0, 58, hex(0x8a2a1a)));
  // Each row holds x, y and an angle in degrees for one chip. Later rows lie on top of earlier
  // ones.
  const float ch[][3] = {{18, 30, -20}, {32, 26, 10}, {46, 32, 35}, {26, 36, 70}, {40, 38, -50}};
  for (auto& t : ch) {
    c.push();
    c.translate(t[0], t[1]);
    c.rotate(t[2]);
    c.fill(poly({{-10, 7}, {10, 7}, {0, -11}}), linear(0, -11, hex(0xf6d070), 0, 7, hex(0xd8a030)));
    c.pop();
  }
  c.fill(ellipse(32, 32, 10, 4), hex(0xf2b820));
  // Painted last, so the rim of the bowl covers the lower corners of the chips and they seem to
  // stand in it.
  c.fill(rect(4, 40, 56, 4, 2), hex(0xb83020));
}

void tunaCan(Canvas& c) {
  // Side and base use the same horizontal gradient and the same 48 px width, so the rectangle and
  // the ellipse read as one cylinder.
  c.fill(rect(8, 28, 48, 20, 2), linear(8, 0, hex(0x2a5aa8), 56, 0, hex(0x1a3a78)));
  c.fill(ellipse(32, 48, 24, 8), linear(8, 0, hex(0x2a5aa8), 56, 0, hex(0x1a3a78)));
  c.fill(rect(8, 34, 48, 6), hex(0xf2c230));
  // The lid has the radii of the base ellipse and sits 20 px higher, at the upper edge of the
  // side.
  c.fill(ellipse(32, 28, 24, 8), linear(0, 20, hex(0xe8ecf0), 0, 36, hex(0x9aa2ac)));
  c.fill(stroke(ellipse(32, 28, 20, 6), 1.2f), hex(0x8a929c));
  c.fill(stroke(ellipse(40, 26, 5, 2.5f), 1.8f), hex(0x6a727c));
  c.fill(ellipse(18, 42, 4, 3), hex(0xf08a9a));
}

// ---------------------------------------------------------------- armour

const Color kLevel[] = {hex(0xb87a48), hex(0xc8ccd4), hex(0xf2c230)};  // bronze, silver, gold

// Paints as many chevrons as the level, upwards from y = 54 in steps of 8; level 3 gives 54, 46
// and 38. All of them take the colour of the level itself, so level 2 shows two silver ones. The
// level must not exceed 3, the length of kLevel.
void levelPips(Canvas& c, int level) {
  for (int k = 0; k < level; ++k) {
    float x = 54, y = 54 - k * 8;
    c.fill(poly({{x - 6, y}, {x, y - 5}, {x + 6, y}, {x + 6, y + 3}, {x, y - 2}, {x - 6, y + 3}}), kLevel[level - 1]);
  }
}

// lv must be 1 to 3, as it indexes the colour list; the other armour functions share this rule.
// Details add up: level 2 brings the band and strap, and level 3 keeps them and adds visor, rail
// and mount.
Canvas helmet(int lv) {
  return icon([lv](Canvas& c) {
    const Color base[] = {hex(0x9a8a5a), hex(0x56663a), hex(0x26282c)};
    Color b = base[lv - 1];
    // The ellipse is cut at y = 40, and the brim painted next hides the cut.
    Shape dome = intersect(ellipse(30, 36, 24, 24), rect(0, 0, 64, 40));
    c.fill(dome, radial(22, 20, 32, shade(b, 0.3f), shade(b, -0.3f)));
    c.fill(rect(4, 36, 52, 6, 3), shade(b, -0.2f));  // brim
    if (lv >= 2) {
      // Intersecting with the dome makes the ends of the band follow its curve.
      c.fill(intersect(dome, rect(0, 26, 64, 5)), shade(b, -0.35f));  // band
      c.fill(line(10, 42, 16, 54, 2), hex(0x3a3226));                 // chin strap
      c.fill(line(50, 42, 44, 54, 2), hex(0x3a3226));
      c.fill(line(16, 54, 44, 54, 2), hex(0x3a3226));
    }
    if (lv == 3) {
      c.fill(rect(10, 38, 40, 9, 4), linear(0, 38, hex(0x5a8ab8), 0, 47, hex(0x1a2a3a)));  // visor
      c.fill(rect(12, 39, 16, 2, 1), hex(0xffffff), 0.5f);
      c.fill(rect(44, 22, 10, 5, 1), hex(0x4a4c52));  // side rail
      c.fill(rect(26, 10, 8, 6, 1.5f), hex(0x4a4c52));  // mount
    }
    // The chevrons go on last, so no part of the armour can cover them.
    levelPips(c, lv);
  });
}

Canvas vest(int lv) {
  return icon([lv](Canvas& c) {
    const Color base[] = {hex(0xa8946a), hex(0x56663a), hex(0x2a2c30)};
    Color b = base[lv - 1];
    Shape body = poly({{12, 10}, {22, 8}, {26, 16}, {38, 16}, {42, 8}, {52, 10}, {54, 56}, {10, 56}});
    c.fill(body, linear(10, 8, shade(b, 0.2f), 54, 56, shade(b, -0.25f)));
    c.fill(line(32, 18, 32, 56, 1.4f), shade(b, -0.4f));
    if (lv >= 2)
      for (int k = 0; k < 3; ++k) {
        // Pouches 11 px wide at a 13.5 px step: x = 13, 26.5 and 40, the last ending at 51, inside
        // the vest.
        c.fill(rect(13 + k * 13.5f, 38, 11, 14, 2), shade(b, -0.15f));
        c.fill(rect(13 + k * 13.5f, 38, 11, 4, 1.5f), shade(b, -0.3f));
      }
    // The heavy vest replaces the chest seam with a plate. Its two shoulder pieces mirror each
    // other about x = 32, so a change to one needs the matching change to the other.
    if (lv == 3) {
      c.fill(rect(16, 20, 32, 16, 3), linear(0, 20, hex(0x5a5e66), 0, 36, hex(0x2a2c30)));  // front plate
      c.fill(poly({{12, 10}, {22, 8}, {24, 14}, {14, 16}}), hex(0x44474e));
      c.fill(poly({{52, 10}, {42, 8}, {40, 14}, {50, 16}}), hex(0x44474e));
    } else {
      c.fill(line(20, 24, 44, 24, 1.5f), shade(b, -0.3f));
    }
    levelPips(c, lv);
  });
}

Canvas gloves(int lv) {
  return icon([lv](Canvas& c) {
    const Color base[] = {hex(0x8a5a32), hex(0x56663a), hex(0x26282c)};
    Color b = base[lv - 1];
    for (int s = 0; s < 2; ++s) {
      c.push();
      c.translate(s ? 42 : 22, 34);
      c.rotate(s ? 12 : -12);
      // The second glove is the same drawing mirrored in its own frame, so the thumbs of both
      // point to the middle of the icon. The transform is set up per glove and dropped by the pop
      // at the end of the loop.
      c.scale(s ? -1 : 1, 1);
      c.fill(rect(-8, 8, 16, 12, 3), shade(b, -0.25f));  // cuff
      c.fill(rect(-9, -8, 18, 18, 5), linear(-9, 0, shade(b, 0.2f), 9, 0, shade(b, -0.2f)));
      for (int f = 0; f < 4; ++f) c.fill(rect(-8.5f + f * 4.5f, -20, 4, 14, 2), shade(b, 0.05f * f));
      c.fill(line(8, 2, 13, -6, 5), shade(b, -0.1f));  // thumb
      if (lv >= 2) c.fill(rect(-8, -9, 16, 4, 2), shade(b, -0.4f));
      // The knuckle plates use the finger step of 4.5 px and are 1 px narrower, so each is centred
      // on its finger.
      if (lv == 3)
        for (int f = 0; f < 4; ++f) c.fill(rect(-8 + f * 4.5f, -16, 3, 4, 1), hex(0x6a6e76));
      c.pop();
    }
    levelPips(c, lv);
  });
}

Canvas boots(int lv) {
  return icon([lv](Canvas& c) {
    const Color base[] = {hex(0x7a4a28), hex(0x8a7a50), hex(0x222326)};
    Color b = base[lv - 1];
    for (int s = 0; s < 2; ++s) {
      // The second boot is 22 px to the right and 4 px lower, and is painted later, so it stands
      // in front of the first.
      float x = 8 + s * 22, y = 8 + s * 4;
      c.fill(rect(x, y, 16, 30, 3), linear(x, 0, shade(b, 0.2f), x + 16, 0, shade(b, -0.2f)));
      c.fill(rect(x, y + 26, 26, 14, 5), linear(0, y + 26, shade(b, 0.1f), 0, y + 40, shade(b, -0.2f)));
      c.fill(rect(x - 1, y + 38, 28, 5, 2), hex(0x1a1a1c));
      for (int k = 0; k < 3; ++k) c.fill(line(x + 3, y + 6 + k * 6, x + 13, y + 6 + k * 6, 1.2f), shade(b, -0.45f));
      // The cap ends at x + 26, flush with the front of the foot, and must come after the foot.
      if (lv == 3) c.fill(rect(x + 16, y + 28, 10, 10, 4), hex(0x8a9099));  // steel toe cap
      if (lv >= 2) c.fill(rect(x, y, 16, 4, 1.5f), shade(b, -0.35f));
    }
    levelPips(c, lv);
  });
}

// ---------------------------------------------------------------- ammunition and money

struct AmmoKind {
  // code does double duty: it is the ending of the registered paths and it selects the branch in
  // ammoBox() and ammoGlyph(). Renaming one changes both. label is the text printed on the
  // ordinary box.
  const char* code;
  const char* label;
  Color color;
};
// Needs static lifetime, because addItems() hands out pointers to these entries that are used when
// the pictures are made later.
const AmmoKind kAmmo[] = {{"5", "5", hex(0x4a7a3a)},   {"7", "7", hex(0x9a6a2a)},   {"9", "9", hex(0x3a6aa8)},
                          {"50", "50", hex(0x6a4a8a)}, {"Misil", "", hex(0x8a3a2a)}, {"GAS", "", hex(0xc83028)}};

Canvas ammoBox(const AmmoKind& k) {
  return icon([&k](Canvas& c) {
    // Turned into a std::string so that == compares the text; two const char pointers would be
    // compared by address.
    std::string code = k.code;
    if (code == "GAS") {  // jerrycan
      c.fill(rect(12, 10, 40, 48, 5), linear(12, 0, hex(0xe04030), 52, 0, hex(0x981a14)));
      c.fill(poly({{12, 22}, {24, 10}, {12, 10}}), hex(0x1a1a1c), 0);
      c.fill(stroke(poly({{18, 26}, {46, 50}}), 3), hex(0x7a1410));
      c.fill(stroke(poly({{46, 26}, {18, 50}}), 3), hex(0x7a1410));
      c.fill(rect(16, 4, 20, 8, 2), hex(0x7a1410));
      c.fill(rect(40, 2, 8, 12, 2), hex(0x303236));
      return;
    }
    if (code == "Misil") {  // crate with a warhead
      c.fill(rect(6, 30, 52, 26, 2), linear(0, 30, hex(0x8a6a3a), 0, 56, hex(0x5a4222)));
      // Inside this loop k is the plank number and hides the ammunition kind of the same name.
      for (int k = 0; k < 3; ++k) c.fill(rect(6, 34 + k * 8, 52, 1.2f), hex(0x4a3418));
      c.fill(ellipse(30, 22, 14, 8), linear(0, 14, hex(0x6a8a4a), 0, 30, hex(0x3a5226)));
      c.fill(poly({{40, 15}, {58, 22}, {40, 29}}), hex(0x4a6a36));
      c.fill(rect(8, 19, 10, 6, 1), pal::gunMetal);
      return;
    }
    Color b = hex(0x4e5a36);
    c.fill(rect(6, 18, 52, 38, 3), linear(0, 18, shade(b, 0.2f), 0, 56, shade(b, -0.25f)));
    c.fill(rect(4, 14, 56, 8, 2), shade(b, -0.15f));
    c.fill(stroke(rect(22, 6, 20, 12, 4), 3), hex(0x2a2c30));
    c.fill(rect(6, 24, 52, 4), k.color);
    // cartridges peeking out
    for (int i = 0; i < 4; ++i) {
      float x = 14 + i * 10;
      c.fill(rect(x, 8, 6, 8), pal::brass);
      c.fill(ellipse(x + 3, 8, 3, 2.5f), shade(pal::brass, code == "9" ? -0.2f : -0.4f));
    }
    // The lid is painted over the cartridges, covering them from y = 14 down, so they seem to
    // stick out from behind it.
    c.fill(rect(4, 14, 56, 8, 2), shade(b, -0.15f));
    // A character takes 4 cells of 3 px, the last of which is spacing that must not count at the
    // end. "5" is 12 - 3 = 9 px wide and starts at x = 27.5; "50" is 21 px wide and starts at
    // 21.5.
    float w = 4 * std::string(k.label).size() * 3.0f - 3;
    tinyText(c, 32 - w / 2, 33, k.label, 3, hex(0xf2e0a0));
  });
}

/// The picture of one ammunition kind: a cartridge, rocket or fuel drop.
void ammoGlyph(Canvas& c, const std::string& code, float s) {
  // All branches are designed for a 48x48 area with its middle at (24, 24). The scale works from
  // the canvas origin, so at s = 0.8 the middle moves to 19.2 and the caller has to shift the
  // result.
  c.push();
  c.scale(s, s);
  if (code == "Misil") {
    c.push();
    c.translate(24, 24);
    c.rotate(-45);
    c.fill(rect(-14, -4, 22, 8, 2), hex(0x5a6a3a));
    c.fill(poly({{8, -6}, {18, 0}, {8, 6}}), hex(0x8a3a2a));
    c.fill(poly({{-14, -4}, {-18, -8}, {-10, -4}}), hex(0x3a3c40));
    c.fill(poly({{-14, 4}, {-18, 8}, {-10, 4}}), hex(0x3a3c40));
    c.pop();
  } else if (code == "GAS") {
    // Circle and triangle become one shape, so the gradient runs through the whole drop. The
    // triangle's base lies inside the circle and leaves no step.
    Shape drop = unite(circle(24, 30, 11), poly({{14, 25}, {24, 6}, {34, 25}}));
    c.fill(drop, radial(20, 24, 16, hex(0xffc040), hex(0xd84a10)));
    c.fill(ellipse(20, 28, 3, 5), hex(0xffffff), 0.5f);
  } else {
    // Length and width per calibre code. The last values, 28 and 7, serve "5" and also any code
    // not named here, so a new kind gets a cartridge even without its own case.
    float len = code == "9" ? 20 : (code == "50" ? 36 : (code == "7" ? 32 : 28));
    float wid = code == "9" ? 10 : (code == "50" ? 12 : (code == "7" ? 9 : 7));
    c.push();
    c.translate(24, 24);
    c.rotate(-45);
    // The case takes the first 62 percent of the length, from -len / 2 to 0.12 * len; for 28 that
    // is -14 to 3.36.
    c.fill(rect(-len / 2, -wid / 2, len * 0.62f, wid, 1), linear(0, -wid / 2, hex(0xf6d070), 0, wid / 2, hex(0xa87a20)));
    c.fill(rect(-len / 2 - 1, -wid / 2 - 1, 2.5f, wid + 2, 0.5f), hex(0xa87a20));
    // The bullet starts half a pixel inside the case to close the seam. Its ellipse is centred at
    // 0.32 * len with a radius of 0.18 * len, so it ends at exactly len / 2 and the cartridge
    // stays centred on the origin.
    Shape tip = unite(rect(len * 0.12f - 0.5f, -wid / 2 + 0.6f, len * 0.2f, wid - 1.2f), ellipse(len * 0.32f, 0, len * 0.18f, wid / 2 - 0.6f));
    c.fill(tip, linear(0, -wid / 2, hex(0xe0a070), 0, wid / 2, hex(0x8a4a20)));
    c.pop();
  }
  c.pop();
}

Canvas coins() {
  return icon([](Canvas& c) {
    for (int k = 0; k < 5; ++k) {
      // The coins go up in steps of 6 px, from y = 50 to 26, and each covers part of the one
      // below. The darker copy 2 px lower forms its edge.
      float y = 50 - k * 6;
      c.fill(ellipse(26, y + 2, 16, 6), hex(0xa8781a));
      c.fill(ellipse(26, y, 16, 6), radial(22, y - 2, 18, hex(0xffe080), hex(0xd8a020)));
    }
    c.fill(ellipse(46, 50, 12, 5), hex(0x8a8e96));
    c.fill(ellipse(46, 48, 12, 5), radial(43, 46, 13, hex(0xf2f4f8), hex(0xa8acb4)));
    // The engraved ring belongs to the top coin, whose centre is at y = 26; a different number of
    // coins or step means moving it.
    c.fill(stroke(ellipse(26, 26, 10, 3.5f), 1), hex(0xb88a20));
  });
}

// x and y give the middle of the note and rot its angle in degrees. The note is 48x24 px before
// turning.
void banknote(Canvas& c, float x, float y, float rot, Color col) {
  c.push();
  c.translate(x, y);
  c.rotate(rot);
  c.fill(rect(-24, -12, 48, 24, 2), linear(-24, -12, shade(col, 0.25f), 24, 12, shade(col, -0.15f)));
  c.fill(stroke(rect(-21, -9, 42, 18, 2), 1.2f), shade(col, -0.35f));
  c.fill(circle(0, 0, 6), shade(col, 0.35f));
  c.fill(stroke(circle(0, 0, 6), 1), shade(col, -0.35f));
  // This mark and the next one are half-turn images of each other, so the note looks the same
  // upside down.
  c.fill(rect(-18, -6, 6, 3, 1), shade(col, -0.3f));
  c.fill(rect(12, 3, 6, 3, 1), shade(col, -0.3f));
  c.pop();
}

}  // namespace

// Stores a path, a description and a drawing function per picture and paints nothing itself. The
// functions outlive this call, so they must hold copies of what they need, or pointers to static
// data, but no references to locals.
void addItems(Registry& r) {
  // Weapons, by item id order.
  auto add = [&](const std::string& path, const std::string& what, std::function<Canvas()> f) {
    // Appends the shared size and direction note to every weapon description, so callers give the
    // plain text.
    r.push_back({path, what + " (128x64, muzzle right)", std::move(f)});
  };
  // Starting point for two more rifles below, which copy it and change some fields. A change here
  // reaches them unless they set that field again.
  LongGun m16;
  m16.carry = true;
  m16.hx1 = 100;
  m16.muzzle = 122;
  m16.magX = 54;
  m16.gripX = 42;
  m16.magLen = 18;
  // [=] stores a copy of the settings in the function. A reference would dangle once addItems()
  // returns, and the copy also keeps later changes to the variable out.
  add("Armas/M16", "assault rifle: fixed stock, carry handle, long barrel", [=] { return longGun(m16); });

  LongGun sks;
  // With the full-length stock there is no separate handguard, so hand stays unused and furn
  // colours all the wood.
  sks.stock = 6;
  sks.furn = pal::wood;
  sks.mag = 6;
  sks.magX = 52;
  sks.rx0 = 42;
  sks.hx1 = 100;
  // The stock itself serves as the grip; the trigger guard then sits at rx0 + 4 = 46, just behind
  // the internal magazine at 52.
  sks.grip = false;
  sks.bolt = true;
  sks.bayonet = true;
  sks.gasTube = true;
  sks.bands = true;
  add("Armas/SKS", "semi-automatic carbine: full wooden stock, folded bayonet", [=] { return longGun(sks); });

  LongGun m4 = m16;
  // The copied handle must be switched off, as the red-dot sight set below takes the same place.
  m4.carry = false;
  m4.stock = 4;
  m4.butt = 10;
  m4.rx0 = 42;
  m4.hx1 = 92;
  m4.muzzle = 114;
  m4.magX = 56;
  m4.gripX = 44;
  m4.rail = true;
  m4.reddot = true;
  m4.frontSight = false;
  add("Armas/M4A1", "carbine: telescopic stock, railed handguard, red-dot sight", [=] { return longGun(m4); });

  // Base for six more guns: four copy it directly and two more copy rpk. Check all of them after
  // changing a field here.
  LongGun ak;
  ak.stock = 2;
  ak.furn = pal::wood;
  ak.hand = pal::wood;
  ak.mag = 2;
  ak.magLen = 22;
  ak.magX = 60;
  ak.rx0 = 42;
  ak.rx1 = 76;
  ak.hx1 = 96;
  ak.muzzle = 118;
  ak.gripX = 48;
  ak.gasTube = true;
  add("Armas/AK", "assault rifle: wooden stock and handguard, curved magazine", [=] { return longGun(ak); });

  LongGun ak74 = ak;
  ak74.furn = kPlum;
  ak74.hand = kPlum;
  ak74.magC = kBakelite;
  ak74.brake = true;
  add("Armas/AK74", "assault rifle: plum furniture, orange curved magazine, muzzle brake", [=] { return longGun(ak74); });

  LongGun ar15 = m16;
  // Switches off the inherited handle, which would lie behind the scope.
  ar15.carry = false;
  ar15.scope = true;
  ar15.furn = kFde;
  ar15.hand = kFde;
  ar15.magC = kFde;
  ar15.muzzle = 118;
  ar15.hx1 = 96;
  ar15.frontSight = false;
  add("Armas/AR15", "sporting rifle: tan furniture, telescopic sight", [=] { return longGun(ar15); });

  LongGun an94 = ak;
  an94.furn = kBlack;
  an94.hand = kBlack;
  an94.magC = kBlack;
  // The frame stock is painted in dark metal, so furn colours nothing but the grip here.
  an94.stock = 5;
  // Turns the magazine about its upper rear corner; drawLongGun() reverses the sign before
  // rotating.
  an94.magTilt = -14;
  an94.muzzle = 122;
  an94.brake = true;
  an94.rail = true;
  add("Armas/AN94", "assault rifle: black, frame stock, forward-canted magazine", [=] { return longGun(an94); });

  add("Armas/Colt1911", "pistol: steel slide, wooden grips, hammer",
      [] { return weapon([](Canvas& c) { pistol(c, hex(0x7a8088), hex(0x6a7078), pal::wood, 70, 12, true, false); }); });
  // The pistols differ in colours, size and the two switches. A slide length of 84 spans x =
  // 22..106, against 29..99 for 70 and 32..96 for 64.
  add("Armas/DESERT EAGLE", "large pistol: chunky silver slide",
      [] { return weapon([](Canvas& c) { pistol(c, hex(0xb8bcc4), hex(0x9aa0a8), kBlack, 84, 16, true, true); }); });
  add("Armas/PistolaDefault", "default pistol: black polymer",
      [] { return weapon([](Canvas& c) { pistol(c, hex(0x2e3034), hex(0x26282c), hex(0x1e1f22), 64, 12, false, false); }); });

  LongGun svd;
  svd.stock = 3;
  svd.furn = pal::wood;
  svd.hand = pal::wood;
  svd.grip = false;
  // The receiver is 26 px long, so 26 + 8 gives exactly the scope's least length of 34.
  svd.scope = true;
  svd.rx0 = 42;
  svd.rx1 = 68;
  svd.hx1 = 90;
  svd.muzzle = 124;
  svd.magX = 56;
  svd.magLen = 12;
  svd.brake = true;
  add("Armas/SVD", "sniper rifle: skeleton wooden stock, long barrel, scope", [=] { return longGun(svd); });

  // Drawings that take nothing but the canvas go to weapon() directly; no settings have to be
  // captured.
  add("Armas/FAMAS", "bullpup rifle: full-length carry handle, magazine behind the grip",
      [] { return weapon(famas); });
  add("Armas/FN F2000", "bullpup rifle: smooth olive body, optic", [] { return weapon(f2000); });

  LongGun fal;
  fal.rx0 = 40;
  fal.rx1 = 76;
  fal.hx1 = 98;
  fal.muzzle = 120;
  fal.magX = 58;
  fal.magLen = 16;
  fal.brake = true;
  fal.hand = hex(0x3a3c40);
  add("Armas/FN FAL", "battle rifle: long receiver, straight magazine, flash hider", [=] { return longGun(fal); });

  // The receiver is 40 px long, which stretches the carry handle to x = 42..72. The ammunition box
  // has a fixed size, so magLen is left alone.
  LongGun minimi;
  minimi.rx0 = 38;
  minimi.rx1 = 78;
  minimi.hx1 = 96;
  minimi.muzzle = 122;
  minimi.mag = 3;
  minimi.magX = 52;
  minimi.magC = hex(0x5a6a3a);
  minimi.carry = true;
  minimi.bipod = true;
  minimi.vents = true;
  add("Armas/FN MINIMI", "light machine gun: ammunition box, bipod, carry handle", [=] { return longGun(minimi); });

  LongGun galil = ak;
  galil.furn = kBlack;
  galil.hand = pal::wood;
  galil.magC = kBlack;
  galil.stock = 5;
  galil.carry = true;
  // Shortens the inherited curved magazine from 22 to 18, so it ends at about y = 51.6 instead of
  // 56.
  galil.magLen = 18;
  add("Armas/GALIL", "assault rifle: folding frame stock, wooden handguard, carry handle", [=] { return longGun(galil); });

  LongGun hk23;
  hk23.rx0 = 38;
  hk23.rx1 = 76;
  hk23.hx1 = 100;
  hk23.muzzle = 122;
  hk23.mag = 3;
  hk23.magX = 54;
  hk23.magC = pal::gunMetal;
  hk23.bipod = true;
  hk23.vents = true;
  hk23.hand = hex(0x3a3c40);
  add("Armas/HK23", "belt-fed machine gun: perforated handguard, belt box, bipod", [=] { return longGun(hk23); });

  add("Armas/M72", "disposable rocket tube: olive tube with yellow band", [] { return weapon(launcherTube); });
  add("Armas/M32", "revolving grenade launcher: big cylinder, telescopic stock", [] { return weapon(m32); });
  add("Armas/M79", "break-action grenade launcher: fat barrel, wooden stock", [] { return weapon(m79); });

  // The stock runs from x = 2 to 106 and the muzzle ends at 126, so this gun nearly fills the 128
  // px canvas and has no room for a brake. The scoped rifle further down starts from a copy of it.
  LongGun mosin;
  mosin.stock = 6;
  mosin.furn = hex(0x9a6232);
  mosin.mag = 6;
  mosin.butt = 2;
  mosin.rx0 = 40;
  mosin.rx1 = 62;
  mosin.hx1 = 106;
  mosin.muzzle = 126;
  mosin.magX = 50;
  mosin.grip = false;
  mosin.bolt = true;
  mosin.bands = true;
  add("Armas/Mosin Nagant", "bolt-action rifle: very long wooden stock, bent bolt", [=] { return longGun(mosin); });

  LongGun bizon;
  bizon.stock = 5;
  bizon.rx0 = 40;
  bizon.rx1 = 70;
  bizon.hx1 = 80;
  bizon.muzzle = 100;
  bizon.mag = 5;
  bizon.magX = 62;
  // Here the length runs along the barrel: from x = 62 to 96, ending just before the muzzle at
  // 100.
  bizon.magLen = 34;
  bizon.gripX = 46;
  add("Armas/Bizon", "sub-machine gun: helical magazine under the barrel, folding stock", [=] { return longGun(bizon); });

  add("Armas/RPG7", "rocket launcher: tube with wooden guard and green warhead", [] { return weapon(rpg7); });

  LongGun rpd;
  rpd.stock = 2;
  rpd.furn = pal::wood;
  rpd.hand = pal::wood;
  rpd.mag = 4;
  rpd.magX = 54;
  rpd.magC = hex(0x3a3d42);
  rpd.rx0 = 40;
  rpd.rx1 = 70;
  // A short handguard: it ends at x = 84 while the muzzle is at 124, which leaves 40 px of bare
  // barrel. The bipod hangs from hx1 and so sits further back than on the other machine guns.
  rpd.hx1 = 84;
  rpd.muzzle = 124;
  rpd.bipod = true;
  add("Armas/RPD", "light machine gun: drum magazine, wooden stock, bipod", [=] { return longGun(rpd); });

  LongGun rpk = ak;
  rpk.muzzle = 124;
  rpk.hx1 = 92;
  // The longest curved magazine in the set; it ends at about y = 62.5, close to the lower edge of
  // the canvas.
  rpk.magLen = 28;
  rpk.bipod = true;
  add("Armas/RPK", "light machine gun: long-barrelled wooden AK-type with bipod", [=] { return longGun(rpk); });
  LongGun rpk74 = rpk;
  rpk74.furn = kPlum;
  rpk74.hand = kPlum;
  rpk74.magC = kBakelite;
  rpk74.brake = true;
  add("Armas/RPK74", "light machine gun: plum furniture, orange magazine, bipod", [=] { return longGun(rpk74); });

  // Inherits the full-length stock, internal magazine, bolt and bands, and the missing grip. The
  // receiver of 24 px is shorter than the scope needs, so the 34 px minimum applies.
  LongGun m1903 = mosin;
  m1903.furn = kDarkWood;
  m1903.butt = 4;
  m1903.rx0 = 42;
  m1903.rx1 = 66;
  m1903.hx1 = 102;
  m1903.muzzle = 124;
  m1903.scope = true;
  add("Armas/M1903", "bolt-action rifle: dark wooden stock, scope", [=] { return longGun(m1903); });

  add("Armas/Winchester_1300", "pump-action shotgun: tube magazine, grooved pump", [] { return weapon(shotgun); });

  LongGun zastava = rpk;
  zastava.furn = hex(0xa0642c);
  zastava.hand = hex(0xa0642c);
  // The handguard runs from 76 to 92, which leaves room for two holes, at x = 80 and 85.
  zastava.vents = true;
  zastava.magLen = 24;
  zastava.carry = true;
  add("Armas/Zastava M72", "light machine gun: light wooden furniture, ribbed handguard, bipod", [=] { return longGun(zastava); });

  // Medicines and food, by item id order.
  struct Med {
    const char* path;
    const char* what;
    // A plain function pointer is enough, as none of these drawings needs settings of its own.
    void (*draw)(Canvas&);
  };
  const Med meds[] = {
      {"Medicinas/BolsaSangre", "blood bag with tube", bloodBag},
      {"Medicinas/Jeringuilla", "syringe with blue serum", syringe},
      {"Medicinas/Pastillas", "blister pack of pills", blister},
      {"Medicinas/Pizza", "slice of pepperoni pizza", pizza},
      {"Medicinas/Burguer", "hamburger", burger},
      {"Medicinas/Salchichas", "three sausages", sausages},
      {"Medicinas/Frankfurt", "hot dog with mustard", hotdog},
      {"Medicinas/Pescado", "whole fish", fish},
      {"Medicinas/Ampollas", "three glass ampoules", ampoules},
      {"Medicinas/Sandwich", "triangle sandwich", sandwich},
      {"Medicinas/Filete", "grilled steak", steak},
      {"Medicinas/Sushi", "two salmon nigiri", sushi},
      {"Medicinas/Bote Pastillas", "orange pill bottle", pillBottle},
      {"Medicinas/Antiestaminico", "antihistamine box and tablet", medBox},
      {"Medicinas/Bolsa Patatas", "bag of crisps", chips},
      {"Medicinas/Botiquin", "red first aid kit", firstAid},
      {"Medicinas/Wrap", "filled tortilla wrap", wrap},
      {"Medicinas/Pollo", "chicken drumstick", drumstick},
      {"Medicinas/Nachos", "nachos with cheese", nachos},
      {"Medicinas/Lata Atun", "tin of tuna", tunaCan},
  };
  for (const Med& m : meds) {
    // Copies the pointer out of the table, since the table is a local that is gone by the time the
    // picture is made.
    auto d = m.draw;
    r.push_back({m.path, std::string(m.what) + " (64x64)", [d] { return icon(d); }});
  }
  // Skips icon() and returns a blank canvas, so neither drawing nor finish touches it and it stays
  // fully transparent.
  r.push_back({"Medicinas/Vacio", "empty, fully transparent (64x64): no medicine; also the sprite of an exploded rocket",
               [] { return Canvas(64, 64); }});

  // Armour.
  const char* levelName[] = {"light", "medium", "heavy"};
  // One pass per level adds the four armour pieces, twelve entries in all. The level is captured
  // by value, so each function keeps its own number, and it becomes part of the path.
  for (int lv = 1; lv <= 3; ++lv) {
    std::string n = std::to_string(lv), l = levelName[lv - 1];
    r.push_back({"Items/Armadura/Casco" + n, l + " helmet, level " + n + " chevrons", [lv] { return helmet(lv); }});
    r.push_back({"Items/Armadura/Chaleco" + n, l + " vest, level " + n + " chevrons", [lv] { return vest(lv); }});
    r.push_back({"Items/Armadura/Guantes" + n, l + " gloves, level " + n + " chevrons", [lv] { return gloves(lv); }});
    r.push_back({"Items/Armadura/Botas" + n, l + " boots, level " + n + " chevrons", [lv] { return boots(lv); }});
  }

  // Ammunition boxes and the kind markers (used by the HUD and the backpack).
  for (const AmmoKind& k : kAmmo) {
    std::string code = k.code;
    // Points into kAmmo, which is static, so the pointer is still valid when the box is painted
    // later.
    const AmmoKind* kp = &k;
    r.push_back({"Items/Municion/Caja" + code, "ammunition box of kind " + code, [kp] { return ammoBox(*kp); }});
    r.push_back({"UI/Municion/Icono" + code, "icon of ammunition kind " + code + " (48x48)", [code] {
                   Canvas c(48, 48);
                   // Full size, so the glyph's middle falls on the middle of the 48x48 canvas. An
                   // outline is added but no shadow, unlike the 64x64 icons.
                   ammoGlyph(c, code, 1.0f);
                   c.outline(fade(pal::ink, 0.9f), 1.0f);
                   return c;
                 }});
    Color col = k.color;
    r.push_back({"UI/Municion/Sombreado" + code, "backpack marker of ammunition kind " + code + ": glowing badge (48x48)",
                 [code, col] {
                   Canvas c(48, 48);
                   c.fill(rect(2, 2, 44, 44, 10), radial(24, 20, 30, shade(col, 0.35f), shade(col, -0.3f)));
                   c.fill(stroke(rect(3, 3, 42, 42, 9), 2.5f), hex(0xffe08a));
                   // The glyph gets a canvas of its own, so that the outline follows the
                   // cartridge; on the badge's canvas it would go round the badge instead.
                   Canvas g(48, 48);
                   ammoGlyph(g, code, 0.8f);
                   g.outline(fade(pal::ink, 0.9f), 1.0f);
                   // The scaled glyph has its middle at 0.8 * 24 = 19.2, and the shift of 5 px
                   // brings it to 24.2, about the middle of the badge. A different scale needs a
                   // different shift.
                   c.draw(g, 5, 5);
                   return c;
                 }});
  }

  // Money.
  r.push_back({"Items/Dinero/Monedas", "stack of gold coins and a silver coin (small amount)", coins});
  r.push_back({"Items/Dinero/Billete", "single green banknote", [] {
                 return icon([](Canvas& c) { banknote(c, 32, 32, -15, hex(0x5aa060)); });
               }});
  r.push_back({"Items/Dinero/Billetes", "fan of banknotes of several values", [] {
                 return icon([](Canvas& c) {
                   // The notes share nearly the same middle but differ in angle, which makes the
                   // fan. The last one painted, the green note, lies on top.
                   banknote(c, 30, 38, -25, hex(0x5a8ac0));
                   banknote(c, 32, 32, -8, hex(0xc07a5a));
                   banknote(c, 34, 26, 10, hex(0x5aa060));
                 });
               }});
  r.push_back({"Items/Dinero/Fajo", "bundle of banknotes with a paper band (large amount)", [] {
                 return icon([](Canvas& c) {
                   // Five notes rise by 3 px each, from y = 42 to 30, and grow lighter from a
                   // shade of -0.2 to 0, so the lowest look darkest and the top one has the plain
                   // colour.
                   for (int k = 0; k < 5; ++k) banknote(c, 32, 42 - k * 3.0f, -6, shade(hex(0x5aa060), -0.05f * (4 - k)));
                   c.push();
                   // The paper band uses the middle (32, 30) and the -6 degree angle of the top
                   // note, so it lies straight across it. Change these together with the loop
                   // above.
                   c.translate(32, 30);
                   c.rotate(-6);
                   c.fill(rect(-5, -16, 10, 30, 1), hex(0xf2e8c8));
                   c.pop();
                 });
               }});
  (void)kPi;
}

}  // namespace rf::art
