#include "platform/ui/pad_focus.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace rf {

GameObject* PadFocus::Focused() {
  GameObject* o = engine_.Get(focused_);
  if (!o || !o->ActiveInHierarchy() || !ui_.ReachableByPointer(*o)) return nullptr;
  return o;
}

bool PadFocus::Move(float dx, float dy) {
  std::vector<GameObject*> buttons;
  engine_.ButtonObjects(buttons);
  GameObject* from = Focused();
  const PointF size = ui_.screenSize();
  std::optional<PointF> origin = from ? ui_.CentreOnScreen(*from) : std::nullopt;
  const float len = std::sqrt(dx * dx + dy * dy);
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* o : buttons) {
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
  if (best) focused_ = best->handle();
  return Focused() != nullptr;
}

bool PadFocus::PressFocused() {
  GameObject* o = Focused();
  return o && engine_.PressObject(*o);
}

void PadFocus::Draw(Renderer& target) {
  if (engine_.input().device != InputDevice::kGamepad) return;
  GameObject* o = Focused();
  const std::optional<RectF> r = o ? ui_.RectOnScreen(*o) : std::nullopt;
  if (!r) return;
  const Rgba ring{255, 214, 92, 255}, dark{0, 0, 0, 170};
  for (int k = 0; k < 4; ++k) {
    const float g = 3.0f + float(k);
    target.DrawRect({r->x - g, r->y - g, r->w + 2 * g, r->h + 2 * g}, k == 3 ? dark : ring, false);
  }
}

}  // namespace rf
