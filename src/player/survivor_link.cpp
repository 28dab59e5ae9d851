/*
 * Passes each request to the registered survivor or gun, looked up again on every call, so no
 * pointer is kept between calls and an absent target is handled here. Health is read and written
 * directly in the survivor's fields, damage goes through its message, and ammunition is reached by
 * a pointer into the gun's own total.
 */
#include "player/survivor_link.h"

#include <algorithm>

#include "core/settings_keys.h"
#include "items/inventory_link.h"
#include "platform/render/animator.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"
#include "platform/scene/object.h"
#include "player/disparar_arma_equipada.h"
#include "player/joystick_player.h"

namespace rf::survivor {
namespace {
JoystickPlayer* Player() { return JoystickPlayer::sharedInstance.get(); }
DispararArmaEquipada* Gun() { return DispararArmaEquipada::sharedInstance.get(); }
}  // namespace

std::optional<float> Health() {
  if (JoystickPlayer* p = Player()) return p->vidaPlayer;
  return std::nullopt;
}

std::optional<Vec2> Position() {
  if (JoystickPlayer* p = Player()) return p->object().Position();
  return std::nullopt;
}

std::optional<float> MaxHealth() {
  if (JoystickPlayer* p = Player()) return p->maxVidaPlayer;
  return std::nullopt;
}

// Both values are stored as given: unlike SetMaxHealth, nothing here clamps health to maxHealth.
void SetHealth(float maxHealth, float health) {
  if (JoystickPlayer* p = Player()) {
    p->maxVidaPlayer = maxHealth;
    p->vidaPlayer = health;
  }
}

void SetMaxHealth(float maxHealth) {
  if (JoystickPlayer* p = Player()) {
    p->maxVidaPlayer = maxHealth;
    // With 80 health, a new maximum of 60 leaves 60, while a maximum of 120 leaves 80: raising it
    // does not heal.
    p->vidaPlayer = std::min(p->vidaPlayer, maxHealth);
  }
}

bool Hurt(float damage) {
  JoystickPlayer* p = Player();
  if (!p) return false;
  // Through the survivor's message so armour applies exactly as for a bite.
  p->object().SendMessage("RecibirAtaque", damage);
  // True means a survivor was there to be sent the message, not that health was lost.
  return true;
}

void Revive() {
  JoystickPlayer* p = Player();
  if (!p) return;
  p->vidaPlayer = p->maxVidaPlayer;
  p->revivido = true;
  if (Animator* a = p->anim.get()) a->SetBool("Morir", false);
  p->StartReviveGrace();
}

void ForgetRevival() {
  JoystickPlayer* p = Player();
  if (!p) return;
  p->revivido = false;
  if (Animator* a = p->anim.get()) a->SetBool("EquipadoCorta", true);
}

void CarryWeapon(int weaponId) {
  if (JoystickPlayer* p = Player()) p->InformarArmaEquipada(weaponId);
}

std::optional<int> AmmoTotal(int kind) {
  DispararArmaEquipada* gun = Gun();
  // No gun and an unknown kind both end as a null pointer, so one check covers both.
  const int* total = gun ? gun->MunicionDe(kind) : nullptr;
  if (!total) return std::nullopt;
  return *total;
}

bool EquipGunWeapon(int weaponId) {
  DispararArmaEquipada* gun = Gun();
  if (!gun) return false;
  gun->InformarArmaEquipada(weaponId);
  return true;
}

bool EquipGunMedicine(int medicineId) {
  DispararArmaEquipada* gun = Gun();
  if (!gun) return false;
  gun->InformarMedicinaEquipada(medicineId);
  return true;
}

}  // namespace rf::survivor

namespace rf::survivor {

std::optional<int> AddAmmo(int kind, int amount) {
  DispararArmaEquipada* gun = DispararArmaEquipada::sharedInstance.get();
  int* total = gun ? gun->MunicionDe(kind) : nullptr;
  if (!total) return std::nullopt;
  *total += amount;
  // total points into the gun, so the sum already counts there; the store and the counter get the
  // same value. With 12 held and an amount of 5, all three receive 17.
  gun->engine().store().SetInt(keys::AmmoKey(kind), *total);
  inventory::ShowAmmo(kind, *total);
  return *total;
}

}  // namespace rf::survivor
