#include "platform/ui/pad_focus.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace rf {

namespace {
constexpr int64_t kPadPointer = -200;  // apart from the mouse, touch and script pointer ids
}  // namespace

GameObject* PadFocus::Focused() {
  GameObject* o = engine_.Get(focused_);
  if (!o || !o->ActiveInHierarchy() || !ui_.ReachableByPointer(*o)) return nullptr;
  return o;
}

bool PadFocus::Focus(GameObject& o) {
  const UiButton* b = o.Get<UiButton>();
  if (!b || !b->interactable || !o.ActiveInHierarchy() || !ui_.ReachableByPointer(o)) return false;
  focused_ = o.handle();
  return true;
}

GameObject* PadFocus::NextFrom(GameObject* from, float dx, float dy) {
  engine_.ButtonObjects(buttons_);
  const PointF size = ui_.screenSize();
  std::optional<PointF> origin = from ? ui_.CentreOnScreen(*from) : std::nullopt;
  const float len = std::sqrt(dx * dx + dy * dy);
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* o : buttons_) {
    if (o == from || !o->ActiveInHierarchy()) continue;
    const UiButton* b = o->Get<UiButton>();
    if (!b || !b->interactable || !ui_.ReachableByPointer(*o)) continue;
    const std::optional<PointF> c = ui_.CentreOnScreen(*o);
    if (!c) continue;
    float score;
    if (origin && len > 0) {
      // Ahead in the direction pressed; sideways distance counts double so a row or column wins.
      const float vx = c->x - origin->x, vy = c->y - origin->y;
      const float along = (vx * dx + vy * dy) / len;
      if (along <= 1.0f) continue;
      const float across = std::fabs(vx * dy - vy * dx) / len;
      score = along + 2.0f * across;
    } else {
      score = std::hypot(c->x - size.x * 0.5f, c->y - size.y * 0.3f);
    }
    if (score < bestScore) {
      bestScore = score;
      best = o;
    }
  }
  return best;
}

bool PadFocus::Move(float dx, float dy) {
  GameObject* best = NextFrom(Focused(), dx, dy);
  if (best) focused_ = best->handle();
  // What is held follows the focus, as a held pointer moved there.
  if (holding_ && best)
    if (const std::optional<PointF> at = ui_.CentreOnScreen(*best)) {
      heldAt_ = *at;
      ui_.PointerMove(kPadPointer, heldAt_);
    }
  return Focused() != nullptr;
}

bool PadFocus::Accept() {
  if (holding_) {
    holding_ = false;
    if (!ui_.HoldsPointer(kPadPointer)) return true;  // the UI let it go meanwhile (the panel closed)
    GameObject* o = Focused();
    const std::optional<PointF> at = o ? ui_.CentreOnScreen(*o) : std::nullopt;
    ui_.PointerUp(kPadPointer, at ? *at : heldAt_);
    return true;
  }
  GameObject* o = Focused();
  const std::optional<PointF> at = o ? ui_.CentreOnScreen(*o) : std::nullopt;
  if (!at || !ui_.DraggableAt(*at) || !ui_.PointerDown(kPadPointer, *at)) return false;
  holding_ = true;
  heldAt_ = *at;
  return true;
}

bool PadFocus::PutBack() {
  if (!holding_) return false;
  holding_ = false;
  ui_.CancelPointer(kPadPointer);
  return true;
}

void PadFocus::Clear() {
  PutBack();
  focused_ = {};
}

bool PadFocus::PressFocused() {
  GameObject* o = Focused();
  return o && engine_.PressObject(*o);
}

void PadFocus::Draw(Renderer& target) {
  if (engine_.input().device != InputDevice::kGamepad) return;
  GameObject* o = Focused();
  std::optional<RectF> r = o ? ui_.RectOnScreen(*o) : std::nullopt;
  if (!r) return;
  // Laid out for the UI's screen: a picture of another size (a screenshot of a headless run) scales it.
  const PointF out = target.OutputSize(), screen = ui_.screenSize();
  if (screen.x > 0 && screen.y > 0 && (out.x != screen.x || out.y != screen.y)) {
    const float sx = out.x / screen.x, sy = out.y / screen.y;
    r = RectF{r->x * sx, r->y * sy, r->w * sx, r->h * sy};
  }
  // Green while it carries something, so the player sees the next accept will let it go.
  const Rgba ring = holding_ ? Rgba{120, 230, 120, 255} : Rgba{255, 214, 92, 255}, dark{0, 0, 0, 170};
  for (int k = 0; k < 4; ++k) {
    const float g = 3.0f + float(k);
    target.DrawRect({r->x - g, r->y - g, r->w + 2 * g, r->h + 2 * g}, k == 3 ? dark : ring, false);
  }
}

}  // namespace rf
