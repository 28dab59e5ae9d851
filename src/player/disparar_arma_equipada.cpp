/*
 * Runs the equipped weapon from a cadence timer and a reload timer. The physics step turns
 * puedeDisparar on when the cadence has passed and, while the magazine is empty with cartridges
 * left, holds it off until the reload ends. Disparar checks that flag, spawns the projectile, then
 * clears it and takes one from both the magazine and the stored total. Equipping and manual reload
 * change the counts and stats that the next step acts on. The store keeps the equipped ids and
 * totals; the item database supplies the stats.
 */
#include "player/disparar_arma_equipada.h"

#include <algorithm>
#include <string>

#include "core/game_database.h"
#include "core/settings_keys.h"
#include "items/inventory_link.h"
#include "core/sounds.h"
#include "platform/audio/sound.h"
#include "platform/render/effects.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"
#include "platform/scene/template.h"
#include "player/joystick_player.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(DispararArmaEquipada)

namespace {

constexpr float kRocketTriggerTime = 0.4f;
constexpr float kShotAnimation = 0.1f;
constexpr float kReloadTimerStart = 0.1f;
// Pulling the trigger on an empty weapon clicks at most this often (seconds of game time).
constexpr double kEmptyClickEvery = 0.35;
// The muzzle flash: picture, how far ahead of the muzzle, size (world units), how long (seconds).
constexpr const char* kMuzzleFlashSprite = "Efectos/Fogonazo";
constexpr float kMuzzleFlashAhead = 0.25f, kMuzzleFlashSize = 0.6f, kMuzzleFlashSeconds = 0.05f;



}  // namespace

void DispararArmaEquipada::Describe(TypeBuilder<DispararArmaEquipada>& t) {
  t.Field("transformBala", &DispararArmaEquipada::transformBala)
      .Field("balaObject", &DispararArmaEquipada::balaObject)
      .Field("misil", &DispararArmaEquipada::misil)
      .Field("animRecargar", &DispararArmaEquipada::animRecargar)
      .Field("anim", &DispararArmaEquipada::anim)
      .Field("cargadorText", &DispararArmaEquipada::cargadorText)
      .Field("redondaCargador", &DispararArmaEquipada::redondaCargador)
      .Op("Disparar", &DispararArmaEquipada::Disparar)
      .Op("InformarArmaEquipada", &DispararArmaEquipada::InformarArmaEquipada)
      .Op("Recargar", &DispararArmaEquipada::Recargar)
      .Op("RestarMunicionTotal", &DispararArmaEquipada::RestarMunicionTotal)
      .Op("QuitarAnimacion", &DispararArmaEquipada::QuitarAnimacion)
      .Op("InformarMedicinaEquipada", &DispararArmaEquipada::InformarMedicinaEquipada)
      .Op("UsarMedicinaEquipada", &DispararArmaEquipada::UsarMedicinaEquipada);
}

// The loops over kAmmoKinds dereference this result unchecked, so each kind in that list needs a
// case here.
int* DispararArmaEquipada::MunicionDe(int kind) {
  switch (kind) {
    case 5: return &municion5;
    case 7: return &municion7;
    case 9: return &municion9;
    case 20: return &municionMisil;
    case 25: return &municionGasolina;
    case 50: return &municion50;
    default: return nullptr;
  }
}

void DispararArmaEquipada::OnCreate() {
  sharedInstance.SetIfEmpty(this);
  if (!database) database = &GameDatabase();
  // Read here as well as at start, so objects that start before the gun see the totals.
  for (int kind : kAmmoKinds) *MunicionDe(kind) = engine().store().GetInt(keys::AmmoKey(kind));
}

