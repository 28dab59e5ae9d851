/*
 * Handles the survivor's contact with "Loot" objects, whose item id is read from the object's
 * name. Ammunition and money are taken on touch and the object destroyed; other known items raise
 * the take control and wait for RecogerObjeto. `lootObject` and `lootId` on the survivor carry the
 * target from the trigger reports to that call.
 */
#include "player/pickups.h"

#include <climits>
#include <string>

#include "core/game_database.h"
#include "core/sounds.h"
#include "platform/audio/sound.h"
#include "core/settings_keys.h"
#include "hud/hud_link.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "player/disparar_arma_equipada.h"
#include "player/joystick_player.h"

namespace rf::pickups {
namespace {

bool IsLoot(const GameObject& o) { return o.tag == "Loot"; }


// A database set on the survivor comes first, the game's own otherwise.
const Database& Db(const JoystickPlayer& p) { return p.database ? *p.database : GameDatabase(); }

void TakeAmmunition(JoystickPlayer& p, const Item& item) {
  int c = item.stats.cantidad;
  hud::ShowPickedUp(c);
  sound::Play(sounds::kRecoger, p.object().Position());
  int kind = item.stats.tipoMunicion;
  DispararArmaEquipada* gun = DispararArmaEquipada::sharedInstance.get();
  // MunicionDe gives a pointer into the gun's own totals, so the addition changes the gun
  // directly; the stored number and the display are then brought level with it.
  if (int* total = gun ? gun->MunicionDe(kind) : nullptr) {
    *total += c;
    p.engine().store().SetInt(keys::AmmoKey(kind), *total);
    inventory::ShowAmmo(kind, *total);
  }
}

void TakeMoney(JoystickPlayer& p, const Item& item) {
  int c = item.stats.cantidad;
  hud::ShowPickedUp(c);
  sound::Play(sounds::kDinero, p.object().Position());
  SettingsStore& store = p.engine().store();
  // The store holds the running total: 150 stored plus a find of 25 is written back and shown as
  // 175.
  int dinero = store.GetInt(keys::kDinero) + c;
  store.SetInt(keys::kDinero, dinero);
  inventory::SetMoney(dinero);
}

}  // namespace

// Reads the first run of digits and ignores the rest: "Loot_25 (3)" gives 25. A name without
// digits, or a number above INT_MAX, gives 0.
int LootIdFromName(std::string_view name) {
  size_t i = 0;
  while (i < name.size() && (name[i] < '0' || name[i] > '9')) ++i;
  if (i == name.size()) return 0;
  long long v = 0;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    v = v * 10 + (name[i] - '0');
    // Checked after every digit, so `v` itself cannot overflow on a long number.
    if (v > INT_MAX) return 0;
  }
  return int(v);
}

void PickupTriggerEnter(JoystickPlayer& p, GameObject& other) {
  // Both of the survivor's colliders can meet a pick-up in the same step: one taken already is gone.
  if (!IsLoot(other) || other.IsDestroyed()) return;
  p.lootObject = ObjectRef(&other);
  p.lootId = LootIdFromName(other.name);
  const Item* item = Db(p).FindItemInDatabase(p.lootId);
  if (!item) return;
  if (item->typeBalas) {
    TakeAmmunition(p, *item);
  } else if (item->typeMoney) {
    TakeMoney(p, *item);
  } else {
    p.accionCoger.SetActive(true);
    hud::PointPromptAt(p.accionCoger.get(), &other);
    // Returns before the destruction below: this object stays in the level until the take control
    // is used.
    return;
  }
  p.engine().Destroy(&other);
  p.lootObject = ObjectRef{};
}

// Repeats the targeting on each report, so when leaving one pick-up clears the target, another
// still touched becomes it again.
void PickupTriggerStay(JoystickPlayer& p, GameObject& other) {
  if (!IsLoot(other) || other.IsDestroyed()) return;
  p.accionCoger.SetActive(true);
  hud::PointPromptAt(p.accionCoger.get(), &other);
  p.lootObject = ObjectRef(&other);
  p.lootId = LootIdFromName(other.name);
}

void PickupTriggerLeave(JoystickPlayer& p, GameObject& other) {
  if (!IsLoot(other)) return;
  p.accionCoger.SetActive(false);
  p.lootId = LootIdFromName(other.name);
  p.lootObject = ObjectRef{};
}

void RecogerObjeto(JoystickPlayer& p) {
  GameObject* loot = p.lootObject.get();
  if (!loot || loot->IsDestroyed()) return;
  // When the item is not added, the object stays in the level and in reach for another try.
  if (!inventory::AddItem(p.lootId)) return;
  inventory::Save();  // what was picked up is in this frame's commit
  sound::Play(sounds::kRecoger, p.object().Position());
  p.engine().Destroy(loot);
  p.lootObject = ObjectRef{};
}

}  // namespace rf::pickups
