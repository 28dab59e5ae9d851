#include "core/saved_game.h"

#include <cmath>

#include "core/settings_keys.h"
#include "items/inventory_equipo.h"
#include "player/disparar_arma_equipada.h"
#include "player/joystick_player.h"

namespace rf {

void ProgressSave(SettingsStore& store, const ProgressValues& v) {
  store.SetInt(keys::kBalas9, v.municion9);
  store.SetInt(keys::kBalas7, v.municion7);
  store.SetInt(keys::kBalas5, v.municion5);
  store.SetInt(keys::kBalas50, v.municion50);
  store.SetInt(keys::kBalasMisil, v.municionMisil);
  store.SetInt(keys::kBalasGasolina, v.municionGasolina);
  store.SetInt(keys::kDinero, v.dinero);
  store.SetFloat(keys::kMaxVidaPlayer, v.maxVidaPlayer);
}

ProgressValues SceneProgressValues(const SettingsStore& store) {
  ProgressValues v;
  if (auto* gun = DispararArmaEquipada::sharedInstance.get()) {
    v.municion9 = gun->municion9;
    v.municion7 = gun->municion7;
    v.municion5 = gun->municion5;
    v.municion50 = gun->municion50;
    v.municionMisil = gun->municionMisil;
    v.municionGasolina = gun->municionGasolina;
  } else {
    v.municion9 = store.GetInt(keys::kBalas9);
    v.municion7 = store.GetInt(keys::kBalas7);
    v.municion5 = store.GetInt(keys::kBalas5);
    v.municion50 = store.GetInt(keys::kBalas50);
    v.municionMisil = store.GetInt(keys::kBalasMisil);
    v.municionGasolina = store.GetInt(keys::kBalasGasolina);
  }
  auto* inv = InventoryEquipo::sharedInstanceInv.get();
  v.dinero = inv ? inv->dinero : store.GetInt(keys::kDinero);
  auto* player = JoystickPlayer::sharedInstance.get();
  v.maxVidaPlayer = player ? player->maxVidaPlayer : store.GetFloat(keys::kMaxVidaPlayer);
  return v;
}

float StoredMaxVidaPlayer(const SettingsStore& store) {
  float max = store.GetFloat(keys::kMaxVidaPlayer, new_game::kMaxVidaPlayer);
  return std::isfinite(max) && max > 0.0f ? max : new_game::kMaxVidaPlayer;
}

void ProgressSaveFromScene(SettingsStore& store) { ProgressSave(store, SceneProgressValues(store)); }

void SceneChangeSaveBeforeLoad(SettingsStore& store) {
  if (auto* inv = InventoryEquipo::sharedInstanceInv.get()) inv->SaveInventory();
  if (auto* player = JoystickPlayer::sharedInstance.get()) store.SetFloat(keys::kVidaPlayer, player->vidaPlayer);
  store.SetInt(keys::kVariableFase, 0);
}

void SceneChangeSaveAfterLoad(SettingsStore& store, int sceneNumber) { store.SetInt(keys::kFaseAJugar, sceneNumber); }

void NewGameStore(SettingsStore& store) {
  store.DeleteAll();
  store.SetInt(keys::kBalas9, new_game::kBalas9);
  store.SetInt(keys::kBalas7, new_game::kBalas7);
  store.SetInt(keys::kDinero, new_game::kDinero);
  store.SetInt(keys::kBalas5, new_game::kBalas5);
  store.SetInt(keys::kBalas50, new_game::kBalas50);
  store.SetInt(keys::kBalasMisil, new_game::kBalasMisil);
  store.SetInt(keys::kBalasGasolina, new_game::kBalasGasolina);
  store.SetInt(keys::kTutorial, 0);
  for (const char* k : keys::kFaseKeys) store.SetInt(k, 0);
  store.SetInt(keys::kFaseAJugar, 0);
  store.SetInt(keys::kPartidaBorrada, 1);
}

}  // namespace rf
