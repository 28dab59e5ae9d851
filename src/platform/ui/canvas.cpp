#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_system.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Canvas)

float Canvas::FitTo(float width, float height) {
  if (!(width > 0) || !(height > 0) || !(referenceResolution.x > 0) || !(referenceResolution.y > 0)) {
    size_ = referenceResolution;
    return 1.0f;
  }
  // The player's scale may shrink the interface, but enlarging it stops where the reference area
  // would no longer fit: a panel laid out for 1920 x 1080 must stay whole on the screen, or its far
  // controls are cut off.
  float scale = std::min(width / referenceResolution.x, height / referenceResolution.y) * std::clamp(userScale, 0.5f, 1.0f);
  size_ = {width / scale, height / scale};
  return scale;
}

void Canvas::OnEnable() {
  if (auto* ui = engine().GetSystem<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (auto* ui = engine().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

bool Canvas::Stacked() const {
  if (ownOrder) return true;
  for (GameObject* p = object().Parent(); p; p = p->Parent())
    if (p->Get<Canvas>()) return false;
  return true;
}

}  // namespace rf
