// Pictures of guidance: the pad's buttons as each family of pad marks them (for prompts that name the
// button to press) and the arrow at the screen's edge that points toward the next goal.
#include <string>

#include "sprites.h"

namespace rf::art {

namespace {

// A family of pads: how its face buttons look and how its other buttons are lettered.
struct PadFamily {
  const char* kind;
  // Face buttons by SDL name (a at the bottom, b right, x left, y top): colour and glyph.
  Color face[4];
  const char* letters[4];  // empty: PlayStation's shapes instead of letters
  const char* shoulders[2], *sticks[2], *back, *start;
};

const PadFamily kFamilies[] = {
    {"xbox", {hex(0x5fb94a), hex(0xd9433a), hex(0x3a7fd9), hex(0xe8b830)}, {"A", "B", "X", "Y"},
     {"LB", "RB"}, {"LS", "RS"}, "VIEW", "MENU"},
    {"playstation", {hex(0x7a9ce0), hex(0xe06a6a), hex(0xd98ac8), hex(0x4ac0a0)}, {"", "", "", ""},
     {"L1", "R1"}, {"L3", "R3"}, "SHARE", "OPT"},
    {"nintendo", {hex(0x8a8f98), hex(0x8a8f98), hex(0x8a8f98), hex(0x8a8f98)}, {"A", "B", "X", "Y"},
     {"L", "R"}, {"LS", "RS"}, "-", "+"},
};

// Letters of the tiny font centred on (cx, cy), `cell` pixels per font pixel.
void centredText(Canvas& c, float cx, float cy, const std::string& text, float cell, Color col) {
  const float w = (4.0f * float(text.size()) - 1.0f) * cell;
  tinyText(c, cx - w / 2, cy - 2.5f * cell, text, cell, col);
}

Canvas faceButton(const PadFamily& f, int i) {
  Canvas c(64, 64);
  c.fill(circle(32, 33, 29), hex(0x000000, 0.45f));
  c.fill(circle(32, 31, 28), radial(26, 22, 36, shade(hex(0x3a3f48), 0.2f), hex(0x1c1f24)));
  c.fill(stroke(circle(32, 31, 26), 2.5f), f.face[i]);
  const Color g = f.face[i];
  if (*f.letters[i]) {
    centredText(c, 32, 31, f.letters[i], 6, shade(g, 0.25f));
  } else if (i == 0) {  // cross
    c.fill(unite(line(21, 20, 43, 42, 5), line(43, 20, 21, 42, 5)), g);
  } else if (i == 1) {  // circle
    c.fill(stroke(circle(32, 31, 11), 4.5f), g);
  } else if (i == 2) {  // square
    c.fill(stroke(rect(21, 20, 22, 22, 1), 4.5f), g);
  } else {  // triangle
    c.fill(subtract(poly({{32, 16}, {47, 42}, {17, 42}}), poly({{32, 24}, {40, 38}, {24, 38}})), g);
  }
  return c;
}

// A lettered button: shoulders, the sticks' clicks, back and start.
Canvas letteredButton(const std::string& label, bool round) {
  Canvas c(64, 64);
  const float w = label.size() > 3 ? 62 : label.size() > 2 ? 58 : 50;
  const float x = 32 - w / 2;
  if (round) {
    c.fill(circle(32, 33, 28), hex(0x000000, 0.45f));
    c.fill(circle(32, 31, 27), radial(26, 22, 34, hex(0x4a505a), hex(0x22262c)));
    c.fill(stroke(circle(32, 31, 22), 2), hex(0x8a9099));
  } else {
    c.fill(rect(x, 18, w, 32, 12), hex(0x000000, 0.45f));
    c.fill(rect(x + 1, 16, w - 2, 30, 11), linear(0, 16, hex(0x4a505a), 0, 46, hex(0x22262c)));
  }
  const float cell = label.size() > 3 ? 2.5f : label.size() > 2 ? 3.5f : 4.5f;
  centredText(c, 32, 31, label, cell, pal::white);
  return c;
}

// The d-pad with one arm lit: 0 up, 1 down, 2 left, 3 right.
Canvas dpad(int lit) {
  Canvas c(64, 64);
  Shape cross = unite(rect(23, 6, 18, 52, 4), rect(6, 23, 52, 18, 4));
  c.fill(inflate(cross, 2), hex(0x000000, 0.45f));
  c.fill(cross, linear(0, 6, hex(0x4a505a), 0, 58, hex(0x22262c)));
  const Shape arms[4] = {rect(25, 8, 14, 16, 3), rect(25, 40, 14, 16, 3), rect(8, 25, 16, 14, 3), rect(40, 25, 16, 14, 3)};
  c.fill(arms[lit], pal::accent);
  return c;
}

// The goal arrow, pointing right: a bright chevron with a dark edge that reads on any floor.
Canvas goalArrow() {
  Canvas c(64, 64);
  Shape a = poly({{58, 32}, {14, 8}, {24, 32}, {14, 56}});
  c.fill(inflate(a, 3), hex(0x000000, 0.55f));
  c.fill(a, linear(14, 0, hex(0xffe070), 58, 0, pal::accent));
  c.outline(fade(pal::ink, 0.9f), 1.5f);
  return c;
}

}  // namespace

void addPrompts(Registry& r) {
  static const char* kFace[4] = {"a", "b", "x", "y"};
  static const char* kDpad[4] = {"dpup", "dpdown", "dpleft", "dpright"};
  for (const PadFamily& f : kFamilies) {
    const std::string k = f.kind;
    auto add = [&](const std::string& button, const std::string& what, std::function<Canvas()> draw) {
      r.push_back({"UI/Mando/" + button + "_" + k, what + " of a " + k + " pad (64x64)", std::move(draw)});
    };
    for (int i = 0; i < 4; ++i) add(kFace[i], std::string("face button ") + kFace[i], [&f, i] { return faceButton(f, i); });
    add("leftshoulder", "left shoulder button", [&f] { return letteredButton(f.shoulders[0], false); });
    add("rightshoulder", "right shoulder button", [&f] { return letteredButton(f.shoulders[1], false); });
    add("leftstick", "left stick click", [&f] { return letteredButton(f.sticks[0], true); });
    add("rightstick", "right stick click", [&f] { return letteredButton(f.sticks[1], true); });
    add("back", "back button", [&f] { return letteredButton(f.back, false); });
    add("start", "start button", [&f] { return letteredButton(f.start, false); });
    for (int i = 0; i < 4; ++i) add(kDpad[i], std::string("d-pad ") + kDpad[i], [i] { return dpad(i); });
  }
  r.push_back({"UI/FlechaObjetivo", "arrow toward the next goal at the screen's edge, points right (64x64)", goalArrow});
}

}  // namespace rf::art
