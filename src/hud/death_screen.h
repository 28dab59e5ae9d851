#pragma once
// The death screen: opened at the survivor's first death (the survivor has paused the game), it offers
// a paid revival, a revival for watching an advert, and going home (a new game in the first level).
#include "hud/gui_panel.h"
#include "platform/scene/registry.h"

namespace rf {

class DeathScreen : public GuiPanel {
 public:
  using GuiPanel::GuiPanel;

  ObjectRef pantallaMuerte;           ///< the death screen
  ObjectRef panelDineroInsuficiente;  ///< its not-enough-money panel
  /// The go-home control's two labels: "back home", and in the first level, where going home starts a
  /// new game, the label that says so. The death screen shows the one that fits.
  ObjectRef textoIrACasa, textoNuevaPartida;

  /// Money a paid revival costs.
  static constexpr int kPrecioRevivir = 1000;

  /// Registers the death screen's fields and operations on GUIS.
  static void Describe(TypeBuilder<GUIS, DeathScreen>& t);

  /// Opens the death screen, its go-home control labelled for what it does here.
  void Open();
  /// Shows or hides the death screen without anything else.
  void SetShown(bool on);
  /// The pay control: with at least 1000 stored money takes 1000 (store and the inventory's `dinero`,
  /// label refreshed) and revives; with less opens `panelDineroInsuficiente` and changes nothing else.
  void PayToRevive();
  /// The watch-advert control: asks for the rewarded advert with the revival as its reward; the
  /// reward calls Revive().
  void WatchAdvert();
  /// Revival (paid, or the advert's reward): hides the death screen, full health, marks the survivor
  /// revived, clears its "Morir" flag, time scale 1.
  void Revive();
  /// The go-home control. In the first level (scene 0) a new game starts (cleared store, the first
  /// level again). Elsewhere the inventory is emptied, the house loads through the controller's scene
  /// change, then "FaseAJugar" 1 and "Fase1" 1; the survivor is no longer revived and carries the
  /// short-gun posture.
  void GoHome();
  /// Close control of the not-enough-money panel; the death screen stays.
  void CloseNotEnoughMoney();
};

}  // namespace rf
