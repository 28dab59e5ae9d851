// The survivor, the common zombie and the boss, seen from above and facing +x.
#include <algorithm>
#include <cmath>

#include "sprites.h"

namespace rf::art {

namespace {

constexpr float kPi = 3.14159265358979f;
// There is no clamping, so a t outside 0..1 runs past a or b.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

enum class Gun { None, Pistol, Rifle };

/// Everything that varies between poses of a figure, in local units (x forward, y to the right).
struct Figure {
  Color skin, top, bottom, hair, shoe;
  // Chooses between two sets of details in drawFigure: stains, bare clawed arms, patchy hair, eyes
  // and mouth when true; zip, full sleeves, smooth hair and nose when false.
  bool zombie = false;
  bool backpack = false;
  // Used only while legLen is 0; once the legs are stretched, their position comes from torsoCx
  // and legLen instead.
  float footL = 1, footR = 1;  // forward offset of each foot
  Vec2 handL{18, -2}, handR{18, 2};
  Vec2 shoulderL{1, -11}, shoulderR{1, 11};
  float armW = 6;
  float headX = 1, headR = 7;
  float torsoCx = 0, torsoRx = 8, torsoRy = 14;
  float legLen = 0;  // > 0 when lying: legs stretched forward
  float mouth = 0;   // 0 closed .. 1 wide open (zombies)
  bool gooMouth = false;
  Gun gun = Gun::None;
  // fall() clears this from t = 0.3 on, and survivorDying() then draws the pistol on the ground
  // instead.
  bool gunInHands = true;
  // In degrees. render() passes the same angle to bloodPool(), so the pool lies along the body.
  float rot = 0;
  // Feeds the placement of stains, pustules and hair patches and the outline of the blood pool. It
  // has to stay the same across the poses of one figure, or the marks would jump from frame to
  // frame.
  uint32_t seed = 1;
  bool pustules = false;
};

Figure survivorBase() {
  Figure f;
  f.skin = pal::skin;
  f.top = pal::jacket;
  f.bottom = pal::jeans;
  f.hair = pal::hair;
  f.shoe = hex(0x2a2420);
  f.backpack = true;
  return f;
}

Figure zombieBase() {
  Figure f;
  f.skin = pal::zSkin;
  f.top = pal::zShirt;
  f.bottom = pal::zPants;
  f.hair = hex(0x3c3f33);
  f.shoe = hex(0x3a302a);
  f.zombie = true;
  f.handL = {20, -9};
  f.handR = {20, 9};
  f.shoulderL = {2, -11};
  f.shoulderR = {2, 11};
  f.armW = 5.5f;
  f.headX = 2;
  f.headR = 6.5f;
  return f;
}

// Starts from zombieBase(), so the zombie flag, the shoes and headX carry over, and a change there
// also reaches the boss unless it is overridden here.
Figure bossBase() {
  Figure f = zombieBase();
  f.skin = pal::bossSkin;
  f.top = hex(0x5c2a2c);
  f.bottom = hex(0x3a3440);
  f.hair = hex(0x4a2a30);
  f.pustules = true;
  f.armW = 7;
  f.torsoRx = 10;
  f.torsoRy = 16;
  f.shoulderL = {2, -13};
  f.shoulderR = {2, 13};
  f.handL = {21, -11};
  f.handR = {21, 11};
  f.headR = 7.5f;
  f.seed = 7;
  return f;
}

/// Blends a standing figure towards lying on its back (fallen towards -x), t 0..1.
void fall(Figure& f, float t) {
  // Each blend below starts from the figure's current value, so this must run once on a fresh
  // standing pose; a second call would shrink and shift it again.
  f.headX = lerp(f.headX, -17, t);
  // Starts from 0 rather than from the current value, as legLen does below, which assumes a
  // standing figure with its torso at the origin.
  f.torsoCx = lerp(0, -4, t);
  f.torsoRx = lerp(f.torsoRx, 11, t);
  // The torso narrows to 72 % as it lengthens: the survivor's 14 ends at 10.08 while torsoRx grows
  // from 8 to 11.
  f.torsoRy = lerp(f.torsoRy, f.torsoRy * 0.72f, t);
  f.legLen = lerp(0, 20, t);
  f.shoulderL = {lerp(f.shoulderL.x, -9, t), f.shoulderL.y * lerp(1, 0.8f, t)};
  f.shoulderR = {lerp(f.shoulderR.x, -9, t), f.shoulderR.y * lerp(1, 0.8f, t)};
  // The two hands end at different spots, the left one beyond the shoulder and the right one
  // beside the body, so the fallen pose is not symmetrical.
  f.handL = {lerp(f.handL.x, -13, t), lerp(f.handL.y, -18, t)};
  f.handR = {lerp(f.handR.x, 0, t), lerp(f.handR.y, 19, t)};
  f.rot = 28 * t;
  // With the quarter steps used for the death frames, the gun is still held at 0.25 and gone at
  // 0.5.
  f.gunInHands = t < 0.3f;
  f.mouth = f.zombie ? t * 0.6f : 0;
}

// Draws in the figure's own units with the muzzle towards +x; Gun::None draws nothing. The pistol
// lies on the centre line, while the rifle sits at y 1.5 to 8.5, on the right shoulder's side. The
// hand positions in Figure and survivor() are tuned to these numbers, so move them together.
void drawGunTop(Canvas& c, Gun g) {
  if (g == Gun::Pistol) {
    c.fill(rect(16, -2, 12, 4, 1), linear(16, -2, shade(pal::gunMetal, 0.25f), 16, 2, pal::gunMetal));
    c.fill(rect(26, -1, 3, 2, 0.5f), hex(0x111214));
  } else if (g == Gun::Rifle) {
    c.fill(rect(-4, 2.5f, 10, 5, 2), pal::wood);  // stock at the shoulder
    c.fill(rect(5, 1.5f, 17, 7, 1.5f), linear(5, 1.5f, shade(pal::gunMetal, 0.35f), 5, 8.5f, pal::gunMetal));
    c.fill(rect(9, 3.5f, 8, 3, 1), hex(0x1a1b1f));  // sight rail
    c.fill(rect(21, 3, 9, 4, 1), linear(21, 3, shade(pal::gunMetal, 0.3f), 21, 7, pal::gunMetal));
    c.fill(rect(29, 3.8f, 3, 2.4f, 0.5f), hex(0x111214));
  }
}

// Paints from the ground up: legs, backpack, torso, gun, arms, head. Later shapes hide the joints
// of earlier ones, so the order matters. The push and pop keep the rotation from leaking into
// whatever the caller draws next.
void drawFigure(Canvas& c, const Figure& f) {
  const Color ink = pal::ink;
  c.push();
  c.rotate(f.rot);
  // Legs and feet.
  if (f.legLen > 0) {
    for (int s = -1; s <= 1; s += 2) {
      // The legs spread as they lengthen: at legLen 20 the feet are at y = 8 and -8, against 4 and
      // -4 at the hips.
      float y0 = s * 4.0f, y1 = s * (5.0f + f.legLen * 0.15f);
      c.fill(line(f.torsoCx + 4, y0, f.torsoCx + 4 + f.legLen, y1, 7), linear(0, -8, shade(f.bottom, 0.15f), 0, 8, f.bottom));
      c.fill(ellipse(f.torsoCx + 6 + f.legLen, y1, 3.5f, 3), f.shoe);
    }
  } else {
    c.fill(ellipse(f.footL, -5.5f, 5, 3.2f), f.shoe);
    c.fill(ellipse(f.footR, 5.5f, 5, 3.2f), f.shoe);
    // The trouser leg moves half as far as the shoe, so the shoe sticks out in front on a forward
    // step and behind on a backward one.
    c.fill(ellipse(f.footL * 0.5f, -5.5f, 4, 3.4f), f.bottom);
    c.fill(ellipse(f.footR * 0.5f, 5.5f, 4, 3.4f), f.bottom);
  }
  // Backpack behind the shoulders.
  if (f.backpack) {
    // Standing, this gives 0 - 8 - 5 = -13, so the 8 wide pack reaches x = -5 and the torso, whose
    // back edge is at -8, covers its front part.
    float bx = f.torsoCx - f.torsoRx - 5 + f.legLen * 0.05f;
    c.fill(rect(bx, -8, 8, 16, 3), linear(bx, -8, shade(pal::pack, 0.2f), bx + 8, 8, shade(pal::pack, -0.2f)));
    c.fill(rect(bx + 1.5f, -5, 3, 10, 1), shade(pal::pack, -0.3f));
  }
  // Torso.
  Shape torso = ellipse(f.torsoCx, 0, f.torsoRx, f.torsoRy);
  c.fill(torso, linear(f.torsoCx - f.torsoRx, -f.torsoRy, shade(f.top, 0.2f), f.torsoCx + f.torsoRx, f.torsoRy,
                       shade(f.top, -0.25f)));
  if (f.zombie) {
    for (int i = 0; i < 4; ++i) {
      // The second hash2 argument picks a separate value for x, y and size. Pustules use 5 to 7
      // and hair 9 to 11, so the three sets of marks do not line up.
      float px = f.torsoCx + (hash2(i, 1, f.seed) - 0.5f) * f.torsoRx * 1.4f;
      float py = (hash2(i, 2, f.seed) - 0.5f) * f.torsoRy * 1.6f;
      float r = 1.5f + hash2(i, 3, f.seed) * 2.5f;
      Color col = i % 2 ? pal::blood : shade(f.skin, -0.1f);  // blood stains and tears showing skin
      // Clipping to the torso keeps stains near the rim from spilling onto the arms or the
      // background.
      c.fill(intersect(torso, ellipse(px, py, r * 1.3f, r)), col, 0.85f);
    }
  } else {
    c.fill(intersect(torso, rect(f.torsoCx - 1, -f.torsoRy, 2, f.torsoRy * 2)), shade(f.top, -0.3f), 0.6f);  // zip
  }
  if (f.pustules) {
    for (int i = 0; i < 6; ++i) {
      float px = f.torsoCx + (hash2(i, 5, f.seed) - 0.5f) * f.torsoRx * 1.5f;
      float py = (hash2(i, 6, f.seed) - 0.5f) * f.torsoRy * 1.6f;
      float r = 1.2f + hash2(i, 7, f.seed) * 1.6f;
      c.fill(intersect(torso, circle(px, py, r)), radial(px - r * 0.3f, py - r * 0.3f, r, hex(0xe8e070), hex(0x9aa040)));
    }
  }
  // Gun under the hands.
  if (f.gunInHands) drawGunTop(c, f.gun);
  // Arms: sleeve then forearm skin.
  auto arm = [&](Vec2 s, Vec2 h) {
    // The sleeve ends 45 % of the way to the hand: from shoulder (1, -11) to hand (18, -2) that is
    // (8.65, -6.95).
    float mx = s.x + (h.x - s.x) * 0.45f, my = s.y + (h.y - s.y) * 0.45f;
    // Only zombies show bare forearms; for the others the whole arm takes the colour of the top.
    Color forearm = f.zombie ? f.skin : f.top;
    c.fill(line(s.x, s.y, h.x, h.y, f.armW), shade(forearm, -0.1f));
    // The extra 0.6 of width lets the sleeve cover the edges of the arm stroke beneath it.
    c.fill(line(s.x, s.y, mx, my, f.armW + 0.6f), shade(f.top, -0.05f));
    Color hand = f.zombie ? shade(f.skin, -0.12f) : f.skin;
    c.fill(circle(h.x, h.y, f.armW * 0.52f), hand);
    if (f.zombie) {  // claws
      // The claws point along +x whatever the direction of the arm, and fan out slightly, from 1.3
      // to 1.8 units apart.
      for (int k = -1; k <= 1; ++k) c.fill(line(h.x, h.y + k * 1.3f, h.x + 3.2f, h.y + k * 1.8f, 1.1f), shade(f.skin, -0.35f));
    }
  };
  arm(f.shoulderL, f.handL);
  arm(f.shoulderR, f.handR);
  // Head.
  float hx = f.headX, hr = f.headR;
  Shape head = circle(hx, 0, hr);
  // Painted before the head, which covers their inner halves.
  c.fill(circle(hx - 0.5f, -hr * 0.95f, hr * 0.28f), shade(f.skin, -0.1f));  // ears
  c.fill(circle(hx - 0.5f, hr * 0.95f, hr * 0.28f), shade(f.skin, -0.1f));
  c.fill(head, radial(hx + hr * 0.3f, -hr * 0.2f, hr * 1.2f, shade(f.skin, 0.12f), shade(f.skin, -0.15f)));
  if (f.zombie) {
    for (int i = 0; i < 4; ++i) {  // patchy hair
      float px = hx - hr * 0.4f + (hash2(i, 9, f.seed) - 0.5f) * hr;
      float py = (hash2(i, 10, f.seed) - 0.5f) * hr * 1.4f;
      c.fill(intersect(head, circle(px, py, hr * (0.3f + 0.25f * hash2(i, 11, f.seed)))), f.hair);
    }
    c.fill(circle(hx + hr * 0.62f, -hr * 0.38f, hr * 0.17f), hex(0xc02020));  // eyes
    c.fill(circle(hx + hr * 0.62f, hr * 0.38f, hr * 0.17f), hex(0xc02020));
    // A mouth of exactly 0 draws nothing, and goo needs an open mouth as well as gooMouth. At 1
    // the opening is 0.4 by 0.525 head radii.
    if (f.mouth > 0) {
      c.fill(ellipse(hx + hr * 0.8f, 0, hr * 0.25f * (0.6f + f.mouth), hr * 0.35f * (0.5f + f.mouth)), hex(0x3a0608));
      if (f.gooMouth) {
        c.fill(ellipse(hx + hr * 1.05f, 0, hr * 0.35f, hr * 0.3f), pal::goo);
        c.fill(circle(hx + hr * 1.35f, 0.8f, hr * 0.16f), shade(pal::goo, 0.3f));
      }
    }
  } else {
    // The subtracted circle starts 0.4 head radii in front of the centre and leaves the face bare
    // there.
    Shape hairShape = subtract(circle(hx - 0.6f, 0, hr + 0.2f), circle(hx + hr * 1.15f, 0, hr * 0.75f));
    c.fill(hairShape, radial(hx - 2, -2, hr * 1.4f, shade(f.hair, 0.2f), shade(f.hair, -0.2f)));
    c.fill(circle(hx + hr * 0.98f, 0, 1.1f), shade(f.skin, -0.12f));  // nose
  }
  c.pop();
  (void)ink;
}

Canvas bloodPool(int w, int h, float r, uint32_t seed, float rot) {
  Canvas pool(w, h);
  // A radius of zero gives a blank canvas, so render() can composite every figure the same way.
  if (r <= 0) return pool;
  pool.push();
  pool.translate(w / 2.0f, h / 2.0f);
  pool.rotate(rot);
  // Applied after the rotation, so the shift runs along the body, towards the side where the head
  // has fallen.
  pool.translate(-r * 0.25f, 0);
  Shape s{[=](float x, float y) {
            // The angle is multiplied by whole numbers (3 and 7) below, so the wobbly outline
            // joins up where atan2 jumps from pi to -pi. The radius stays within 0.72 r and 1.28
            // r, inside the 1.4 r bounds given to the shape.
            float a = std::atan2(y, x);
            float wob = 1 + 0.18f * std::sin(a * 3 + seed) + 0.1f * std::sin(a * 7 + seed * 2.0f);
            return std::sqrt(x * x + y * y * 1.3f) - r * wob;
          },
          -r * 1.4f, -r * 1.4f, r * 1.4f, r * 1.4f};
  pool.fill(s, radial(0, 0, r * 1.2f, pal::blood, pal::bloodDark), 0.92f);
  pool.pop();
  return pool;
}

/// Renders a figure centred in a w x h canvas at the given scale, with outline and soft shadow.
Canvas render(const Figure& f, int size, float scale, float pool = 0) {
  // The figure gets its own layer so that the outline and shadow follow its silhouette alone and
  // not the blood pool, which is laid underneath afterwards.
  Canvas fig(size, size);
  fig.push();
  fig.translate(size / 2.0f, size / 2.0f);
  fig.scale(scale, scale);
  drawFigure(fig, f);
  fig.pop();
  fig.outline(fade(pal::ink, 0.9f), 1.0f);
  fig.shadow(1.5f, 2.0f, 2, 0.35f);
  // The pool radius is in figure units: a boss corpse with 15 gets 15 * 1.45 = 21.75 pixels.
  Canvas out = bloodPool(size, size, pool * scale, f.seed, f.rot);
  out.draw(fig, 0, 0);
  return out;
}

Canvas survivor(Gun g, float phase, bool walking) {
  Figure f = survivorBase();
  f.gun = g;
  if (g == Gun::Rifle) {
    // The rifle needs the right hand back at the grip and the left one forward on the barrel.
    f.handR = {9, 6};
    f.handL = {22, 4.5f};
    f.headX = 1.5f;
  }
  if (walking) {
    float s = std::sin(phase);
    f.footL = 10 * s;
    f.footR = -10 * s;
    f.rot = 3 * s;
    // Both hands move the same way and by 0.6 at most, because the gun itself is drawn at a fixed
    // place.
    f.handL.x += 0.6f * s;
    f.handR.x += 0.6f * s;
  }
  return render(f, 64, 1.0f);
}

Canvas survivorDying(float t, bool dead) {
  Figure f = survivorBase();
  f.gun = Gun::Pistol;
  fall(f, t);
  // The pool begins at t = 0.5 with 15 * 0.1 / 0.6 = 2.5, reaches 8.75 at 0.75 and 15 at 1; the
  // corpse image uses 20.
  Canvas out = render(f, 64, 1.0f, t < 0.5f ? 0 : (dead ? 20 : 15 * (t - 0.4f) / 0.6f));
  if (!f.gunInHands) {  // the dropped pistol lies beside him
    Canvas gun(64, 64);
    gun.push();
    gun.translate(32 + 14, 32 - 16);
    gun.rotate(-35);
    // The pistol spans x 16 to 29, so moving it back by 22 makes it turn about its own middle
    // instead of swinging around the origin.
    gun.translate(-22, 0);
    drawGunTop(gun, Gun::Pistol);
    gun.pop();
    gun.outline(fade(pal::ink, 0.8f), 0.8f);
    out.draw(gun, 0, 0);
  }
  return out;
}

// Takes a copy of the base pose. A phase of 0 leaves it unchanged, which is how gameIcon() gets
// its neutral stance.
Canvas zombieWalk(const Figure& base, int size, float scale, float phase) {
  Figure f = base;
  float s = std::sin(phase);
  f.footL = 5 * s;
  f.footR = -5 * s;
  f.handL.x += 3 * s;
  f.handR.x -= 3 * s;
  f.rot = 4 * s;
  return render(f, size, scale);
}

Canvas zombieAttack(const Figure& base, int size, float scale, float t) {
  Figure f = base;
  float reach = std::sin(t * kPi);
  // The reach rises and falls back, while the hands close in steadily: for the common zombie, y
  // goes from -9 to -7.33, -5.67 and -4 over the three frames.
  f.handL = {lerp(f.handL.x, f.handL.x + 7, reach), lerp(f.handL.y, -4, t)};
  f.handR = {lerp(f.handR.x, f.handR.x + 7, reach), lerp(f.handR.y, 4, t)};
  f.headX += 3 * reach;
  f.mouth = 0.4f + 0.6f * reach;
  return render(f, size, scale);
}

Canvas bossSpit(float t) {
  Figure f = bossBase();
  // The 0.3 offset starts the lunge partly extended; k is about 0.73, 0.98 and 0.96 at t = 1/3,
  // 2/3 and 1.
  float k = std::sin(t * kPi * 0.5f + 0.3f);
  f.headX += 4 * k;
  f.mouth = 0.3f + 0.7f * k;
  f.gooMouth = t > 0.3f;
  f.handL = {12, -15};
  f.handR = {12, 15};
  // Size and scale must match the boss row in addCharacters(), or the boss would change size when
  // spitting.
  return render(f, 96, 1.45f);
}

Canvas zombieDying(const Figure& base, int size, float scale, float t, bool dead) {
  Figure f = base;
  fall(f, t);
  float pool = t < 0.5f ? 0 : (dead ? 15 : 12 * (t - 0.4f) / 0.6f);
  return render(f, size, scale, pool);
}

// The nurse hiding in the supermarket: scrubs, red hair tied back, empty hands at her sides.
Canvas nurse() {
  Figure f = survivorBase();
  f.top = hex(0x5fa8a0);
  f.bottom = hex(0x4d8f88);
  f.hair = hex(0x8a3520);
  f.shoe = hex(0xe8e4da);
  // survivorBase() turns the pack on, so it has to be cleared here; the gun is already None by
  // default.
  f.backpack = false;
  f.handL = {5, -13};
  f.handR = {5, 13};
  f.torsoRx = 7;
  f.torsoRy = 12.5f;
  f.headR = 7.5f;
  f.seed = 7;
  return render(f, 64, 1.0f);
}

}  // namespace

// The game's icon: a zombie on a dark rounded tile, laid out on a 64-pixel grid scaled to `size`; the
// zombie is drawn at least at 64 pixels (larger for larger icons) so every size stays sharp.
Canvas gameIcon(int size) {
  const float k = size / 64.0f;
  // At size 128 the zombie is rendered at 128 pixels with scale 2; at size 32 it is rendered at 64
  // and reduced to 30.
  const float detail = std::max(1.0f, k);
  Canvas c(size, size);
  c.fill(rect(1 * k, 1 * k, 62 * k, 62 * k, 12 * k), pal::uiDark);
  c.drawScaled(zombieWalk(zombieBase(), int(64 * detail), detail, 0), 2 * k, 2 * k, 60 * k, 60 * k);
  return c;
}

// Each entry pairs an asset path and a description with a callable that draws the picture when
// invoked. Loop variables are captured by value because the callables outlive the loops.
void addCharacters(Registry& r) {
  r.push_back({"Icono", "the game's icon: a zombie on a dark tile (64x64)", [] { return gameIcon(64); }});
  r.push_back({"Personajes/Cris/Quieto", "the nurse hiding in the supermarket, standing (64x64, faces +x)", nurse});
  const std::string sv = "Personajes/Superviviente/";
  r.push_back({sv + "CortaQuieto", "survivor holding a pistol, standing (64x64, faces +x)",
               [] { return survivor(Gun::Pistol, 0, false); }});
  for (int i = 1; i <= 4; ++i)
    r.push_back({sv + "CortaAndar" + std::to_string(i), "survivor walking with a pistol, frame " + std::to_string(i) + " of 4",
                 [i] { return survivor(Gun::Pistol, (i - 1) * kPi / 2 + kPi / 4, true); }});
  r.push_back({sv + "RifleQuieto", "survivor holding a rifle, standing", [] { return survivor(Gun::Rifle, 0, false); }});
  for (int i = 1; i <= 4; ++i)
    r.push_back({sv + "RifleAndar" + std::to_string(i), "survivor walking with a rifle, frame " + std::to_string(i) + " of 4",
                 [i] { return survivor(Gun::Rifle, (i - 1) * kPi / 2 + kPi / 4, true); }});
  for (int i = 1; i <= 4; ++i)
    r.push_back({sv + "Morir" + std::to_string(i), "survivor falling backwards, frame " + std::to_string(i) + " of 4",
                 [i] { return survivorDying(i / 4.0f, false); }});
  r.push_back({sv + "Muerto", "survivor lying dead in a pool of blood", [] { return survivorDying(1, true); }});

  // One row per zombie type. The base is a function pointer, so every picture starts from a fresh
  // pose.
  struct Kind {
    std::string dir, name;
    Figure (*base)();
    int size;
    float scale;
  };
  const Kind kinds[] = {{"Zombies/Zombie/", "zombie", zombieBase, 64, 1.0f},
                        {"Zombies/Boss/", "boss zombie (96x96)", bossBase, 96, 1.45f}};
  for (const Kind& k : kinds) {
    // Capturing k by value copies the whole Kind even though k is a reference, so the callables do
    // not depend on the local kinds array. The phases are quarter turns: neutral, one side
    // forward, neutral, the other side.
    for (int i = 1; i <= 4; ++i)
      r.push_back({k.dir + "Andar" + std::to_string(i), k.name + " shambling, frame " + std::to_string(i) + " of 4",
                   [k, i] { return zombieWalk(k.base(), k.size, k.scale, (i - 1) * kPi / 2); }});
    for (int i = 1; i <= 3; ++i)
      r.push_back({k.dir + "Atacar" + std::to_string(i), k.name + " lunging to bite, frame " + std::to_string(i) + " of 3",
                   [k, i] { return zombieAttack(k.base(), k.size, k.scale, i / 3.0f); }});
    for (int i = 1; i <= 4; ++i)
      r.push_back({k.dir + "Morir" + std::to_string(i), k.name + " collapsing, frame " + std::to_string(i) + " of 4",
                   [k, i] { return zombieDying(k.base(), k.size, k.scale, i / 4.0f, false); }});
    r.push_back({k.dir + "Cadaver", k.name + " corpse in a pool of blood",
                 [k] { return zombieDying(k.base(), k.size, k.scale, 1, true); }});
  }
  for (int i = 1; i <= 3; ++i)
    r.push_back({"Zombies/Boss/Escupir" + std::to_string(i), "boss spitting, frame " + std::to_string(i) + " of 3",
                 [i] { return bossSpit(i / 3.0f); }});
}

}  // namespace rf::art