void DispararArmaEquipada::OnStart() {
  SettingsStore& store = engine().store();
  armaEquipadaId = store.GetInt(keys::kArmaEquipadaActual);
  // With no weapon equipped, the default is written back too, because shots and reloads look the
  // weapon up by the stored id.
  if (armaEquipadaId == kNoItemId) {
    armaEquipadaId = kDefaultWeaponId;
    store.SetInt(keys::kArmaEquipadaActual, kDefaultWeaponId);
  }
  for (int kind : kAmmoKinds) *MunicionDe(kind) = store.GetInt(keys::AmmoKey(kind));

  // Set whatever the stored id: on a new game the key is absent (reads 0) until the inventory stores the
  // default pistol, and the inventory may start after the gun; its equip call then brings the stats.
  puedeDispararRecargar = true;
  const Item* weapon = database->FindItemInDatabase(armaEquipadaId);
  if (!weapon) return;
  if (int* total = MunicionDe(weapon->stats.tipoMunicion)) currentAmmunition = *total;
  // The magazine never holds more than the total: a size of 30 with 12 cartridges left loads 12.
  cargador = std::min(weapon->stats.balasCargador, currentAmmunition);
  coolDownTimeCargador = weapon->stats.tiempoCargarArma;
  cadenciaTiro = weapon->stats.cadenciaDisparo;
}

void DispararArmaEquipada::OnFixedStep(float dt) {
  if (time < cadenciaTiro) {
    time += dt;
  } else {
    puedeDisparar = true;
    time = 0;
  }

  // Comes after the cadence timer on purpose: a cadence that runs out during a reload turns
  // puedeDisparar on, and this block turns it off again in the same step.
  if (cargador == 0 && currentAmmunition >= 1) {
    animRecargar.SetActive(true);
    puedeDisparar = false;
    if (!reloadHeard_) {
      reloadHeard_ = true;
      sound::Play(sounds::kRecarga, Muzzle().Position());
    }
    // The timer runs from 0.1, so a reload time of 2 takes about 1.9 seconds, and at a timer of 1
    // the fill is 0.5. A reload time of 0 goes straight to the refill and is never divided by.
    if (timecargador < coolDownTimeCargador) {
      timecargador += dt;
      amountCargadorAnim = 1.0f - timecargador / coolDownTimeCargador;
      if (UiImage* img = redondaCargador.get()) img->fillAmount = amountCargadorAnim;
    } else {
      timecargador = kReloadTimerStart;
      armaEquipadaId = engine().store().GetInt(keys::kArmaEquipadaActual);
      // The id is read afresh because the weapon may have changed since start. If the database
      // lacks it, the magazine stays at 0 and the wait begins again.
      if (const Item* weapon = database->FindItemInDatabase(armaEquipadaId)) {
        cargador = std::min(weapon->stats.balasCargador, currentAmmunition);
        puedeDisparar = true;
        animRecargar.SetActive(false);
        reloadHeard_ = false;
      }
    }
  }

  if (UiText* t = cargadorText.get()) t->text = std::to_string(cargador);
}

GameObject& DispararArmaEquipada::Muzzle() {
  GameObject* muzzle = transformBala ? transformBala.get() : nullptr;
  return muzzle ? *muzzle : object();
}

void DispararArmaEquipada::Spawn(const TemplateRef& t) {
  if (!t) return;
  GameObject& muzzle = Muzzle();
  engine().Instantiate(*t.tmpl, muzzle.Position(), muzzle.Rotation());
}

