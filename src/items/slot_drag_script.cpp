// The scripted drag of input scripts: one slot picture dragged onto another slot by a pointer fed to
// the UI system, so it takes the same path (hit-testing, begin-drag, drag, drop, end-drag) as a
// mouse or a finger.
#include "items/drag_n_drop.h"
#include "items/inventory_equipo.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_system.h"

namespace rf {

namespace {

constexpr int64_t kScriptPointer = -100;  // apart from the mouse and touch pointer ids
constexpr float kLift = 40;               // reference pixels moved before heading to the target

Canvas* CanvasOf(GameObject* o) {
  for (; o; o = o->Parent())
    if (Canvas* c = o->Get<Canvas>()) return c;
  return nullptr;
}

// Centre of an element in target pixels.
PointF CentreOnScreen(const GameObject& o, float scale) {
  UiRect::Box box = o.Get<UiRect>()->WorldBox();
  return {(box.x + box.w / 2) * scale, (box.y + box.h / 2) * scale};
}

bool Within(const GameObject* o, const GameObject* root) {
  for (; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

}  // namespace

bool ScriptedSlotDrag(int from, int to) {
  InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
  if (!inv || from < 0 || from >= slots::kCount || to < 0 || to >= slots::kCount) return false;
  Slot* a = inv->FindSlot(from);
  Slot* b = inv->FindSlot(to);
  if (!a || !b || !a->slotInfo || a->slotInfo->isEmpty) return false;
  GameObject* picture = a->itemImage.get();
  DragNDrop* handler = picture ? picture->Get<DragNDrop>() : nullptr;
  Canvas* canvas = CanvasOf(picture);
  UiSystem* ui = inv->engine().GetSystem<UiSystem>();
  if (!handler || !handler->IsActiveAndEnabled() || !b->object().ActiveInHierarchy() || !canvas || !ui ||
      !picture->Get<UiRect>() || !b->object().Get<UiRect>())
    return false;

  const float scale = canvas->FitTo(ui->screenSize().x, ui->screenSize().y);
  const PointF start = CentreOnScreen(*picture, scale);
  const PointF end = CentreOnScreen(b->object(), scale);
  // The pointer must land on the picture itself, not on something drawn over it.
  if (!Within(ui->HitTest(start), picture) || !ui->PointerDown(kScriptPointer, start)) return false;
  // Far enough to start a drag even when the target is the source slot itself.
  ui->PointerMove(kScriptPointer, {start.x + kLift * scale, start.y + kLift * scale});
  if (!handler->dragging()) {
    ui->CancelPointers();
    return false;
  }
  ui->PointerMove(kScriptPointer, end);
  ui->PointerUp(kScriptPointer, end);
  return true;
}

}  // namespace rf
