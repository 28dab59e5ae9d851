/*
 * Keeps an inventory slot's picture and two texts in line with its record and notes the slot as
 * the target of a dropped picture. OnCreate finds the picture parts the scene left unset and
 * measures the picture, and FitPicture later relies on that size. ShowSlotRecord holds the drawing
 * rules as a free function over a record and references, so it does not depend on the Slot class.
 * Drawing can also reach outward: to the shared inventory, the survivor's weapon and the heads-up
 * display.
 */
#include "items/slot.h"

#include <string>

#include "core/display_rounding.h"
#include "core/item.h"
#include "items/drag_n_drop.h"
#include "items/inventory_equipo.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "hud/hud_link.h"
#include "player/survivor_link.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Slot)

namespace {
void ShowText(const Ref<UiText>& t, bool on) {
  if (UiText* u = t.get()) u->object().SetActive(on);
}
}  // namespace

// References already set are kept. The picture is settled first because the texts are looked up
// among its children.
void FindSlotPicture(GameObject& slot, ObjectRef& picture, Ref<UiText>& amountText, Ref<UiText>& amountArmourText) {
  if (!picture)
    if (GameObject* first = slot.Child(0)) picture = ObjectRef(first);
  if (GameObject* pic = picture.get()) {
    if (!amountText)
      if (GameObject* c = pic->Child(0)) amountText = Ref<UiText>(c->Get<UiText>());
    if (!amountArmourText)
      if (GameObject* c = pic->Child(1)) amountArmourText = Ref<UiText>(c->Get<UiText>());
  }
}

void Slot::OnCreate() {
  FindSlotPicture(object(), itemImage, amountText, amountArmourText);
  if (GameObject* pic = itemImage.get())
    if (UiRect* r = pic->Get<UiRect>(); r && !r->stretch) pictureSize_ = r->size;
}

// Does nothing when OnCreate measured no size, or when the picture stretches with its parent and
// so has no fixed size to restore.
void Slot::FitPicture(GameObject& picture) const {
  UiRect* r = picture.Get<UiRect>();
  if (!r || r->stretch || pictureSize_.x <= 0 || pictureSize_.y <= 0) return;
  r->anchor = {0.5f, 0.5f};
  r->pivot = {0.5f, 0.5f};
  r->offset = {};
  r->size = pictureSize_;
  if (UiImage* image = picture.Get<UiImage>()) image->preserveAspect = true;
}

void Slot::TakePicture(GameObject* picture) {
  itemImage = ObjectRef(picture);
  // Cleared before the lookup, so a null picture or one without children does not leave this slot
  // writing into the previous picture's texts.
  amountText = {};
  amountArmourText = {};
  if (!picture) return;
  if (GameObject* c = picture->Child(0)) amountText = Ref<UiText>(c->Get<UiText>());
  if (GameObject* c = picture->Child(1)) amountArmourText = Ref<UiText>(c->Get<UiText>());
}

void Slot::SetUp(int id) {
  slotInfo = std::make_shared<SlotInfo>(SlotInfo::Empty(id));
}

void Slot::UpdateUI() { ShowSlotRecord(slotInfo.get(), database, itemImage, amountText, amountArmourText); }

void Slot::OnDrop(const PointerEvent& e) {
  if (!e.dragged) return;
  // Dropping changes no record here; it just leaves this slot on the drag handler.
  if (DragNDrop* d = e.dragged->Get<DragNDrop>()) d->destinationSlot = Ref<Slot>(this);
}

void ShowSlotRecord(SlotInfo* r, const Database* database, const ObjectRef& itemImage, const Ref<UiText>& amountText,
                    const Ref<UiText>& amountArmourText) {
  if (!r) return;
  GameObject* picture = itemImage.get();
  UiImage* image = picture ? picture->Get<UiImage>() : nullptr;

  if (r->isEmpty) {
    if (image) image->sprite.clear();
    if (picture) picture->SetActive(false);
  } else {
    const Item* item = database ? database->FindItemInDatabase(r->itemId) : nullptr;
    // An id the database does not know, or a missing database, gives an empty sprite while the
    // picture object stays active.
    if (image) image->sprite = item ? item->itemImage : std::string();
    if (picture) picture->SetActive(true);
    if (UiText* t = amountText.get()) t->text = std::to_string(r->amount);
    // The number is hidden for a single unit: amount 1 shows the picture alone, amount 2 shows
    // "2".
    ShowText(amountText, r->amount > 1);

    if (r->amountArmour > 0.0f) {
      if (UiText* t = amountArmourText.get()) t->text = DisplayRounded(r->amountArmour);
      ShowText(amountArmourText, true);
    } else if (r->amountArmour < 0.0f) {
      // A worn-out armour piece: one unit goes, and that refreshes this slot again.
      if (InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get()) {
        inv->RemoveItem(r->itemId, r);
        // The removal has already refreshed this slot, so the rest of this outer pass is skipped.
        return;
      }
    } else {
      ShowText(amountArmourText, false);
    }
  }

  // Runs on each refresh that finds the weapon slot empty, not just on the one that emptied it.
  if (r->id == slots::kWeapon && r->isEmpty) {
    survivor::EquipGunWeapon(kDefaultWeaponId);
    hud::ShowWeapon(kDefaultWeaponId);
  }
  if (r->id == slots::kMedicine && r->isEmpty)
    hud::HideMedicineCount();
}

}  // namespace rf
