#pragma once
// The loot view: the backpack screen with a container's twelve loot slots where the equipment usually
// is. The game pauses while it is open.
#include "hud/gui_panel.h"
#include "platform/scene/registry.h"

namespace rf {

class LootView : public GuiPanel {
 public:
  using GuiPanel::GuiPanel;

  ObjectRef cuadroSlotsLoot_1, cuadroSlotsLoot_2, tituloMochila;  ///< frames and title of the loot slots

  /// Registers the loot view's fields and operations on GUIS.
  static void Describe(TypeBuilder<GUIS, LootView>& t);

  /// Opens the view over the backpack screen and pauses.
  void Open();
  /// Closes the view and the screen (slot 23 stays hidden) and resumes.
  void Close();
};

}  // namespace rf
