// The interface controller's shop: laid over the backpack screen in the house, three categories
// (four weapon pages, ammunition, medicine), bought with the stored money.
#include <string>

#include "core/game_database.h"
#include "core/settings_keys.h"
#include "hud/guis.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"

namespace rf {

// False when the scene has no shop panel. hud::CloseLootView relies on this to tell the shop from
// the loot view.
bool GUIS::TiendaAbierta() const {
  const GameObject* p = panelTiendaCasa.get();
  return p && p->activeSelf();
}

// Prepares the backpack screen as AbrirContenedorLoot does, but shows the shop panel and its three
// category buttons instead of the loot slots. CerrarTiendaCasa must undo both halves.
void GUIS::AbrirTiendaCasa() {
  engine().timeScale = 0.0f;
  Show(menuMochila, true);  // the shop is laid over the backpack screen, whose slots show what was bought
  MostrarSlots(slots::kHelmet, slots::kWeapon, false);
  for (const ObjectRef* o : {&cantidadDamageOCuracionObj, &cantidadRecogidaObj, &simboloMasCuracion,
                             &simboloMenosDamage, &panelDolorRojo, &money, &panelBalas, &maniqui})
    Show(*o, false);
  Show(botonCerrarLoot, true);
  Show(botonCerrarMochila, false);
  Show(cuadroLetrasArma, false);
  for (const ObjectRef* o :
       {&panelTiendaCasa, &botonTiendaArma, &botonTiendaMunicion, &botonTiendaMedicinas, &DineroEnTienda})
    Show(*o, true);
  // Shows the stored money, the same amount ComprarObjetoTienda checks a price against.
  if (UiText* t = dineroText.get()) t->text = std::to_string(engine().store().GetInt(keys::kDinero));
}

void GUIS::CerrarTiendaCasa() {
  for (int n : {slots::kHelmet, slots::kVest, slots::kGloves, slots::kBoots, slots::kMedicine, slots::kWeapon})
    MostrarSlots(n, n, true);
  for (const ObjectRef* o : {&money, &panelBalas, &maniqui}) Show(*o, true);
  Show(botonCerrarLoot, false);
  Show(botonCerrarMochila, true);
  Show(cuadroLetrasArma, true);
  engine().timeScale = 1.0f;
  // Any category, weapon page or notice may be open when the shop closes, so all of them are
  // hidden; the next opening starts at the category buttons.
  for (const ObjectRef* o : {&panelTiendaCasa, &panelTiendaArmas, &panelTiendaArmasPag2, &panelTiendaArmasPag3,
                             &panelTiendaArmasPag4, &panelTiendaMedicinas, &panelTiendaMunicion, &DineroEnTienda,
                             &pantallaCompraCompletada, &dineroInsuficienteTienda, &mochilaLlenaTienda, &menuMochila})
    Show(*o, false);
  // Closes an item's details too, which could otherwise outlive the shop they were opened from.
  CerrarEspecificaciones();
}

// Works both from the category buttons and as the way back from page 2, which is why it also hides
// that page and its arrows. The first page has no previous arrow.
void GUIS::AbrirTiendaArmas() {
  for (const ObjectRef* o : {&botonTiendaArma, &botonTiendaMunicion, &botonTiendaMedicinas, &botonPagina1AnteriorArmas,
                             &panelTiendaArmasPag2, &botonPagina2SiguienteArmas, &botonPagina2AnteriorArmas})
    Show(*o, false);
  Show(panelTiendaArmas, true);
  Show(botonPagina1SiguienteArmas, true);
}

// Can be reached from page 1 or page 3, so both neighbours are hidden with their arrows before
// this page is shown. Page 3 follows the same pattern with pages 2 and 4.
void GUIS::AbrirTiendaArmasPag2() {
  for (const ObjectRef* o : {&panelTiendaArmas, &botonPagina1SiguienteArmas, &botonPagina1AnteriorArmas,
                             &panelTiendaArmasPag3, &botonPagina3SiguienteArmas, &botonPagina3AnteriorArmas})
    Show(*o, false);
  for (const ObjectRef* o : {&panelTiendaArmasPag2, &botonPagina2SiguienteArmas, &botonPagina2AnteriorArmas})
    Show(*o, true);
}

void GUIS::AbrirTiendaArmasPag3() {
  for (const ObjectRef* o : {&panelTiendaArmasPag2, &botonPagina2SiguienteArmas, &botonPagina2AnteriorArmas,
                             &panelTiendaArmasPag4, &botonPagina4SiguienteArmas, &botonPagina4AnteriorArmas})
    Show(*o, false);
  for (const ObjectRef* o : {&panelTiendaArmasPag3, &botonPagina3SiguienteArmas, &botonPagina3AnteriorArmas})
    Show(*o, true);
}

// The last page: only page 3 leads here, and there is no next arrow to show.
void GUIS::AbrirTiendaArmasPag4() {
  for (const ObjectRef* o : {&botonPagina4SiguienteArmas, &panelTiendaArmasPag3, &botonPagina3SiguienteArmas,
                             &botonPagina3AnteriorArmas})
    Show(*o, false);
  Show(panelTiendaArmasPag4, true);
  Show(botonPagina4AnteriorArmas, true);
}

// Hides the category buttons, as the weapon and medicine views do; AbrirTiendaCasa shows them
// again.
void GUIS::AbrirTiendaMunicion() {
  for (const ObjectRef* o : {&botonTiendaArma, &botonTiendaMunicion, &botonTiendaMedicinas}) Show(*o, false);
  Show(panelTiendaMunicion, true);
}

void GUIS::AbrirTiendaMedicinas() {
  for (const ObjectRef* o : {&botonTiendaArma, &botonTiendaMunicion, &botonTiendaMedicinas}) Show(*o, false);
  Show(panelTiendaMedicinas, true);
}

void GUIS::ComprarObjetoTienda(int id) {
  // The controller's own database is used when set, otherwise the game's shared one. An id found
  // in neither case buys nothing and shows no notice.
  const Database& db = database ? *database : GameDatabase();
  const Item* item = db.FindItemInDatabase(id);
  if (!item) return;
  SettingsStore& store = engine().store();
  const int m = store.GetInt(keys::kDinero);
  const int c = item->stats.cost;
  // Having exactly the cost is enough: with 200 stored and a cost of 200 the purchase goes through
  // and leaves 0.
  if (m < c) {
    Show(dineroInsuficienteTienda, true);
    return;
  }
  // The item goes in first: a backpack without room for it costs nothing.
  if (!inventory::AddItem(id)) {
    Show(mochilaLlenaTienda, true);
    return;
  }
  // The store, the memory and the text all get the same difference: 300 stored less a cost of 120
  // gives 180 in all three.
  store.SetInt(keys::kDinero, m - c);
  // The in-memory money follows the store, so no later save can write the old amount back.
  inventory::SetMoney(m - c);
  Show(pantallaCompraCompletada, true);
  if (UiText* t = dineroText.get()) t->text = std::to_string(m - c);
}

// Like the two below, hides only its notice; the shop stays open and the game paused.
void GUIS::CerrarPanelCompraCompletada() { Show(pantallaCompraCompletada, false); }
void GUIS::CerrarPanelDineroInsuficiente() { Show(dineroInsuficienteTienda, false); }
void GUIS::CerrarPanelMochilaLlena() { Show(mochilaLlenaTienda, false); }

}  // namespace rf
