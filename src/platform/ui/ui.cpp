#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_system.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Canvas)
RF_REGISTER_BEHAVIOUR(UiRect)
RF_REGISTER_BEHAVIOUR(UiImage)
RF_REGISTER_BEHAVIOUR(UiText)
RF_REGISTER_BEHAVIOUR(UiButton)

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

UiRect::Box UiRect::WorldBox() const {
  Box parent{0, 0, 1920, 1080};
  for (GameObject* p = object().Parent(); p; p = p->Parent()) {
    if (auto* r = p->Get<UiRect>()) {
      parent = r->WorldBox();
      break;
    }
    if (auto* c = p->Get<Canvas>()) {
      Vec2 size = c->Size();
      parent = {0, 0, size.x, size.y};
      break;
    }
  }
  if (stretch) return parent;
  const bool tall = UsesPortrait();
  const Vec2 a = tall ? portraitAnchor : anchor;
  const Vec2 off = tall ? portraitOffset : offset;
  const Vec2 sz = tall ? Vec2{portraitSize.x >= 0 ? portraitSize.x : size.x, portraitSize.y >= 0 ? portraitSize.y : size.y}
                       : size;
  float ax = parent.x + a.x * parent.w + off.x;
  float ay = parent.y + a.y * parent.h + off.y;
  return {ax - pivot.x * sz.x, ay - pivot.y * sz.y, sz.x, sz.y};
}

bool UiRect::UsesPortrait() const {
  if (portraitAnchor.x < 0 || portraitAnchor.y < 0) return false;
  for (GameObject* p = object().Parent(); p; p = p->Parent())
    if (auto* c = p->Get<Canvas>()) {
      Vec2 size = c->Size();
      return size.y > size.x;
    }
  return false;
}

void UiRect::SetCanvasPosition(float x, float y) {
  Box now = WorldBox();
  float px = now.x + pivot.x * now.w, py = now.y + pivot.y * now.h;
  Vec2& off = UsesPortrait() ? portraitOffset : offset;
  off.x += x - px;
  off.y += y - py;
}

std::string ReadValue(const Json& v, ControlCall& out, LoadContext& ctx) {
  if (!v.is_object() || !v.contains("target") || !v.contains("op")) return "expected {\"target\": object, \"op\": name}";
  if (auto e = ReadValue(v["target"], out.target, ctx); !e.empty()) return "target: " + e;
  if (auto e = ReadValue(v["op"], out.op); !e.empty()) return "op: " + e;
  if (v.contains("arg")) {
    int a = 0;
    if (auto e = ReadValue(v["arg"], a); !e.empty()) return "arg: " + e;
    out.arg = a;
  }
  return {};
}

bool UiButton::OnPress() {
  if (!interactable) return false;
  for (const ControlCall& c : std::vector<ControlCall>(onClick)) {
    GameObject* t = c.target.get();
    if (!t) continue;
    if (!engine().CallOperation(*t, c.op, c.arg))
      LogLine("Control '" + object().name + "': no operation '" + c.op + "' on '" + t->name + "'");
  }
  return true;
}

}  // namespace rf