void DispararArmaEquipada::Disparar() {
  if (currentAmmunition < 1 && puedeDispararRecargar) {
    // Nothing left to fire: the trigger clicks.
    if (engine().time() - emptyClickAt_ >= kEmptyClickEvery) {
      // The time starts at -1e9, so the first empty pull clicks at once.
      emptyClickAt_ = engine().time();
      sound::Play(sounds::kSinBalas, Muzzle().Position());
    }
    return;
  }
  if (!puedeDisparar || !puedeDispararRecargar || currentAmmunition < 1) return;
  time2 += engine().fixedStep();
  if (esMisil) {
    // Returning here leaves puedeDisparar on, so the next call adds to time2 again: with a physics
    // step of 0.02 a launch takes about 20 such calls.
    if (time2 < kRocketTriggerTime) return;
    if (Animator* a = anim.get()) a->SetBool("DisparandoRifle", true);
    Spawn(misil);
    time2 = 0;
  } else {
    if (Animator* a = anim.get()) a->SetBool("DisparandoRifle", true);
    Spawn(balaObject);
  }
  // Uses the stored id, not armaEquipadaId, which InformarArmaEquipada leaves unchanged.
  if (const Item* weapon = database->FindItemInDatabase(engine().store().GetInt(keys::kArmaEquipadaActual)))
    sound::Play(sounds::ShotSound(weapon->stats.tipoMunicion, weapon->shortGun), Muzzle().Position());
  {
    GameObject& m = Muzzle();
    // The offset lies along the muzzle's own +y and turns with it.
    effects::Flash(kMuzzleFlashSprite, m.Position() + Vec2{0.0f, kMuzzleFlashAhead}.Rotated(m.Rotation()), m.Rotation(),
                   {kMuzzleFlashSize, kMuzzleFlashSize}, kMuzzleFlashSeconds);
  }
  puedeDisparar = false;
  // This count alone starts the reload: firing the last of a magazine with 29 cartridges left in
  // total makes the next physics step begin one.
  cargador -= 1;
  RestarMunicionTotal();
  // Restarts the cadence in full. With a cadence of 0.5 and the timer already at 0.4, the next
  // shot would otherwise be allowed after 0.1 seconds.
  time = 0;
  // The call is scheduled by name, which has to match the Op registered in Describe.
  engine().Schedule(*this, "QuitarAnimacion", kShotAnimation);
}

void DispararArmaEquipada::RestarMunicionTotal() {
  SettingsStore& store = engine().store();
  const Item* weapon = database->FindItemInDatabase(store.GetInt(keys::kArmaEquipadaActual));
  if (!weapon) return;
  const int kind = weapon->stats.tipoMunicion;
  int* total = MunicionDe(kind);
  // A weapon whose kind has no total spends nothing.
  if (!total) return;
  // Never below zero: a stored total already at 0 stays 0.
  const int n = std::max(store.GetInt(keys::AmmoKey(kind)) - 1, 0);
  *total = n;
  currentAmmunition = n;
  store.SetInt(keys::AmmoKey(kind), n);
  inventory::ShowAmmo(kind, n);
}

void DispararArmaEquipada::QuitarAnimacion() {
  if (Animator* a = anim.get()) a->SetBool("DisparandoRifle", false);
}

// No cartridges are lost, since the total drops only per shot: with 3 in a magazine of 12 and 20
// in total, the refill gives 12 and the total stays 20.
void DispararArmaEquipada::Recargar() { cargador = 0; }

void DispararArmaEquipada::InformarArmaEquipada(int idArmaEquipada) {
  engine().store().SetInt(keys::kArmaEquipadaActual, idArmaEquipada);
  const Item* weapon = database->FindItemInDatabase(idArmaEquipada);
  if (!weapon) return;
  coolDownTimeCargador = weapon->stats.tiempoCargarArma;
  cadenciaTiro = weapon->stats.cadenciaDisparo;
  if (int* total = MunicionDe(weapon->stats.tipoMunicion)) {
    currentAmmunition = *total;
    esMisil = weapon->stats.tipoMunicion == kRocketAmmoKind;
  }
  // Needs currentAmmunition of the new kind, so it follows the lookup above.
  cargador = std::min(weapon->stats.balasCargador, currentAmmunition);
}

void DispararArmaEquipada::InformarMedicinaEquipada(int idMedicinaEquipada) {
  engine().store().SetInt(keys::kMedicinaEquipadaActual, idMedicinaEquipada);
}

void DispararArmaEquipada::UsarMedicinaEquipada() {
  const int id = engine().store().GetInt(keys::kMedicinaEquipadaActual);
  if (id == kNoItemId) return;
  JoystickPlayer* player = JoystickPlayer::sharedInstance.get();
  // Leaving at full health comes before RemoveMedicine, so no unit is spent without healing.
  if (!player || player->vidaPlayer == player->maxVidaPlayer) return;
  const Item* medicine = database->FindItemInDatabase(id);
  if (!medicine) return;
  player->Curar(float(medicine->stats.healthRestoration));
  inventory::RemoveMedicine(id);
}

}  // namespace rf
