/*
 * Holds the survivor's slot records in memory, keeps the on-screen slots in step with them, and
 * reads and writes them as one stored document. OnStart fills slotInfoList from the store, or with
 * empty records when nothing is saved. Each record is shared with its slot object, so an edit made
 * through either is seen by both, and UpdateUI then redraws it. The index of a record in the list
 * equals its id, and lookups depend on that. Adding, removing, swapping and emptying change memory
 * only; SaveInventory must be called afterwards to keep the result.
 */
#include "items/inventory_equipo.h"

#include <cmath>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game_database.h"
#include "core/saved_game.h"
#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/content/json_record.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "hud/hud_link.h"
#include "items/inventory_document.h"
#include "player/survivor_link.h"

namespace rf {

// A kind without a counter leaves the pointer null, and a counter the scene has not set is skipped
// too, so callers need not check either.
void InventoryEquipo::MostrarMunicion(int kind, int total) {
  Ref<UiText>* text = kind == 5    ? &balas5Text
                      : kind == 7  ? &balas7Text
                      : kind == 9  ? &balas9Text
                      : kind == 20 ? &balasMisilText
                      : kind == 25 ? &balasGasolinaText
                      : kind == 50 ? &balas50Text
                                   : nullptr;
  if (UiText* t = text ? text->get() : nullptr) t->text = std::to_string(total);
}

RF_REGISTER_BEHAVIOUR(InventoryEquipo)

namespace {

constexpr float kStartHealth = 100.0f;

void SetText(const Ref<UiText>& t, int value) {
  if (UiText* u = t.get()) u->text = std::to_string(value);
}

}  // namespace

// AddItem is bound through AddItemControl, which drops the bool result.
void InventoryEquipo::Describe(TypeBuilder<InventoryEquipo>& t) {
  t.Field("InventoryPanel", &InventoryEquipo::InventoryPanel)
      .Field("slot", &InventoryEquipo::slot)
      .Field("dispararArmaEquipada", &InventoryEquipo::dispararArmaEquipada)
      .Field("dineroText", &InventoryEquipo::dineroText)
      .Field("balas5Text", &InventoryEquipo::balas5Text)
      .Field("balas7Text", &InventoryEquipo::balas7Text)
      .Field("balas9Text", &InventoryEquipo::balas9Text)
      .Field("balas50Text", &InventoryEquipo::balas50Text)
      .Field("balasGasolinaText", &InventoryEquipo::balasGasolinaText)
      .Field("balasMisilText", &InventoryEquipo::balasMisilText)
      .Op("AddItem", &InventoryEquipo::AddItemControl)
      .Op("SaveInventory", &InventoryEquipo::SaveInventory)
      .Op("VaciarInventarioAlMorir", &InventoryEquipo::VaciarInventarioAlMorir);
}

void InventoryEquipo::OnCreate() {
  sharedInstanceInv.SetIfEmpty(this);
  // A database assigned before creation stays in use. The add and find methods here dereference it
  // without a check, so it must be set by the time they run.
  if (!database) database = &GameDatabase();
}

// Both lists are cleared before the load. Until slotInfoList is full again, SaveInventory refuses
// to write, so a half-started inventory cannot replace the stored one.
void InventoryEquipo::OnStart() {
  SettingsStore& store = engine().store();
  dinero = store.GetInt(keys::kDinero);
  slotInfoList.clear();
  cajasList.clear();
  if (store.HasKey(keys::kInventory)) LoadSavedInventory();
  else LoadEmptyInventory();
}

// Indexes directly by id, which works because SetUpSlots and SwapSlots keep record n at position
// n.
SlotInfo* InventoryEquipo::Record(int id) const {
  if (id < 0 || size_t(id) >= slotInfoList.size()) return nullptr;
  return slotInfoList[size_t(id)].get();
}

// The panel takes precedence: once it is set, a missing child gives null and the slot list is not
// consulted.
Slot* InventoryEquipo::FindSlot(int id) const {
  if (id < 0 || id >= slots::kCount) return nullptr;
  if (GameObject* panel = InventoryPanel.get()) {
    GameObject* child = panel->Child(size_t(id));
    return child ? child->Get<Slot>() : nullptr;
  }
  return size_t(id) < slot.size() ? slot[size_t(id)].get() : nullptr;
}

// A record without a slot object is simply not drawn; its data stays valid.
void InventoryEquipo::RefreshRecord(const SlotInfo& r) {
  if (Slot* s = FindSlot(r.id)) s->UpdateUI();
}

// The stored id is written here only when survivor::EquipGunMedicine returns false.
void InventoryEquipo::ClearEquippedMedicine() {
  hud::ShowMedicine(kNoItemId);
  if (!survivor::EquipGunMedicine(kNoItemId)) engine().store().SetInt(keys::kMedicinaEquipadaActual, kNoItemId);
}

SlotInfo* InventoryEquipo::FindItemInInventory(int itemId) {
  for (auto& r : slotInfoList)
    if (r->itemId == itemId && !r->isEmpty) return r.get();
  return nullptr;
}

// Looks for a part-filled stack before an empty slot. With slot 0 empty and slot 3 holding the
// item below its maxAmount, slot 3 is chosen if the item is stackable.
SlotInfo* InventoryEquipo::FindSuitableSlot(int itemId) {
  for (auto& r : slotInfoList) {
    if (r->id < 0 || r->id > slots::kBackpackLast || r->itemId != itemId || r->isEmpty || r->amount >= r->maxAmount)
      continue;
    const Item* item = database->FindItemInDatabase(itemId);
    if (item && item->isStackable) return r.get();
  }
  for (auto& r : slotInfoList)
    if (r->isEmpty && r->id >= 0 && r->id <= slots::kBackpackLast) {
      // AddItem increases the amount rather than setting it, so the record is cleared again to
      // keep leftovers from being counted.
      r->EmptySlot();
      return r.get();
    }
  return nullptr;
}

// Both checks come before the first write, so a refused item leaves the records as they were.
bool InventoryEquipo::AddItem(int itemId) {
  const Item* item = database->FindItemInDatabase(itemId);
  if (!item) return false;
  SlotInfo* r = FindSuitableSlot(itemId);
  if (!r) return false;
  r->itemId = itemId;
  r->isEmpty = false;
  r->amount += 1;
  // amountArmour is a value per unit and is overwritten, not summed: three units of ammunition
  // with cantidad 10 end with amount 3 and amountArmour 10.
  if (item->IsArmour()) r->amountArmour = float(item->stats.defense);
  else if (item->typeBalas || item->typeMoney) r->amountArmour = float(item->stats.cantidad);
  RefreshRecord(*r);
  return true;
}

// The search runs over the whole list in slot order, so an item held in both slot 4 and the
// medicine slot is taken from slot 4 first.
void InventoryEquipo::RemoveItem(int itemId) {
  SlotInfo* r = FindItemInInventory(itemId);
  if (!r) return;
  if (r->amount <= 1) {
    r->EmptySlot();
    // The id is read after EmptySlot, so emptying a record must leave its id alone; the refresh
    // below needs it as well.
    if (r->id == slots::kMedicine) ClearEquippedMedicine();
  } else {
    r->amount -= 1;
  }
  RefreshRecord(*r);
}

void InventoryEquipo::RemoveItem(int, SlotInfo* r) {
  if (!r) return;
  if (r->amount <= 1) r->EmptySlot();
  else r->amount -= 1;
  RefreshRecord(*r);
}

// Uses the record the medicine slot object holds, falling back to the list when there is no slot
// object or it has no record.
void InventoryEquipo::RemoveMedicina(int) {
  Slot* s = FindSlot(slots::kMedicine);
  SlotInfo* r = s && s->slotInfo ? s->slotInfo.get() : Record(slots::kMedicine);
  if (!r) return;
  if (r->amount <= 1) {
    r->EmptySlot();
    ClearEquippedMedicine();
  } else {
    r->amount -= 1;
  }
  RefreshRecord(*r);
}

// Moves the pictures first, then the records, then points both slot objects at their new records.
// The pictures go before the same-id return so that a picture dropped on its own slot is centred
// again.
void InventoryEquipo::SwapSlots(int id_o, int id_d, GameObject* image_o, GameObject* image_d) {
  if (id_o < 0 || id_o >= slots::kCount || id_d < 0 || id_d >= slots::kCount) return;
  Slot* so = FindSlot(id_o);
  Slot* sd = FindSlot(id_d);
  auto place = [](GameObject* picture, Slot* target) {
    if (!picture || !target) return;
    picture->SetParent(&target->object(), false);
    picture->local.position = {};
    if (UiRect* rect = picture->Get<UiRect>()) rect->offset = {};
    target->FitPicture(*picture);
    picture->TouchTransform();
  };
  place(image_o, sd);
  place(image_d, so);
  if (id_o == id_d) return;
  if (size_t(std::max(id_o, id_d)) >= slotInfoList.size()) return;

  // The pointers trade places and the ids are then corrected to match. Swapping 3 and 25 puts the
  // old record of slot 3 at index 25 with id 25. Without the renumbering, RefreshRecord would draw
  // the wrong slot.
  std::swap(slotInfoList[size_t(id_o)], slotInfoList[size_t(id_d)]);
  slotInfoList[size_t(id_o)]->id = id_o;
  slotInfoList[size_t(id_d)]->id = id_d;
  if (so) {
    // The slot object must take the new pointer, or it would go on showing and changing the record
    // that has moved away.
    so->slotInfo = slotInfoList[size_t(id_o)];
    so->TakePicture(image_d);
  }
  if (sd) {
    sd->slotInfo = slotInfoList[size_t(id_d)];
    sd->TakePicture(image_o);
  }

  // Only id_o is tested, and only when it ended up empty. Moving the weapon to a free backpack
  // slot brings back the default weapon, while exchanging it for another item leaves id_o filled
  // and skips this.
  if (id_o == slots::kMedicine && slotInfoList[size_t(id_o)]->isEmpty) {
    ClearEquippedMedicine();
  } else if (id_o == slots::kWeapon && slotInfoList[size_t(id_o)]->isEmpty) {
    hud::ShowWeapon(kDefaultWeaponId);
    survivor::EquipGunWeapon(kDefaultWeaponId);
    survivor::CarryWeapon(kDefaultWeaponId);
  }
}

void InventoryEquipo::SaveInventory() {
  // Only a complete record list is written: a partial one would lose the slots it lacks.
  if (slotInfoList.size() != size_t(slots::kCount)) {
    LogLine("inventory: not saved, the inventory has " + std::to_string(slotInfoList.size()) + " of " +
            std::to_string(slots::kCount) + " records (not loaded yet)");
    return;
  }
  InventoryWrapper w;
  w.slotInfoList.reserve(slotInfoList.size());
  for (const auto& r : slotInfoList) {
    // Only the written copy is blanked; the records in memory keep the container's contents on
    // screen. With a container open, slot 30 is written empty and slot 40 as it is.
    const bool openLoot = lootShown_ >= 0 && r->id >= slots::kLootFirst && r->id <= slots::kLootLast;
    w.slotInfoList.push_back(openLoot ? SlotInfo::Empty(r->id) : *r);
  }
  jsonString = json::Write(w);
  engine().store().SetString(keys::kInventory, jsonString);
}

// Rebuilds the list with exactly kCount records. When saved is given it must hold at least that
// many, record n at index n, as ReadInventoryDocument returns them.
void InventoryEquipo::SetUpSlots(const std::vector<SlotInfo>* saved) {
  slotInfoList.clear();
  slotInfoList.reserve(slots::kCount);
  for (int n = 0; n < slots::kCount; ++n) {
    Slot* s = FindSlot(n);
    std::shared_ptr<SlotInfo> r;
    if (s) {
      s->SetUp(n);
      s->database = database;
      r = s->slotInfo;
    } else {
      // A missing slot object still gets a record of its own, so the list stays complete and can
      // be saved.
      r = std::make_shared<SlotInfo>(SlotInfo::Empty(n));
    }
    // Copies into the existing record instead of replacing the pointer, so the slot object sees
    // the loaded values.
    if (saved) *r = (*saved)[size_t(n)];
    slotInfoList.push_back(std::move(r));
  }
}

// Money and ammunition are not reset here; their counters show what is already held.
void InventoryEquipo::LoadEmptyInventory() {
  SettingsStore& store = engine().store();
  SetUpSlots(nullptr);
  store.SetInt(keys::kArmaEquipadaActual, kDefaultWeaponId);
  hud::ShowWeapon(kDefaultWeaponId);
  survivor::CarryWeapon(kDefaultWeaponId);
  survivor::EquipGunWeapon(kDefaultWeaponId);

  store.SetInt(keys::kMedicinaEquipadaActual, kNoItemId);
  hud::ShowMedicine(kNoItemId);

  survivor::SetHealth(kStartHealth, kStartHealth);
  store.SetFloat(keys::kMaxVidaPlayer, kStartHealth);

  SetText(dineroText, store.GetInt(keys::kDinero));
  // The survivor's own total is preferred, with the stored count used when AmmoTotal has no value.
  auto total = [&](int kind) { return survivor::AmmoTotal(kind).value_or(store.GetInt(keys::AmmoKey(kind))); };
  SetText(balas50Text, total(50));
  SetText(balas7Text, total(7));
  SetText(balas5Text, total(5));
  SetText(balas9Text, total(9));
  SetText(balasGasolinaText, total(25));
  SetText(balasMisilText, total(20));
}

// Every slot is set up before any is drawn or equipped. ReadInventoryDocument returns a full set
// of records even for damaged text, so the fixed indexes used below exist.
void InventoryEquipo::LoadSavedInventory() {
  SettingsStore& store = engine().store();
  jsonString = store.GetString(keys::kInventory);
  std::string problem;
  int kept = 0;
  std::vector<SlotInfo> saved = ReadInventoryDocument(jsonString, database, problem, kept);
  if (!problem.empty()) {
    // The document is about to be replaced by the repaired one: its text is kept beside it first.
    store.SetString(kClaveInventarioDanado, jsonString);
    LogLine("inventory: saved document damaged (" + problem + "); " + std::to_string(kept) + " of " +
            std::to_string(slots::kCount) + " slots restored, the others start empty; the damaged text is kept under \"" +
            kClaveInventarioDanado + std::string("\""));
  }

  SetUpSlots(&saved);
  for (int n = 0; n < slots::kCount; ++n)
    if (Slot* s = FindSlot(n)) s->UpdateUI();

  const SlotInfo& weapon = *slotInfoList[slots::kWeapon];
  if (weapon.isEmpty) {
    store.SetInt(keys::kArmaEquipadaActual, kDefaultWeaponId);
  } else {
    survivor::CarryWeapon(weapon.itemId);
    survivor::EquipGunWeapon(weapon.itemId);
    hud::MarkAmmoKindOf(weapon.itemId);
  }
  const SlotInfo& medicine = *slotInfoList[slots::kMedicine];
  if (medicine.isEmpty) {
    store.SetInt(keys::kMedicinaEquipadaActual, kNoItemId);
  } else {
    // As in ClearEquippedMedicine, the store is written here only if the equip call returns false.
    if (!survivor::EquipGunMedicine(medicine.itemId)) store.SetInt(keys::kMedicinaEquipadaActual, medicine.itemId);
    hud::ShowMedicine(medicine.itemId);
  }

  survivor::SetMaxHealth(StoredMaxVidaPlayer(store));

  SetText(dineroText, store.GetInt(keys::kDinero));
  SetText(balas50Text, store.GetInt(keys::kBalas50));
  SetText(balas7Text, store.GetInt(keys::kBalas7));
  SetText(balas5Text, store.GetInt(keys::kBalas5));
  SetText(balas9Text, store.GetInt(keys::kBalas9));
  SetText(balasGasolinaText, store.GetInt(keys::kBalasGasolina));
  SetText(balasMisilText, store.GetInt(keys::kBalasMisil));
}

// The spare, loot and house chest slots keep their contents. Before a load Record gives null and
// nothing happens.
void InventoryEquipo::VaciarInventarioAlMorir() {
  auto empty = [&](int id) {
    if (SlotInfo* r = Record(id)) {
      r->EmptySlot();
      RefreshRecord(*r);
    }
  };
  for (int id = 0; id <= slots::kBackpackLast; ++id) empty(id);
  for (int id : {slots::kHelmet, slots::kVest, slots::kGloves, slots::kBoots, slots::kMedicine, slots::kWeapon})
    empty(id);
}

}  // namespace rf
