#include "items/drag_n_drop.h"

#include "core/sounds.h"
#include "platform/audio/sound.h"

#include "core/settings_keys.h"
#include "items/inventory_equipo.h"
#include "platform/scene/engine.h"
#include "platform/input/input_script.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "hud/hud_link.h"
#include "player/survivor_link.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(DragNDrop)

namespace {

// The armour kind that belongs in armour slot `id` (helmet, vest, gloves, boots).
bool FitsArmourSlot(const Item* item, int id) {
  if (!item) return false;
  switch (id) {
    case slots::kHelmet: return item->typeCasco;
    case slots::kVest: return item->typeChaleco;
    case slots::kGloves: return item->typeGuantes;
    case slots::kBoots: return item->typeBotas;
    default: return false;
  }
}

bool IsMedicine(const Item* item) { return item && item->typeHealth; }
bool IsWeapon(const Item* item) { return item && item->typeWeapon; }

// A new weapon in the hands: the heads-up picture, the gun (which stores it), the carrying posture.
void AnnounceWeapon(Engine& engine, int w) {
  hud::ShowWeapon(w);
  hud::MarkAmmoKindOf(w);  // whichever way the weapon changed, the backpack marks its cartridges
  if (!survivor::EquipGunWeapon(w)) engine.store().SetInt(keys::kArmaEquipadaActual, w);
  survivor::CarryWeapon(w);
}

// A new medicine for the heads-up button: its picture, then the gun stores it.
void AnnounceMedicine(Engine& engine, int m) {
  hud::ShowMedicine(m);
  if (!survivor::EquipGunMedicine(m)) engine.store().SetInt(keys::kMedicinaEquipadaActual, m);
}

}  // namespace

void DragNDrop::OnCreate() { SlotDragHandler() = ScriptedSlotDrag; }

void DragNDrop::OnStart() { FindCollaborators(); }

void DragNDrop::FindCollaborators() {
  Engine& e = engine();
  if (!inventoryEquipo) inventoryEquipo = Ref<InventoryEquipo>(e.FindBehaviour<InventoryEquipo>());
  if (!inventoryPanel)
    if (GameObject* slot = object().Parent()) inventoryPanel = ObjectRef(slot->Parent());
  if (!myImage) myImage = Ref<UiImage>(object().Get<UiImage>());
}

void DragNDrop::OnBeginDrag(const PointerEvent& e) {
  if (dragging_) return;
  FindCollaborators();  // a picture moved into a slot that was never shown has not started yet
  GameObject* parent = object().Parent();
  Slot* source = parent ? parent->Get<Slot>() : nullptr;
  GameObject* panel = inventoryPanel.get();
  if (!source || !panel) return;
  mySlot = Ref<Slot>(source);
  destinationSlot = {};
  dragging_ = true;
  object().SetParent(panel, false);  // last child: drawn above every slot; slots keep indices 0..79
  if (UiRect* rect = object().Get<UiRect>()) rect->SetCanvasPosition(e.x, e.y);
  if (UiImage* image = myImage.get()) image->raycastTarget = false;
}

void DragNDrop::OnDrag(const PointerEvent& e) {
  if (!dragging_) return;
  if (UiRect* rect = object().Get<UiRect>()) rect->SetCanvasPosition(e.x, e.y);
}

void DragNDrop::OnEndDrag(const PointerEvent&) {
  if (!dragging_) return;
  ending_ = true;
  sound::PlayUi(sounds::kSoltar);
  ApplyDropRules();
  // A move is saved in its own frame's commit: a quit right after it keeps it.
  InventoryEquipo* inv = inventoryEquipo.get();
  if (!inv) inv = InventoryEquipo::sharedInstanceInv.get();
  if (inv) inv->SaveInventory();
  EndDrag();
}

void DragNDrop::OnDisable() {
  if (!dragging_ || ending_) return;
  // Hidden while lifted (the screen closed under the pointer): back into its own slot, nothing else.
  ending_ = true;
  destinationSlot = {};
  ApplyDropRules();
  EndDrag();
}

void DragNDrop::EndDrag() {
  if (UiImage* image = myImage.get()) image->raycastTarget = true;
  destinationSlot = {};
  dragging_ = false;
  ending_ = false;
}

