#include "platform/render/world_signs.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprites.h"
#include "platform/render/text.h"

namespace rf {

namespace {

constexpr float kPi = 3.14159265358979f;
// Pictures drawn by the sprite generator: the goal arrow points right; the vignette is clear in the
// middle and red at the edges.
constexpr const char* kArrowSprite = "UI/FlechaObjetivo";
constexpr const char* kVignetteSprite = "UI/DolorRojo";

// The size signs and arrows are drawn at: a share of the screen's shorter side, never tiny.
float Unit(PointF size) { return std::max(26.0f, 0.055f * std::min(size.x, size.y)); }

void DrawShadowedText(Renderer& target, const std::string& text, RectF box, int px, Rgba color) {
  TextStyle style;
  style.sizePx = px;
  style.align = HAlign::Center;
  style.valign = VAlign::Middle;
  style.wrap = false;
  const Rgba shadow{0, 0, 0, uint8_t(color.a * 0.8f)};
  target.DrawText(text, {box.x + 2, box.y + 2, box.w, box.h}, style, shadow);
  target.DrawText(text, box, style, color);
}

}  // namespace

std::vector<std::string> WorldSigns::OwnPictures() { return {kArrowSprite, kVignetteSprite}; }

void WorldSigns::Float(std::string text, Vec2 at, Rgba color, double now, float seconds) {
  if (seconds <= 0 || text.empty()) return;
  floats_.push_back({std::move(text), at, color, now, now + seconds});
}

void WorldSigns::NextFrame(double now) {
  shown_.swap(pending_);
  pending_.clear();
  std::erase_if(floats_, [now](const Floating& f) { return f.until <= now; });
}

void WorldSigns::Clear() {
  pending_.clear();
  shown_.clear();
  floats_.clear();
  goal_.reset();
  vignette_ = 0;
}

std::optional<WorldSigns::Arrow> WorldSigns::ArrowFor(PointF goal, PointF size, float margin) {
  if (size.x <= 2 * margin || size.y <= 2 * margin) return std::nullopt;
  if (goal.x >= margin && goal.x <= size.x - margin && goal.y >= margin && goal.y <= size.y - margin)
    return std::nullopt;
  // Along the ray from the screen's centre to the goal, to where it leaves the inset rectangle.
  const PointF c{size.x * 0.5f, size.y * 0.5f};
  const float dx = goal.x - c.x, dy = goal.y - c.y;
  const float hx = c.x - margin, hy = c.y - margin;
  const float t = std::min(dx != 0 ? hx / std::fabs(dx) : 1e30f, dy != 0 ? hy / std::fabs(dy) : 1e30f);
  Arrow a;
  a.at = {c.x + dx * t, c.y + dy * t};
  a.degrees = std::atan2(dy, dx) * 180.0f / kPi;
  return a;
}

void WorldSigns::Draw(Renderer& target, const ScreenMapping& map, SpriteCache& sprites, double now) const {
  const PointF size = target.OutputSize();
  const float unit = Unit(size);

  // The vignette first, so signs and numbers stay clear on top of it.
  if (vignette_ > 0.0f) {
    Sprite v = sprites.Get(kVignetteSprite);
    const auto alpha = uint8_t(std::clamp(vignette_, 0.0f, 1.0f) * 255.0f);
    if (!v.Empty()) target.DrawSprite(v, {0, 0, size.x, size.y}, 0.0f, Rgba{255, 255, 255, alpha});
  }

  // Numbers rising from where a hit landed, fading as they go.
  for (const Floating& f : floats_) {
    const float t = float(std::clamp((now - f.start) / std::max(1e-6, f.until - f.start), 0.0, 1.0));
    PointF p = map.ToScreen(f.at);
    p.y -= t * unit * 1.6f;
    Rgba c = f.color;
    c.a = uint8_t(c.a * (t < 0.6f ? 1.0f : (1.0f - t) / 0.4f));
    const float w = unit * 4, h = unit * 1.2f;
    DrawShadowedText(target, f.text, {p.x - w / 2, p.y - h / 2, w, h}, int(unit * 0.75f), c);
  }

  // Signs: a dark badge with the key's name, or the pad button's picture.
  for (const WorldSign& s : shown_) {
    const PointF p = map.ToScreen(s.at);
    float x = p.x;
    Sprite pic = s.sprite.empty() ? Sprite{} : sprites.Get(s.sprite);
    const float textW = s.text.empty() ? 0.0f : unit * std::max(1.0f, 0.42f * float(s.text.size()) + 0.5f);
    const float total = (pic.Empty() ? 0.0f : unit) + textW;
    x -= total / 2;
    if (!pic.Empty()) {
      target.DrawSprite(pic, {x, p.y - unit / 2, unit, unit});
      x += unit;
    }
    if (textW > 0) {
      const RectF box{x, p.y - unit / 2, textW, unit};
      target.DrawRect({box.x - 2, box.y - 2, box.w + 4, box.h + 4}, Rgba{0, 0, 0, 150}, true);
      target.DrawRect(box, Rgba{31, 38, 48, 230}, true);
      target.DrawRect(box, Rgba{224, 144, 42, 255}, false);
      DrawShadowedText(target, s.text, box, int(unit * 0.62f), Rgba{242, 240, 234, 255});
    }
  }
}

void WorldSigns::DrawGoal(Renderer& target, const ScreenMapping& map, SpriteCache& sprites, double now) const {
  if (!goal_) return;
  const PointF size = target.OutputSize();
  const float unit = Unit(size);
  // At the screen's edge while the goal is off it; over the goal, pointing down and bobbing, while
  // it is in sight.
  const PointF g = map.ToScreen(*goal_);
  Arrow a{{g.x, g.y - unit * (1.4f + 0.25f * std::sin(float(now) * 5.0f))}, 90.0f};
  if (auto edge = ArrowFor(g, size, unit * 1.1f)) a = *edge;
  Sprite arrow = sprites.Get(kArrowSprite);
  const float w = unit * 1.3f;
  if (!arrow.Empty()) {
    target.DrawSprite(arrow, {a.at.x - w / 2, a.at.y - w / 2, w, w}, a.degrees);
  } else {
    target.DrawCircle(a.at, w / 3, Rgba{224, 144, 42, 220}, true);
  }
}

}  // namespace rf
