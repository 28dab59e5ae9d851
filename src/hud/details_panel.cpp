/*
 * Fills and opens the weapon, armour or medicine panel for an item, and consumes ammunition boxes
 * and money when they are opened from a slot. ShowSlot resolves a slot to an item and either hands
 * its id to ShowItem or uses the item up; ShowItem works from the item database alone, which is
 * why the shop can use it for goods the player does not own. Bar lengths come from pure functions
 * that scale a stat against a fixed maximum, and are limited when applied.
 */
#include "hud/details_panel.h"

#include <string>

#include "core/settings_keys.h"
#include "hud/guis.h"
#include "i18n/i18n_link.h"
#include "items/inventory_link.h"
#include "platform/content/json_record.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "player/survivor_link.h"

namespace rf {
namespace {

void SetPicture(const Ref<UiImage>& i, const std::string& sprite) {
  if (UiImage* u = i.get()) u->sprite = sprite;
}
// Limits the fraction to 0 to 1 here, so the bar functions may return values outside that range
// for extreme stats. An unset image reference is skipped.
void SetFill(const Ref<UiImage>& i, float fill) {
  if (UiImage* u = i.get()) u->fillAmount = fill < 0.0f ? 0.0f : fill > 1.0f ? 1.0f : fill;
}
std::string Decimal(float v) { return json::FormatFloat(v); }

}  // namespace

// Cadence and reload time are inverted, so a smaller value gives a longer bar. Damage 8.5, cadence
// 0.2, a magazine of 30 and a reload time of 2.5 give 0.5, 0.8, 0.3 and 0.75. A reload time of 12
// gives -0.2, which SetFill turns into an empty bar.
DetailsPanel::BarrasArma DetailsPanel::BarrasDeArma(const Item& i) {
  return {i.stats.damage / 17.0f, 1.0f - i.stats.cadenciaDisparo, float(i.stats.balasCargador) / 100.0f,
          1.0f - i.stats.tiempoCargarArma / 10.0f};
}

void DetailsPanel::Describe(TypeBuilder<GUIS, DetailsPanel>& t) {
  t.Field("especificacionesArma", &DetailsPanel::especificacionesArma)
      .Field("especificacionesArmadura", &DetailsPanel::especificacionesArmadura)
      .Field("especificacionesCuracion", &DetailsPanel::especificacionesCuracion)
      .Field("datoNombre", &DetailsPanel::datoNombre)
      .Field("datoDaño", &DetailsPanel::datoDaño)
      .Field("datoCadencia", &DetailsPanel::datoCadencia)
      .Field("datoBalasCargador", &DetailsPanel::datoBalasCargador)
      .Field("datoRecarga", &DetailsPanel::datoRecarga)
      .Field("datoTipoMunicion", &DetailsPanel::datoTipoMunicion)
      .Field("datoDurabilidad", &DetailsPanel::datoDurabilidad)
      .Field("datoNivel", &DetailsPanel::datoNivel)
      .Field("datoCuracion", &DetailsPanel::datoCuracion)
      .Field("datoNombreArmadura", &DetailsPanel::datoNombreArmadura)
      .Field("datoNombreCuracion", &DetailsPanel::datoNombreCuracion)
      .Field("datoDescripcionArma", &DetailsPanel::datoDescripcionArma)
      .Field("datoDescripcionArmadura", &DetailsPanel::datoDescripcionArmadura)
      .Field("datoDescripcionCuracion", &DetailsPanel::datoDescripcionCuracion)
      .Field("imagenArmaEspecificaciones", &DetailsPanel::imagenArmaEspecificaciones)
      .Field("imagenArmaduraEspecificaciones", &DetailsPanel::imagenArmaduraEspecificaciones)
      .Field("imagenCuracionEspecificaciones", &DetailsPanel::imagenCuracionEspecificaciones)
      .Field("barraEspecificacionesAtaque", &DetailsPanel::barraEspecificacionesAtaque)
      .Field("barraEspecificacionesCadencia", &DetailsPanel::barraEspecificacionesCadencia)
      .Field("barraEspecificacionesBalasCargador", &DetailsPanel::barraEspecificacionesBalasCargador)
      .Field("barraEspecificacionesRecarga", &DetailsPanel::barraEspecificacionesRecarga)
      .Field("barraEspecificacionesDuracionArmadura", &DetailsPanel::barraEspecificacionesDuracionArmadura)
      .Field("barraEspecificacionesNivelArmadura", &DetailsPanel::barraEspecificacionesNivelArmadura)
      .Field("barraEspecificacionesCuracion", &DetailsPanel::barraEspecificacionesCuracion)
      .Op("MostrarEspecificaciones", &DetailsPanel::ShowSlot)
      .Op("CerrarEspecificaciones", &DetailsPanel::Close)
      .Op("MostrarEspecificacionesTienda", &DetailsPanel::ShowItem);
}

// The item's kind picks the panel, tested in the order weapon, armour, medicine, and the first
// match wins. An unknown id, or an item of another kind such as an ammunition box, opens nothing.
// Names and descriptions come from the translation functions, while the numbers come straight from
// the item's stats.
void DetailsPanel::ShowItem(int id) {
  const Database& db = gui().Items();
  const Item* i = db.FindItemInDatabase(id);
  if (!i) return;
  if (i->typeWeapon) {
    Show(especificacionesArma, true);
    SetText(datoDaño, Decimal(i->stats.damage));
    SetText(datoCadencia, Decimal(i->stats.cadenciaDisparo));
    SetText(datoBalasCargador, std::to_string(i->stats.balasCargador));
    SetText(datoRecarga, Decimal(i->stats.tiempoCargarArma));
    SetText(datoTipoMunicion, i18n::AmmoName(i->stats.tipoMunicion));
    SetText(datoNombre, i18n::ItemName(*i));
    SetText(datoDescripcionArma, i18n::ItemDescription(*i));
    SetPicture(imagenArmaEspecificaciones, i->itemImage);
    // The texts above show the raw stats; the bars show the same four stats as fractions, so a
    // change of scale in BarrasDeArma leaves the numbers untouched.
    const BarrasArma b = BarrasDeArma(*i);
    SetFill(barraEspecificacionesAtaque, b.ataque);
    SetFill(barraEspecificacionesCadencia, b.cadencia);
    SetFill(barraEspecificacionesBalasCargador, b.cargador);
    SetFill(barraEspecificacionesRecarga, b.recarga);
  } else if (i->IsArmour()) {
    Show(especificacionesArmadura, true);
    SetText(datoDurabilidad, std::to_string(i->stats.defense));
    SetText(datoNivel, std::to_string(i->stats.nivel));
    SetText(datoNombreArmadura, i18n::ItemName(*i));
    SetText(datoDescripcionArmadura, i18n::ItemDescription(*i));
    SetPicture(imagenArmaduraEspecificaciones, i->itemImage);
    // The armour bars are full at a defense of 200 and at level 3: defense 50 fills a quarter,
    // level 2 two thirds.
    SetFill(barraEspecificacionesDuracionArmadura, BarraDurabilidad(*i));
    SetFill(barraEspecificacionesNivelArmadura, BarraNivel(*i));
  } else if (i->typeHealth) {
    Show(especificacionesCuracion, true);
    SetText(datoCuracion, std::to_string(i->stats.healthRestoration));
    SetText(datoNombreCuracion, i18n::ItemName(*i));
    SetText(datoDescripcionCuracion, i18n::ItemDescription(*i));
    SetPicture(imagenCuracionEspecificaciones, i->itemImage);
    // Full at 100 points restored, so a medicine that restores 40 fills 0.4 of the bar.
    SetFill(barraEspecificacionesCuracion, BarraCuracion(*i));
  }
}

// An empty slot and an id the database does not know both end here without effect. The kinds that
// have a panel are only displayed and stay in the slot; the consuming branches come after that
// return.
void DetailsPanel::ShowSlot(int slot) {
  const std::optional<inventory::SlotContents> r = inventory::ContentsOf(slot);
  if (!r) return;
  const Database& db = gui().Items();
  const Item* i = db.FindItemInDatabase(r->itemId);
  if (!i) return;
  if (i->typeWeapon || i->IsArmour() || i->typeHealth) {
    ShowItem(r->itemId);
    return;
  }
  // For a box or money this slot value is the content of one unit, not the number of units: 30
  // means thirty cartridges or 30 money. It is read before RemoveOne changes the slot.
  const int c = int(r->amountArmour);  // toward zero
  if (i->typeBalas) {
    survivor::AddAmmo(i->stats.tipoMunicion, c);  // an unknown kind adds nothing; the box is used all the same
    inventory::RemoveOne(slot);
  } else if (i->typeMoney) {
    SettingsStore& store = engine().store();
    // The total starts from the stored money, not from the label: 250 stored and a unit of 100
    // give 350. The same total goes to the store and to the inventory, which keeps the two in
    // step.
    const int dinero = store.GetInt(keys::kDinero) + c;
    store.SetInt(keys::kDinero, dinero);
    inventory::RemoveOne(slot);
    inventory::SetMoney(dinero);
  }
}

// Hides all three panels without asking which is open, so one close control serves every kind of
// item. The time scale is not touched, since the details lie over a screen that manages its own
// pause.
void DetailsPanel::Close() {
  for (const ObjectRef* o : {&especificacionesArma, &especificacionesArmadura, &especificacionesCuracion}) Show(*o, false);
}

}  // namespace rf
