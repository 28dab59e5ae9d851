// The saves made when the scene changes, from what the scene's gun, inventory and survivor hold.
#include "core/settings_keys.h"
#include "flow/flow_link.h"
#include "items/inventory_link.h"
#include "platform/store/settings_store.h"
#include "player/survivor_link.h"

namespace rf {

ProgressValues SceneProgressValues(const SettingsStore& store) {
  ProgressValues v;
  // A total the survivor reports wins over the stored one, and 0 counts as a report. With 12
  // stored, a report of 0 gives 0, while no report gives 12.
  auto ammo = [&](int kind, const char* key) { return survivor::AmmoTotal(kind).value_or(store.GetInt(key)); };
  v.municion9 = ammo(9, keys::kBalas9);
  v.municion7 = ammo(7, keys::kBalas7);
  v.municion5 = ammo(5, keys::kBalas5);
  v.municion50 = ammo(50, keys::kBalas50);
  v.municionMisil = ammo(20, keys::kBalasMisil);
  v.municionGasolina = ammo(25, keys::kBalasGasolina);
  v.dinero = inventory::Money().value_or(store.GetInt(keys::kDinero));
  v.maxVidaPlayer = survivor::MaxHealth().value_or(store.GetFloat(keys::kMaxVidaPlayer));
  return v;
}

// The values are all gathered before ProgressSave starts writing, so the stored fallbacks are read
// as they were.
void ProgressSaveFromScene(SettingsStore& store) { ProgressSave(store, SceneProgressValues(store)); }

void SceneChangeSaveBeforeLoad(SettingsStore& store) {
  inventory::Save();
  // Without a health value nothing is written, and the stored health stays as it was.
  if (auto health = survivor::Health()) store.SetFloat(keys::kVidaPlayer, *health);
  store.SetInt(keys::kVariableFase, 0);
}

void SceneChangeSaveAfterLoad(SettingsStore& store, int sceneNumber) { store.SetInt(keys::kFaseAJugar, sceneNumber); }

}  // namespace rf
