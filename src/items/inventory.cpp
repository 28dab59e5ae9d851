/*
 * Keeps a list of item records in step with the slot objects that draw them. Each record is shared
 * between the list and its slot, so a change made through the list needs only a redraw to show. A
 * place's number is at once its index in the list, the id in its record and the child index of its
 * slot under the panel; loading, saving and swapping lean on that. Changes stay in memory until
 * SaveInventory writes them out.
 */
#include "items/inventory.h"

#include <string>
#include <vector>

#include "core/game_database.h"
#include "core/settings_keys.h"
#include "items/inventory_document.h"
#include "items/inventory_equipo.h"
#include "platform/content/json_record.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/scene/template.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Inventory)

void Inventory::Describe(TypeBuilder<Inventory>& t) {
  t.Field("slotTemplate", &Inventory::slotTemplate)
      .Field("InventoryPanel", &Inventory::InventoryPanel)
      .Field("capacity", &Inventory::capacity)
      .Op("TestAdd", &Inventory::TestAdd)
      .Op("TestRemove", &Inventory::TestRemove)
      .Op("TestSave", &Inventory::TestSave)
      .Op("TestAdd2", &Inventory::TestAdd2)
      .Op("SaveInventory", &Inventory::SaveInventory);
}

void Inventory::OnStart() {
  sharedInstanceInv.SetIfEmpty(this);
  // Settled before either load, because NewPlace copies this pointer into each slot and the
  // document reader checks item ids against it.
  if (!database) database = &GameDatabase();
  slotInfoList.clear();
  if (engine().store().HasKey(keys::kInventory)) LoadSavedInventory();
  else LoadEmptyInventory();
  AddItem(1);
}

// The record is appended even when no slot object can be made, so index n stays place n. Callers
// must therefore count up from 0 on a cleared list.
Slot* Inventory::NewPlace(int n) {
  GameObject* panel = InventoryPanel.get();
  GameObject* o = slotTemplate && panel ? engine().Instantiate(*slotTemplate.tmpl, {}, 0.0f, panel) : nullptr;
  Slot* s = o ? o->Get<Slot>() : nullptr;
  std::shared_ptr<SlotInfo> r;
  if (s) {
    s->SetUp(n);
    s->database = database;
    r = s->slotInfo;
  } else {
    r = std::make_shared<SlotInfo>(SlotInfo::Empty(n));
  }
  slotInfoList.push_back(std::move(r));
  return s;
}

void Inventory::LoadEmptyInventory() {
  slotInfoList.clear();
  for (int n = 0; n < capacity; ++n) NewPlace(n);
}

void Inventory::LoadSavedInventory() {
  SettingsStore& store = engine().store();
  jsonString = store.GetString(keys::kInventory);
  std::string problem;
  int kept = 0;
  // The survivor's inventory writes more records than a smaller manager has places: those are left out.
  const std::vector<SlotInfo> saved =
      ReadInventoryDocument(jsonString, database, problem, kept, InventoryPlaces{capacity, /*moreIsDamage=*/false});
  slotInfoList.clear();
  for (int n = 0; n < capacity; ++n) {
    // The saved values are copied into the record NewPlace made, which the slot already shares;
    // replacing the pointer would part the two. The reader returns one record per place, so
    // saved[n] is in range.
    Slot* s = NewPlace(n);
    *slotInfoList.back() = saved[size_t(n)];
    if (s) s->UpdateUI();
  }
  if (!problem.empty()) {
    store.SetString(InventoryEquipo::kClaveInventarioDanado, jsonString);
    LogLine("inventory: saved document damaged (" + problem + "); " + std::to_string(kept) + " of " +
            std::to_string(capacity) + " places restored, the others start empty; the damaged document is kept under \"" +
            InventoryEquipo::kClaveInventarioDanado + "\"");
  }
}

