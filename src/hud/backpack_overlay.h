#pragma once
// The backpack screen as the interface controller shows it: opened and closed by the backpack button
// (the game pauses while it is open), and laid under the loot view and the shop, which take the place
// of its equipment side. The screen itself (slots, drag and drop) is the backpack template's.
#include "hud/gui_panel.h"
#include "platform/scene/registry.h"

namespace rf {

class BackpackOverlay : public GuiPanel {
 public:
  using GuiPanel::GuiPanel;

  ObjectRef menuMochila;    ///< the backpack screen (the loot, chest and shop views open it too)
  ObjectRef mochilaObject;  ///< the backpack view, shown for the scene's first frame so its slots are built
  ObjectRef panelSlots;     ///< the screen's slot panel: child n is the slot object of slot n
  ObjectRef money, panelBalas, maniqui;  ///< money, ammunition counters and mannequin of the screen
  ObjectRef botonCerrarLoot;     ///< close control of the loot view (and of the shop laid over the screen)
  ObjectRef botonCerrarMochila;  ///< the screen's own close control
  ObjectRef cuadroLetrasArma;    ///< the label over the weapon slot

  bool Inicializado = false;  ///< the backpack view still has to be hidden after the first frame

  /// Registers the backpack screen's fields and operations on GUIS.
  static void Describe(TypeBuilder<GUIS, BackpackOverlay>& t);

  /// Shows the backpack view for the scene's first frame (hidden again by AfterFirstFrame).
  void ShowForFirstFrame();
  /// Hides the backpack view after the scene's first frame.
  void AfterFirstFrame();

  /// The backpack button: a showing screen is hidden (time scale 1); otherwise it is shown, the game
  /// paused (time scale 0) and the five transient pop-ups hidden. Main thread, any time.
  void Toggle();
  /// The screen's close control: hides the screen and resumes the game (time scale 1).
  void Close();
  /// Shows or hides the slot objects `first` to `last` of the slot panel.
  void ShowSlots(int first, int last, bool on);
  /// Shows the spare equipment slot (23) only while it holds something: it has no label and no rule
  /// reads it, but an item left there by an older version stays reachable.
  void ShowSpareIfHeld();

  /// Opens the screen paused with its equipment side (slots, money, counters, mannequin, weapon label)
  /// hidden and the loot view's close control in place of its own: the loot view and the shop open
  /// their own parts over it.
  void OpenWithoutEquipment();
  /// Brings the equipment side and the screen's own close control back (the screen stays open).
  void RestoreEquipment();
};

}  // namespace rf
