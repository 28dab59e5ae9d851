/*
 * Keeps the heads-up display in step with the game. Refresh() polls the weapon, ammunition, health
 * and zombie count on each fixed step, while ShowPickedUp(), ShowDamage() and ShowHealing() put up
 * pop-ups that schedule their own hiding. Damage also stamps `lastHit_`, which the next Refresh()
 * turns into a reddened screen edge. Pictures are found from item ids through fixed tables.
 */
#include "hud/hud_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/display_rounding.h"
#include "core/settings_keys.h"
#include "hud/guis.h"
#include "i18n/i18n_link.h"
#include "items/inventory_link.h"
#include "platform/render/effects.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "player/survivor_link.h"

namespace rf {
namespace {

// The position is the weapon id, so the order must not change: id 4 gives "Armas/AK". Entry 0 is a
// filler because weapon ids start at 1.
constexpr std::array<std::string_view, 30> kWeaponPictures = {
    "",                     "Armas/M16",         "Armas/SKS",          "Armas/M4A1",
    "Armas/AK",             "Armas/AK74",        "Armas/AR15",         "Armas/AN94",
    "Armas/Colt1911",       "Armas/DESERT EAGLE", "Armas/PistolaDefault", "Armas/SVD",
    "Armas/FAMAS",          "Armas/FN F2000",    "Armas/FN FAL",       "Armas/FN MINIMI",
    "Armas/GALIL",          "Armas/HK23",        "Armas/M72",          "Armas/M32",
    "Armas/M79",            "Armas/Mosin Nagant", "Armas/Bizon",       "Armas/RPG7",
    "Armas/RPD",            "Armas/RPK",         "Armas/RPK74",        "Armas/M1903",
    "Armas/Winchester_1300", "Armas/Zastava M72"};

// Medicine ids start at 50, so id 53 reads entry 3, "Medicinas/Pizza", and id 69 reads the last
// entry.
constexpr std::array<std::string_view, 20> kMedicinePictures = {
    "Medicinas/BolsaSangre", "Medicinas/Jeringuilla",     "Medicinas/Pastillas",      "Medicinas/Pizza",
    "Medicinas/Burguer",     "Medicinas/Salchichas",      "Medicinas/Frankfurt",      "Medicinas/Pescado",
    "Medicinas/Ampollas",    "Medicinas/Sandwich",        "Medicinas/Filete",         "Medicinas/Sushi",
    "Medicinas/Bote Pastillas", "Medicinas/Antiestaminico", "Medicinas/Bolsa Patatas", "Medicinas/Botiquin",
    "Medicinas/Wrap",        "Medicinas/Pollo",           "Medicinas/Nachos",         "Medicinas/Lata Atun"};

// A real picture rather than an empty path, because ShowMedicine() ignores an empty path and would
// leave the previous medicine on display.
constexpr std::string_view kNoMedicinePicture = "Medicinas/Vacio";

}  // namespace

std::string_view HudPanel::WeaponPicture(int id) {
  // Both ends are checked before the cast, since a negative id would turn into a huge index. An id
  // outside the table gives an empty path.
  return id >= 1 && id <= 29 ? kWeaponPictures[size_t(id)] : std::string_view{};
}

std::string_view HudPanel::MedicinePicture(int id) {
  if (id == kNoItemId) return kNoMedicinePicture;
  return id >= 50 && id <= 69 ? kMedicinePictures[size_t(id - 50)] : std::string_view{};
}

// Scene files set the fields by these strings, and Schedule() is given some of the operation
// names, so a string changed here must change in those places too.
void HudPanel::Describe(TypeBuilder<GUIS, HudPanel>& t) {
  t.Field("vidaUI", &HudPanel::vidaUI)
      .Field("balasUI", &HudPanel::balasUI)
      .Field("amountMedicinasUI", &HudPanel::amountMedicinasUI)
      .Field("numeroZombis", &HudPanel::numeroZombis)
      .Field("barraZombies", &HudPanel::barraZombies)
      .Field("armaEquipada", &HudPanel::armaEquipada)
      .Field("imagenMunicion", &HudPanel::imagenMunicion)
      .Field("nombreMunicion", &HudPanel::nombreMunicion)
      .Field("medicinaEquipada", &HudPanel::medicinaEquipada)
      .Field("cantidadRecogida", &HudPanel::cantidadRecogida)
      .Field("cantidadRecogidaObj", &HudPanel::cantidadRecogidaObj)
      .Field("cantidadDamageOCuracion", &HudPanel::cantidadDamageOCuracion)
      .Field("cantidadDamageOCuracionObj", &HudPanel::cantidadDamageOCuracionObj)
      .Field("simboloMenosDamage", &HudPanel::simboloMenosDamage)
      .Field("simboloMasCuracion", &HudPanel::simboloMasCuracion)
      .Field("panelDolorRojo", &HudPanel::panelDolorRojo)
      .Field("sombreadoBalas5", &HudPanel::sombreadoBalas5)
      .Field("sombreadoBalas7", &HudPanel::sombreadoBalas7)
      .Field("sombreadoBalas9", &HudPanel::sombreadoBalas9)
      .Field("sombreadoBalas50", &HudPanel::sombreadoBalas50)
      .Field("sombreadoBalasMisil", &HudPanel::sombreadoBalasMisil)
      .Field("sombreadoBalasGAS", &HudPanel::sombreadoBalasGAS)
      .Field("canvasGeneral", &HudPanel::canvasGeneral)
      .Op("MostrarCantidadRecogida", &HudPanel::ShowPickedUp)
      .Op("DesactivarCantidadRecogidaText", &HudPanel::HidePickedUp)
      .Op("DesactivarCantidadDamageText", &HudPanel::HideDamage)
      .Op("DesactivarCantidadCuracionText", &HudPanel::HideHealing)
      .Op("DesactivarPanelDolorRojo", &HudPanel::HidePain)
      .Op("CambiarImagenArmaEquipada", &HudPanel::ShowWeapon)
      .Op("CambiarImagenMedicinas", &HudPanel::ShowMedicine)
      .Op("SombrearBalas", &HudPanel::MarkAmmoKindOf);
}

void HudPanel::CountZombies() {
  numEnemys.clear();
  for (GameObject* e : engine().FindAllWithTag("Enemy")) numEnemys.emplace_back(e);
  // Both counters start equal. Afterwards `numEnemysInt` follows deaths and spawns while
  // `numEnemysIntPrincipio` stays as the total for the bar.
  numEnemysIntPrincipio = numEnemysInt = int(numEnemys.size());
}

void HudPanel::Refresh() {
  arma = engine().store().GetInt(keys::kArmaEquipadaActual);
  // The default weapon stands in only for this lookup; the stored setting is not changed.
  if (arma == kNoItemId) arma = kDefaultWeaponId;
  const Database* database = gui().database;
  const Item* weapon = database ? database->FindItemInDatabase(arma) : nullptr;
  // If the weapon is not found, the ammunition picture, name and count keep what they last showed.
  if (weapon) {
    arma2 = weapon->stats.tipoMunicion;
    ShowAmmoKind(arma2);
    if (auto total = survivor::AmmoTotal(arma2)) {
      balas = float(*total);
      SetText(balasUI, std::to_string(*total));
    }
  }

  if (UiText* med = amountMedicinasUI.get(); med && med->object().activeSelf())
    if (auto units = inventory::EquippedMedicineUnits()) med->text = std::to_string(*units);

  if (auto health = survivor::Health()) {
    vida = RoundHalfEven(*health);
    SetText(vidaUI, DisplayRounded(*health));
    // `lastHit_` is stamped from this same unscaled clock, so the reddening after a hit fades at
    // the same pace whatever the time scale is.
    const double now = engine().unscaledTime();
    // When the maximum is unknown, the current health takes its place. The fraction is then 1 for
    // a living survivor, and only a recent hit reddens the edge.
    effects::Vignette(VignetteDepth(*health, survivor::MaxHealth().value_or(*health), now - lastHit_, now));
  }

  SetText(numeroZombis, std::to_string(numEnemysInt));

  // A level that started without zombies has nothing to fill: the bar stays empty rather than
  // dividing by zero (0/0 in the house, n/0 once spawned zombies arrive).
  amount = numEnemysIntPrincipio > 0 ? 1.0f - float(numEnemysInt) / float(numEnemysIntPrincipio) : 0.0f;
  // The bar fills as zombies fall: 10 at the start and 4 left give 1 - 4/10 = 0.6.
  if (UiImage* bar = barraZombies.get()) bar->fillAmount = amount;
}

void HudPanel::ShowPickedUp(int count) {
  SetText(cantidadRecogida, std::to_string(count));
  Show(cantidadRecogidaObj, true);
  // Scheduled on the controller because a panel is not a behaviour of its own. The name must be
  // one registered in Describe().
  engine().Schedule(gui(), "DesactivarCantidadRecogidaText", 2.0f);
}

void HudPanel::ShowDamage(float damage) {
  // Damage and healing share this one number; the minus or plus symbol shown with it tells them
  // apart.
  SetText(cantidadDamageOCuracion, DisplayRounded(damage));
  Show(cantidadDamageOCuracionObj, true);
  Show(simboloMenosDamage, true);
  engine().Schedule(gui(), "DesactivarCantidadDamageText", 2.0f);
  // The pain shows as the edge of the screen reddening (VignetteDepth), not a flash of the whole screen.
  lastHit_ = engine().unscaledTime();
}

// An unknown kind gives an empty path, which ShowAmmoKind() also takes as the sign that there is
// no name to show.
std::string_view HudPanel::AmmoPicture(int kind) {
  switch (kind) {
    case 5: return "Items/Municion/Caja5";
    case 7: return "Items/Municion/Caja7";
    case 9: return "Items/Municion/Caja9";
    case 20: return "Items/Municion/CajaMisil";
    case 25: return "Items/Municion/CajaGAS";
    case 50: return "Items/Municion/Caja50";
    default: return {};
  }
}

void HudPanel::ShowAmmoKind(int kind) {
  // Written again only when the kind or the language changes.
  const int language = i18n::CurrentLanguage();
  // Refresh() comes here on every fixed step that finds a weapon, so this return is the usual way
  // out. The language is part of the test because the ammunition name is translated.
  if (kind == ammoShown_ && language == ammoLanguage_) return;
  ammoShown_ = kind;
  ammoLanguage_ = language;
  // For an unknown kind both picture and name are set to empty, so nothing of the previous
  // weapon's ammunition remains.
  if (UiImage* img = imagenMunicion.get()) img->sprite = std::string(AmmoPicture(kind));
  if (UiText* name = nombreMunicion.get()) name->text = AmmoPicture(kind).empty() ? std::string() : i18n::AmmoName(kind);
}

// Works only from its arguments and returns a depth from 0 to 1. At half health or more the base
// is 0; just below half it starts at about 0.3 and grows to 0.9 at zero. Health 40 of 100, for
// example, gives 0.3 + 0.6 * 0.1 / 0.5 = 0.42.
float HudPanel::VignetteDepth(float health, float maxHealth, double sinceHit, double now) {
  // Written as a negated comparison so that a NaN maximum also returns here, along with zero and
  // negative ones.
  if (!(maxHealth > 0)) return 0;
  const float left = std::clamp(health / maxHealth, 0.0f, 1.0f);
  // Below half the health the edge reddens, deeper as it runs out, and beats below a quarter.
  float depth = left < 0.5f ? 0.3f + 0.6f * (0.5f - left) / 0.5f : 0.0f;
  // The sine swings between -1 and 1, so the factor runs from 0.7 to 1.0. At zero health there is
  // no beat and the depth holds steady.
  if (left < 0.25f && left > 0) depth *= 0.85f + 0.15f * float(std::sin(now * 7.0));
  // A hit reddens it for a moment, whatever the health.
  constexpr double kHitFade = 0.35;
  // The hit's share falls in a straight line from 0.6 to 0, so halfway, at 0.175, it is 0.3.
  // Taking the larger value means a hit never lightens an edge already deeper from low health.
  if (sinceHit >= 0 && sinceHit < kHitFade) depth = std::max(depth, 0.6f * float(1.0 - sinceHit / kHitFade));
  return std::min(depth, 1.0f);
}

// Unlike ShowDamage(), this leaves `lastHit_` alone, so healing does not redden the edge.
void HudPanel::ShowHealing(float healing) {
  SetText(cantidadDamageOCuracion, DisplayRounded(healing));
  Show(cantidadDamageOCuracionObj, true);
  Show(simboloMasCuracion, true);
  engine().Schedule(gui(), "DesactivarCantidadCuracionText", 2.0f);
}

void HudPanel::HidePickedUp() { Show(cantidadRecogidaObj, false); }

void HudPanel::HideDamage() {
  Show(cantidadDamageOCuracionObj, false);
  Show(simboloMenosDamage, false);
}

void HudPanel::HideHealing() {
  Show(cantidadDamageOCuracionObj, false);
  Show(simboloMasCuracion, false);
}

void HudPanel::HidePain() { Show(panelDolorRojo, false); }

// Hides the pop-ups at once instead of waiting for their scheduled operations.
void HudPanel::HidePopUps() {
  for (const ObjectRef* popup :
       {&cantidadDamageOCuracionObj, &cantidadRecogidaObj, &simboloMasCuracion, &simboloMenosDamage, &panelDolorRojo})
    Show(*popup, false);
}

void HudPanel::ShowWeapon(int weaponId) {
  std::string_view path = WeaponPicture(weaponId);
  // An id without a picture keeps the one already shown.
  if (path.empty()) return;
  if (UiImage* img = armaEquipada.get()) img->sprite = std::string(path);
}

void HudPanel::ShowMedicine(int medicineId) {
  std::string_view path = MedicinePicture(medicineId);
  if (!path.empty())
    if (UiImage* img = medicinaEquipada.get()) img->sprite = std::string(path);
  // Refresh() skips the count while its object is inactive, so switching it on here is also what
  // lets the number be updated again after HideMedicineCount().
  if (UiText* med = amountMedicinasUI.get()) med->object().SetActive(true);
}

void HudPanel::HideMedicineCount() {
  if (UiText* med = amountMedicinasUI.get()) med->object().SetActive(false);
}

// The pointer is to the panel's own field, so the caller does not own it and can compare markers
// by address.
ObjectRef* HudPanel::MarkerOf(int ammoKind) {
  switch (ammoKind) {
    case 5: return &sombreadoBalas5;
    case 7: return &sombreadoBalas7;
    case 9: return &sombreadoBalas9;
    case 20: return &sombreadoBalasMisil;
    case 25: return &sombreadoBalasGAS;
    case 50: return &sombreadoBalas50;
    default: return nullptr;
  }
}

void HudPanel::MarkAmmoKindOf(int weaponId) {
  const Database* database = gui().database;
  const Item* weapon = database ? database->FindItemInDatabase(weaponId) : nullptr;
  if (!weapon) return;
  ObjectRef* marked = MarkerOf(weapon->stats.tipoMunicion);
  // An unknown weapon or an ammunition kind without a marker returns before the loop, leaving the
  // earlier marking in place.
  if (!marked) return;
  for (int kind : kAmmoKinds) {
    ObjectRef* m = MarkerOf(kind);
    // Exactly one marker ends up on: for kind 7, `sombreadoBalas7` is shown and the others are
    // hidden. The pointer is used unchecked, so each kind in `kAmmoKinds` needs a case in
    // MarkerOf().
    Show(*m, m == marked);
  }
}

}  // namespace rf
