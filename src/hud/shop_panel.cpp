/*
 * Runs a shop as a set of panels and buttons that are switched on and off over the backpack
 * screen. Open shows the base panel, the category buttons and the stored money; choosing a
 * category hides those buttons and shows its panel, and weapons then continue over four pages. Buy
 * checks the price against the settings store, puts the item in the inventory, and only then takes
 * the money. Which step the player is at is held nowhere but in the active flags of the scene
 * objects, so each method must hide what the step before it left showing.
 */
#include "hud/shop_panel.h"

#include <string>

#include "core/settings_keys.h"
#include "hud/guis.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"

namespace rf {

// Operations are registered under names that differ from the methods they run: ComprarObjetoTienda
// runs Buy, for instance. A method can be renamed freely, but changing a string breaks whatever
// refers to the operation by that name.
void ShopPanel::Describe(TypeBuilder<GUIS, ShopPanel>& t) {
  t.Field("panelTiendaCasa", &ShopPanel::panelTiendaCasa)
      .Field("botonTiendaArma", &ShopPanel::botonTiendaArma)
      .Field("botonTiendaMunicion", &ShopPanel::botonTiendaMunicion)
      .Field("botonTiendaMedicinas", &ShopPanel::botonTiendaMedicinas)
      .Field("panelTiendaArmas", &ShopPanel::panelTiendaArmas)
      .Field("panelTiendaArmasPag2", &ShopPanel::panelTiendaArmasPag2)
      .Field("panelTiendaArmasPag3", &ShopPanel::panelTiendaArmasPag3)
      .Field("panelTiendaArmasPag4", &ShopPanel::panelTiendaArmasPag4)
      .Field("botonPagina1SiguienteArmas", &ShopPanel::botonPagina1SiguienteArmas)
      .Field("botonPagina1AnteriorArmas", &ShopPanel::botonPagina1AnteriorArmas)
      .Field("botonPagina2SiguienteArmas", &ShopPanel::botonPagina2SiguienteArmas)
      .Field("botonPagina2AnteriorArmas", &ShopPanel::botonPagina2AnteriorArmas)
      .Field("botonPagina3SiguienteArmas", &ShopPanel::botonPagina3SiguienteArmas)
      .Field("botonPagina3AnteriorArmas", &ShopPanel::botonPagina3AnteriorArmas)
      .Field("botonPagina4SiguienteArmas", &ShopPanel::botonPagina4SiguienteArmas)
      .Field("botonPagina4AnteriorArmas", &ShopPanel::botonPagina4AnteriorArmas)
      .Field("panelTiendaMunicion", &ShopPanel::panelTiendaMunicion)
      .Field("panelTiendaMedicinas", &ShopPanel::panelTiendaMedicinas)
      .Field("pantallaCompraCompletada", &ShopPanel::pantallaCompraCompletada)
      .Field("dineroInsuficienteTienda", &ShopPanel::dineroInsuficienteTienda)
      .Field("mochilaLlenaTienda", &ShopPanel::mochilaLlenaTienda)
      .Field("DineroEnTienda", &ShopPanel::DineroEnTienda)
      .Field("dineroText", &ShopPanel::dineroText)
      .Op("AbrirTiendaCasa", &ShopPanel::Open)
      .Op("CerrarTiendaCasa", &ShopPanel::Close)
      .Op("AbrirTiendaArmas", &ShopPanel::OpenWeapons)
      .Op("AbrirTiendaArmasPag2", &ShopPanel::OpenWeaponsPage2)
      .Op("AbrirTiendaArmasPag3", &ShopPanel::OpenWeaponsPage3)
      .Op("AbrirTiendaArmasPag4", &ShopPanel::OpenWeaponsPage4)
      .Op("AbrirTiendaMunicion", &ShopPanel::OpenAmmunition)
      .Op("AbrirTiendaMedicinas", &ShopPanel::OpenMedicine)
      .Op("ComprarObjetoTienda", &ShopPanel::Buy)
      .Op("CerrarPanelCompraCompletada", &ShopPanel::CloseBought)
      .Op("CerrarPanelDineroInsuficiente", &ShopPanel::CloseNotEnoughMoney)
      .Op("CerrarPanelMochilaLlena", &ShopPanel::CloseBackpackFull);
}

// The base panel stands for the whole shop because the category and page methods leave it active
// and only Close hides it. An unset reference counts as closed.
bool ShopPanel::IsOpen() const {
  const GameObject* p = panelTiendaCasa.get();
  return p && p->activeSelf();
}

// The category buttons are shown explicitly since choosing a category hides them, and a reopened
// shop would otherwise have none. The amount is read from the store each time, so money gained
// since the last visit appears.
void ShopPanel::Open() {
  gui().backpack.OpenWithoutEquipment();  // the backpack screen's slots show what was bought
  for (const ObjectRef* o :
       {&panelTiendaCasa, &botonTiendaArma, &botonTiendaMunicion, &botonTiendaMedicinas, &DineroEnTienda})
    Show(*o, true);
  if (UiText* t = dineroText.get()) t->text = std::to_string(engine().store().GetInt(keys::kDinero));
}

// Hides every category, page and notice whatever step the player had reached, so the next Open
// starts from the category buttons. The time scale becomes 1 outright; no earlier value is
// restored.
void ShopPanel::Close() {
  gui().backpack.RestoreEquipment();
  engine().timeScale = 1.0f;
  for (const ObjectRef* o : {&panelTiendaCasa, &panelTiendaArmas, &panelTiendaArmasPag2, &panelTiendaArmasPag3,
                             &panelTiendaArmasPag4, &panelTiendaMedicinas, &panelTiendaMunicion, &DineroEnTienda,
                             &pantallaCompraCompletada, &dineroInsuficienteTienda, &mochilaLlenaTienda, &gui().backpack.menuMochila})
    Show(*o, false);
  gui().details.Close();
}

// Serves both as the way in from the category buttons and as the way back from page 2, hence the
// mix of things hidden. Page 1 has no page before it, so its previous button is hidden too.
void ShopPanel::OpenWeapons() {
  for (const ObjectRef* o : {&botonTiendaArma, &botonTiendaMunicion, &botonTiendaMedicinas, &botonPagina1AnteriorArmas,
                             &panelTiendaArmasPag2, &botonPagina2SiguienteArmas, &botonPagina2AnteriorArmas})
    Show(*o, false);
  Show(panelTiendaArmas, true);
  Show(botonPagina1SiguienteArmas, true);
}

// Reached from page 1 or page 3, so it clears both neighbours. Each page clears only the pages
// next to it: a jump from page 1 straight to page 4 would leave page 1 showing underneath.
void ShopPanel::OpenWeaponsPage2() {
  for (const ObjectRef* o : {&panelTiendaArmas, &botonPagina1SiguienteArmas, &botonPagina1AnteriorArmas,
                             &panelTiendaArmasPag3, &botonPagina3SiguienteArmas, &botonPagina3AnteriorArmas})
    Show(*o, false);
  for (const ObjectRef* o : {&panelTiendaArmasPag2, &botonPagina2SiguienteArmas, &botonPagina2AnteriorArmas})
    Show(*o, true);
}

void ShopPanel::OpenWeaponsPage3() {
  for (const ObjectRef* o : {&panelTiendaArmasPag2, &botonPagina2SiguienteArmas, &botonPagina2AnteriorArmas,
                             &panelTiendaArmasPag4, &botonPagina4SiguienteArmas, &botonPagina4AnteriorArmas})
    Show(*o, false);
  for (const ObjectRef* o : {&panelTiendaArmasPag3, &botonPagina3SiguienteArmas, &botonPagina3AnteriorArmas})
    Show(*o, true);
}

// The last page: its next button stays hidden, and page 3 is the only neighbour to clear.
void ShopPanel::OpenWeaponsPage4() {
  for (const ObjectRef* o : {&botonPagina4SiguienteArmas, &panelTiendaArmasPag3, &botonPagina3SiguienteArmas,
                             &botonPagina3AnteriorArmas})
    Show(*o, false);
  Show(panelTiendaArmasPag4, true);
  Show(botonPagina4AnteriorArmas, true);
}

// Only the category buttons need hiding, since this is entered from them; Open is what shows them
// again.
void ShopPanel::OpenAmmunition() {
  for (const ObjectRef* o : {&botonTiendaArma, &botonTiendaMunicion, &botonTiendaMedicinas}) Show(*o, false);
  Show(panelTiendaMunicion, true);
}

void ShopPanel::OpenMedicine() {
  for (const ObjectRef* o : {&botonTiendaArma, &botonTiendaMunicion, &botonTiendaMedicinas}) Show(*o, false);
  Show(panelTiendaMedicinas, true);
}

// An id the database doesn't know returns before anything changes, with no notice shown.
void ShopPanel::Buy(int id) {
  const Database& db = gui().Items();
  const Item* item = db.FindItemInDatabase(id);
  if (!item) return;
  SettingsStore& store = engine().store();
  const int m = store.GetInt(keys::kDinero);
  const int c = item->stats.cost;
  // The comparison is strict, so exact money is enough: with 100 stored, a cost of 100 passes and
  // leaves 0, while a cost of 101 shows the notice.
  if (m < c) {
    Show(dineroInsuficienteTienda, true);
    return;
  }
  // The item goes in first: a backpack without room for it costs nothing.
  if (!inventory::AddItem(id)) {
    Show(mochilaLlenaTienda, true);
    return;
  }
  store.SetInt(keys::kDinero, m - c);
  // The item bought is saved with its price, in the same commit: a quit now keeps both.
  inventory::Save();
  // The in-memory money follows the store, so no later save can write the old amount back.
  inventory::SetMoney(m - c);
  // Reached only after the item is stored and paid for. The label gets the same m - c that went to
  // the store, so it needs no second read.
  Show(pantallaCompraCompletada, true);
  if (UiText* t = dineroText.get()) t->text = std::to_string(m - c);
}

// The three closers hide just their notice, leaving the category or page beneath as it was, ready
// for another purchase.
void ShopPanel::CloseBought() { Show(pantallaCompraCompletada, false); }
void ShopPanel::CloseNotEnoughMoney() { Show(dineroInsuficienteTienda, false); }
void ShopPanel::CloseBackpackFull() { Show(mochilaLlenaTienda, false); }

}  // namespace rf
