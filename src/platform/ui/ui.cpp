/*
 * Works out where interface elements sit and runs the calls bound to a pressed button. FitTo turns
 * an output size into a scale and a canvas size in reference pixels, and every box below a canvas
 * is derived from that size, so it has to run before boxes are read for another output. Whether
 * the size is tall or wide also picks the placement of a rect and decides whether portrait scales
 * count. Canvases join and leave the UI system as they are enabled and disabled.
 */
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
  // Negated comparisons catch NaN as well as zero and negatives, so the divisions below get usable
  // numbers.
  if (!(width > 0) || !(height > 0) || !(referenceResolution.x > 0) || !(referenceResolution.y > 0)) {
    size_ = referenceResolution;
    return 1.0f;
  }
  // The player's scale may shrink the interface, but enlarging it stops where the reference area
  // would no longer fit: a panel laid out for 1920 x 1080 must stay whole on the screen, or its far
  // controls are cut off.
  float scale = std::min(width / referenceResolution.x, height / referenceResolution.y) * std::clamp(userScale, 0.5f, 1.0f);
  // The canvas covers the whole output, not just the reference area: 1080 x 1920 against 1920 x
  // 1080 at userScale 1 gives scale 0.5625 and a size of 1920 x 3413, a tall canvas.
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
  // A nested canvas without its own order is drawn and hit within its parent's tree, so listing it
  // too would handle it twice.
  for (GameObject* p = object().Parent(); p; p = p->Parent())
    if (p->Get<Canvas>()) return false;
  return true;
}

namespace {

bool InTallCanvas(const GameObject& o) {
  for (GameObject* p = o.Parent(); p; p = p->Parent())
    if (auto* c = p->Get<Canvas>()) {
      Vec2 size = c->Size();
      return size.y > size.x;
    }
  return false;
}

}  // namespace

float UiRect::Zoom() const {
  if (!InTallCanvas(object())) return 1.0f;
  float zoom = 1.0f;
  for (const GameObject* p = &object(); p; p = p->Parent()) {
    if (p->Get<Canvas>()) break;
    // Scales multiply up the chain: an element at 1.2 in a panel at 1.5 is drawn 1.8 times larger.
    // Zero or negative scales count as 1, which keeps SetCanvasPosition from dividing by zero.
    if (auto* r = p->Get<UiRect>()) zoom *= r->portraitScale > 0 ? r->portraitScale : 1.0f;
  }
  return zoom;
}

UiRect::Box UiRect::WorldBox() const {
  Box parent{0, 0, 1920, 1080};
  float parentZoom = 1.0f;  // offsets and sizes are laid out in the parent's (zoomed) units
  for (GameObject* p = object().Parent(); p; p = p->Parent()) {
    if (auto* r = p->Get<UiRect>()) {
      // The parent works out its own box the same way, so the recursion ends at a canvas, or at
      // the default box when there is none.
      parent = r->WorldBox();
      parentZoom = r->Zoom();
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
  const float zoom = Zoom();
  const float w = sz.x * zoom, h = sz.y * zoom;
  float ax = parent.x + a.x * parent.w + off.x * parentZoom;
  float ay = parent.y + a.y * parent.h + off.y * parentZoom;
  return {ax - pivot.x * w, ay - pivot.y * h, w, h};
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
  float parentZoom = 1.0f;
  for (GameObject* p = object().Parent(); p; p = p->Parent()) {
    if (p->Get<Canvas>()) break;
    if (auto* r = p->Get<UiRect>()) {
      parentZoom = r->Zoom();
      break;
    }
  }
  // The offset is multiplied by the parent's zoom in WorldBox, so the move is divided by it here:
  // 30 canvas pixels under a zoom of 1.5 add 20.
  off.x += (x - px) / parentZoom;
  off.y += (y - py) / parentZoom;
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

void UiButton::AddCall(ControlCall call) {
  onClick_.push_back(std::move(call));
  engine().PressCallsChanged(object());
}

bool UiButton::OnPress() {
  if (!interactable) return false;
  // Runs over a copy, because an operation may add calls to this button and reallocate the list.
  for (const ControlCall& c : std::vector<ControlCall>(onClick_)) {
    GameObject* t = c.target.get();
    if (!t) continue;
    if (!engine().CallOperation(*t, c.op, c.arg))
      LogLine("Control '" + object().name + "': no operation '" + c.op + "' on '" + t->name + "'");
  }
  return true;
}

}  // namespace rf
