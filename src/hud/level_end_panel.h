#pragma once
// The end of a level: once no zombie remains outside the house, the first level saves the progress and
// goes home, the supermarket, road, housing estate and school show their information panel for a few
// seconds, the boss's supermarket shows its panel and then changes to the last scene, and the last
// scene records the story's end ("Fase2" 3).
#include "hud/gui_panel.h"
#include "platform/scene/registry.h"

namespace rf {

class LevelEndPanel : public GuiPanel {
 public:
  using GuiPanel::GuiPanel;

  ObjectRef PanelInformacionFinalFaseSuper;        ///< shown for 4 s when scene 2 is cleared
  ObjectRef PanelInformacionFinalFaseCarretera;    ///< shown for 4 s when scene 3 is cleared
  ObjectRef PanelInformacionFinalFaseUrbanizacion; ///< shown for 4 s when scene 4 is cleared
  ObjectRef PanelInformacionFinalFaseColegio;      ///< shown for 4 s when scene 5 is cleared
  ObjectRef PanelInformacionFinalFaseSuperv2Boss;  ///< shown for 7 s when scene 6 is cleared, then scene 7

  bool activado = true;  ///< the level end has not been handled yet (cleared by Finish)

  /// Seconds the level-end panels of scenes 2-5 and of scene 6 stay up (scaled game time).
  static constexpr float kPanelFinalFaseSegundos = 4.0f, kPanelFinalBossSegundos = 7.0f;

  /// Registers the level end's fields and operations on GUIS.
  static void Describe(TypeBuilder<GUIS, LevelEndPanel>& t);

  /// End of the level once no zombie remains. Called on every physics step while the count is 0
  /// outside the house; acts at most once per scene (`activado`). By the scene number: 0 saves the
  /// progress, marks the first level done and goes home; 2-5 show the level's information panel for
  /// 4 s; 6 shows the boss panel for 7 s and then changes to scene 7; 7 stores "Fase2" 3; any other
  /// number does nothing (and leaves `activado` set).
  void Finish();
  /// Scheduled closes of the five level-end panels. The boss panel's close changes to scene 7.
  void CloseSupermarketPanel();
  void CloseRoadPanel();
  void CloseHousingEstatePanel();
  void CloseSchoolPanel();
  void CloseBossPanel();

  /// How many times Finish found the level over and acted (0 or 1 per scene).
  int handled() const { return handled_; }

 private:
  /// Shows `panel` and schedules the controller's operation `closeOp` `seconds` later.
  void ShowForSeconds(const ObjectRef& panel, const char* closeOp, float seconds);
  int handled_ = 0;
};

}  // namespace rf
