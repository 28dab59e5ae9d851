#pragma once
// The house's reward stations: the table's offer, the television and the bed, each a panel with a
// further confirmation panel. The panels only switch on and off; the advert controller grants the
// rewards.
#include "hud/gui_panel.h"
#include "platform/scene/registry.h"

namespace rf {

class AdvertPanels : public GuiPanel {
 public:
  using GuiPanel::GuiPanel;

  ObjectRef panelVideoObjetoMesa;               ///< the table's offer panel
  ObjectRef panelVideosRewardTele;              ///< the television's panel (pauses the game while open)
  ObjectRef pantallaDormirCamaVideo;            ///< the bed's panel
  ObjectRef pantallaBonificadoMesaObjetoVideo;  ///< further confirmation panel of the table
  ObjectRef pantallaBonificadoCamaVideo;        ///< further confirmation panel of the bed

  /// Registers the stations' fields and operations on GUIS.
  static void Describe(TypeBuilder<GUIS, AdvertPanels>& t);

  /// Opens / closes the table's offer panel; closes the table's confirmation panel.
  void OpenTableOffer();
  void CloseTableOffer();
  void CloseTableBonus();
  /// Opens the television's panel and pauses the game (time scale 0).
  void OpenTelevision();
  /// Closes the television's panel and resumes the game (time scale 1).
  void CloseTelevision();
  /// Opens / closes the bed's panel; closes the bed's confirmation panel.
  void OpenBed();
  void CloseBed();
  void CloseBedBonus();
};

}  // namespace rf
