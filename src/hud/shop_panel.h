#pragma once
// The house's shop: laid over the backpack screen (whose slots show what was bought) in three
// categories, four weapon pages, ammunition and medicine, bought with the stored money. Its counter,
// the trigger that offers it, is `Tienda` (tienda.h).
#include "hud/gui_panel.h"
#include "platform/scene/registry.h"

namespace rf {

class ShopPanel : public GuiPanel {
 public:
  using GuiPanel::GuiPanel;

  ObjectRef panelTiendaCasa, botonTiendaArma, botonTiendaMunicion, botonTiendaMedicinas;
  ObjectRef panelTiendaArmas, panelTiendaArmasPag2, panelTiendaArmasPag3, panelTiendaArmasPag4;
  ObjectRef botonPagina1SiguienteArmas, botonPagina1AnteriorArmas, botonPagina2SiguienteArmas,
      botonPagina2AnteriorArmas, botonPagina3SiguienteArmas, botonPagina3AnteriorArmas, botonPagina4SiguienteArmas,
      botonPagina4AnteriorArmas;
  ObjectRef panelTiendaMunicion, panelTiendaMedicinas;
  ObjectRef pantallaCompraCompletada, dineroInsuficienteTienda;
  ObjectRef mochilaLlenaTienda;  ///< shown when the backpack has no room for what was bought
  ObjectRef DineroEnTienda;      ///< the shop's money display
  Ref<UiText> dineroText;        ///< the money the shop shows

  /// Registers the shop's fields and operations on GUIS.
  static void Describe(TypeBuilder<GUIS, ShopPanel>& t);

  /// Opens the shop over the backpack screen, paused, with its three category buttons and the money.
  void Open();
  /// Closes the shop, its panels and the backpack screen, and resumes.
  void Close();
  /// The weapon pages 1 to 4, the ammunition and the medicine categories.
  void OpenWeapons();
  void OpenWeaponsPage2();
  void OpenWeaponsPage3();
  void OpenWeaponsPage4();
  void OpenAmmunition();
  void OpenMedicine();
  /// Buys one item `id` for its cost, paid from the stored money. Not enough money: the not-enough
  /// panel, nothing bought. The item goes into the backpack first; only when it fitted is the money
  /// taken (store and the inventory's in-memory copy together) and the completed panel shown; a full
  /// backpack shows `mochilaLlenaTienda` and costs nothing.
  void Buy(int id);
  /// Close controls of the bought, not-enough-money and backpack-full panels.
  void CloseBought();
  void CloseNotEnoughMoney();
  void CloseBackpackFull();
  /// The shop is open (its panel showing).
  bool IsOpen() const;
};

}  // namespace rf
