/*
 * Places an element by climbing its parents to the nearest rect or canvas and laying its anchor,
 * offset, size and pivot out inside that box. Nothing is cached: each question walks the chain
 * again, so a change to a parent or to the canvas size shows at the next call.
 */
#include "platform/ui/ui_rect.h"

#include "platform/scene/object.h"
#include "platform/ui/canvas.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(UiRect)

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
    // The walk stops at the canvas, so scales above it or on its own object do not count.
    if (p->Get<Canvas>()) break;
    if (auto* r = p->Get<UiRect>()) zoom *= r->portraitScale > 0 ? r->portraitScale : 1.0f;
  }
  return zoom;
}

UiRect::Box UiRect::WorldBox() const {
  Box parent{0, 0, 1920, 1080};
  float parentZoom = 1.0f;  // offsets and sizes are laid out in the parent's (zoomed) units
  for (GameObject* p = object().Parent(); p; p = p->Parent()) {
    if (auto* r = p->Get<UiRect>()) {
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
  // A stretched element takes the parent's box as it is, which leaves its pivot and its own
  // portrait scale out of the result.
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
  // The pivot lands on the anchored point: with a parent 1000 wide, anchor 0.5, offset 20, width
  // 200 and pivot 0.5, x is 520 - 100 = 420 at zoom 1.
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
  // Writes to the offset that WorldBox reads in the current shape, leaving the other placement as
  // it was.
  Vec2& off = UsesPortrait() ? portraitOffset : offset;
  float parentZoom = 1.0f;
  for (GameObject* p = object().Parent(); p; p = p->Parent()) {
    if (p->Get<Canvas>()) break;
    if (auto* r = p->Get<UiRect>()) {
      parentZoom = r->Zoom();
      break;
    }
  }
  off.x += (x - px) / parentZoom;
  off.y += (y - py) / parentZoom;
}

}  // namespace rf