void DragNDrop::ApplyDropRules() {
  InventoryEquipo* inv = inventoryEquipo.get();
  if (!inv) inv = InventoryEquipo::sharedInstanceInv.get();
  Slot* S = mySlot.get();
  SlotInfo* s = S ? S->slotInfo.get() : nullptr;
  GameObject* picture = &object();
  if (!inv || !s) {
    // No inventory to ask: the picture goes back under the slot it came from.
    if (S) {
      object().SetParent(&S->object(), false);
      if (UiRect* rect = object().Get<UiRect>()) rect->offset = {};
    }
    return;
  }
  const int sid = s->id;
  auto back = [&] { inv->SwapSlots(sid, sid, picture, picture); };

  Slot* T = destinationSlot.get();
  SlotInfo* t = T ? T->slotInfo.get() : nullptr;
  // 1. Dropped outside every slot, on a slot that takes no drops, or on its own slot.
  if (!t || T == S || s->isEmpty) return back();

  const int tid = t->id;
  engine().NoteSlotDragged(sid, tid);  // a recorded session replays it through the same rules
  const Database* db = inv->database;
  const Item* itemS = db ? db->FindItemInDatabase(s->itemId) : nullptr;
  const Item* itemT = t->isEmpty || !db ? nullptr : db->FindItemInDatabase(t->itemId);
  const bool sameStackable = !t->isEmpty && t->itemId == s->itemId && itemS && itemS->isStackable;
  Engine& engine = this->engine();

  auto swap = [&] { inv->SwapSlots(sid, tid, picture, T->itemImage.get()); };
  auto merge = [&] {
    const int total = s->amount + t->amount;
    swap();
    inv->Record(tid)->amount = total;
    inv->Record(sid)->EmptySlot();
    T->UpdateUI();
    S->UpdateUI();
  };
  auto overflow = [&] {
    const int excess = t->amount + s->amount - slots::kStackLimit;
    const int item = s->itemId;
    t->amount = slots::kStackLimit;
    s->EmptySlot();
    S->UpdateUI();
    T->UpdateUI();
    back();
    for (int i = 0; i < excess; ++i)
      if (!inv->AddItem(item)) break;  // no room left in the backpack: the rest is lost
  };
  // Same stackable item on both sides: exchange full stacks, else merge or overflow.
  auto stack = [&] {
    if (t->amount == slots::kStackLimit || s->amount == slots::kStackLimit) return swap();
    if (t->amount + s->amount <= slots::kStackLimit) return merge();
    return overflow();
  };

  // 2. Onto an equipment slot.
  switch (tid) {
    case slots::kHelmet:
    case slots::kVest:
    case slots::kGloves:
    case slots::kBoots:
      return FitsArmourSlot(itemS, tid) ? swap() : back();
    case slots::kMedicine:
      if (!IsMedicine(itemS)) return back();
      if (t->isEmpty || t->itemId != s->itemId) {
        AnnounceMedicine(engine, s->itemId);
        return swap();
      }
      if (!itemS->isStackable) return swap();
      return stack();
    case slots::kWeapon:
      if (!IsWeapon(itemS)) return back();
      AnnounceWeapon(engine, s->itemId);
      return swap();
    default:
      break;
  }

  // 3. Out of an equipment slot.
  switch (sid) {
    case slots::kHelmet:
    case slots::kVest:
    case slots::kGloves:
    case slots::kBoots:
      if (FitsArmourSlot(itemS, sid) && (t->isEmpty || FitsArmourSlot(itemT, sid))) return swap();
      return back();
    case slots::kMedicine:
      if (IsMedicine(itemS) && t->isEmpty) return swap();  // the emptied slot clears the equipped medicine
      if (IsMedicine(itemS) && IsMedicine(itemT)) {
        AnnounceMedicine(engine, t->itemId);
        return swap();
      }
      return back();
    case slots::kWeapon:
      if (IsWeapon(itemS) && t->isEmpty) {
        AnnounceWeapon(engine, kDefaultWeaponId);
        return swap();
      }
      if (IsWeapon(itemS) && IsWeapon(itemT)) {
        AnnounceWeapon(engine, t->itemId);
        return swap();
      }
      return back();
    default:
      break;
  }

  // 4. Between backpack, spare, loot and chest slots.
  if (sameStackable) return stack();
  return swap();
}

}  // namespace rf
