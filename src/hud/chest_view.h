#pragma once
// The house chest view: the backpack screen with one of the chest's two pages of twenty slots where
// the equipment usually is. The game pauses while it is open; closing it saves the inventory.
#include "hud/gui_panel.h"
#include "platform/scene/registry.h"

namespace rf {

class ChestView : public GuiPanel {
 public:
  using GuiPanel::GuiPanel;

  ObjectRef botonCerrarCofreCasa, panelArmaMedicina;                      ///< the view's close; weapon and medicine box
  ObjectRef botonPaginaAnterior, botonPaginaSiguiente, pagina1, pagina2;  ///< page controls and labels

  /// Registers the chest view's fields and operations on GUIS.
  static void Describe(TypeBuilder<GUIS, ChestView>& t);

  /// Opens the view with page 1 (slots 40-59) and pauses.
  void Open();
  /// Shows chest page 2 (slots 60-79) / page 1 (slots 40-59).
  void ShowSecondPage();
  void ShowFirstPage();
  /// Closes the view and the screen, resumes and saves the inventory document.
  void Close();
};

}  // namespace rf