SlotInfo* Inventory::FindItemInInventory(int itemId) {
  for (auto& r : slotInfoList)
    if (r->itemId == itemId && !r->isEmpty) return r.get();
  return nullptr;
}

SlotInfo* Inventory::FindSuitableSlot(int itemId) {
  const Item* item = database ? database->FindItemInDatabase(itemId) : nullptr;
  for (auto& r : slotInfoList)
    if (r->itemId == itemId && !r->isEmpty && r->amount < r->maxAmount && item && item->isStackable) return r.get();
  for (auto& r : slotInfoList)
    if (r->isEmpty) {
      // A record marked empty passes the document check with its other values untouched, and
      // AddItem adds to the amount rather than setting it, so leftovers are cleared first.
      r->EmptySlot();
      return r.get();
    }
  return nullptr;
}

Slot* Inventory::FindSlot(int id) const {
  GameObject* panel = InventoryPanel.get();
  GameObject* child = panel && id >= 0 ? panel->Child(size_t(id)) : nullptr;
  return child ? child->Get<Slot>() : nullptr;
}

void Inventory::Refresh(const SlotInfo& r) {
  if (Slot* s = FindSlot(r.id)) s->UpdateUI();
}

bool Inventory::AddItem(int itemId) {
  if (!database || !database->FindItemInDatabase(itemId)) return false;
  SlotInfo* r = FindSuitableSlot(itemId);
  if (!r) return false;
  r->isEmpty = false;
  r->itemId = itemId;
  r->amount += 1;
  Refresh(*r);
  return true;
}

void Inventory::RemoveItem(int itemId) { RemoveItem(itemId, FindItemInInventory(itemId)); }

void Inventory::RemoveItem(int, SlotInfo* r) {
  if (!r) return;
  // Taking the last unit empties the place, so a filled record never stays behind with nothing in
  // it.
  if (r->amount <= 1) r->EmptySlot();
  else r->amount -= 1;
  Refresh(*r);
}

void Inventory::SaveInventory() {
  InventoryWrapper w;
  // List order is id order, which the reader insists on: record i must carry id i or it is left
  // out as damage.
  for (const auto& r : slotInfoList) w.slotInfoList.push_back(*r);
  jsonString = json::Write(w);
  engine().store().SetString(keys::kInventory, jsonString);
}

void Inventory::SwapSlots(int id_o, int id_d, GameObject* image_o, GameObject* image_d) {
  const int n = int(slotInfoList.size());
  if (id_o < 0 || id_d < 0 || id_o >= n || id_d >= n) return;
  Slot* so = FindSlot(id_o);
  Slot* sd = FindSlot(id_d);
  auto place = [](GameObject* picture, Slot* target) {
    if (!picture || !target) return;
    picture->SetParent(&target->object(), false);
    picture->local.position = {};
    if (UiRect* rect = picture->Get<UiRect>()) rect->offset = {};
    picture->TouchTransform();
  };
  place(image_o, sd);
  place(image_d, so);
  // The same place twice only puts the picture back under its slot; no record changes.
  if (id_o == id_d) return;
  std::swap(slotInfoList[size_t(id_o)], slotInfoList[size_t(id_d)]);
  // The ids travelled with the records, so they are rewritten to match: after swapping 2 and 5,
  // the record now at index 2 still says 5.
  slotInfoList[size_t(id_o)]->id = id_o;
  slotInfoList[size_t(id_d)]->id = id_d;
  auto take = [](Slot* s, const std::shared_ptr<SlotInfo>& r, GameObject* picture) {
    if (!s) return;
    s->slotInfo = r;
    s->itemImage = ObjectRef(picture);
    GameObject* first = picture ? picture->Child(0) : nullptr;
    s->amountText = Ref<UiText>(first ? first->Get<UiText>() : nullptr);
  };
  take(so, slotInfoList[size_t(id_o)], image_d);
  take(sd, slotInfoList[size_t(id_d)], image_o);
}

}  // namespace rf
