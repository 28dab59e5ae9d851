// The scripted drag of input scripts: one slot picture dragged onto another slot through the same
// pointer hooks a mouse or a finger would reach.
#include <vector>

#include "items/drag_n_drop.h"
#include "items/inventory_equipo.h"
#include "platform/object.h"

namespace rf {

namespace {

using Hook = void (Behaviour::*)(const PointerEvent&);

void Deliver(GameObject& o, Hook hook, const PointerEvent& e) {
  std::vector<Behaviour*> live;
  for (const auto& b : o.behaviours())
    if (b->IsActiveAndEnabled()) live.push_back(b.get());
  for (Behaviour* b : live) (b->*hook)(e);
}

bool Centre(const GameObject& o, float& x, float& y) {
  const UiRect* rect = o.Get<UiRect>();
  if (!rect) return false;
  UiRect::Box box = rect->WorldBox();
  x = box.x + box.w / 2;
  y = box.y + box.h / 2;
  return true;
}

bool CatchesPointer(const GameObject* o) {
  const UiImage* image = o ? o->Get<UiImage>() : nullptr;
  return o && o->ActiveInHierarchy() && image && image->raycastTarget;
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
  if (!handler || !handler->IsActiveAndEnabled() || !b->object().ActiveInHierarchy()) return false;

  PointerEvent start{0, 0, picture}, end{0, 0, picture};
  if (!Centre(*picture, start.x, start.y) || !Centre(b->object(), end.x, end.y)) return false;
  Deliver(*picture, &Behaviour::OnBeginDrag, start);
  if (!handler->dragging()) return false;
  PointerEvent half{(start.x + end.x) / 2, (start.y + end.y) / 2, picture};
  Deliver(*picture, &Behaviour::OnDrag, half);
  Deliver(*picture, &Behaviour::OnDrag, end);
  // What lies under the pointer takes the drop: the target's picture when it shows, else the slot.
  GameObject* targetPicture = b->itemImage.get();
  GameObject* under = targetPicture != picture && CatchesPointer(targetPicture) ? targetPicture : &b->object();
  Deliver(*under, &Behaviour::OnDrop, end);
  Deliver(*picture, &Behaviour::OnEndDrag, end);
  return true;
}

}  // namespace rf
