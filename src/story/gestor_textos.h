#pragma once
// The first level's tutorial, running from scene start: the opening lines (text1 to text4 in
// `panelTextoInicio`, with the in-level interface hidden meanwhile), then the tutorial lines (text5,
// text7, text8 in `panelTextoTutorial`) over the playing game, and all along a highlight blinking over
// the tutorial's loot box (0.5 s on, 0.5 s off).
#include <vector>

#include "story/story_timeline.h"

namespace rf {

class GestorTextos : public StoryTimeline {
 public:
  ObjectRef canvasJuego;         ///< the in-level interface, hidden while the opening lines play
  ObjectRef panelTextoInicio;    ///< the opening lines' panel
  ObjectRef panelTextoTutorial;  ///< the tutorial lines' panel
  ObjectRef sombraCajaLoot;      ///< the highlight over the tutorial's loot box
  ObjectRef simboloPistola;      ///< the pistol symbol beside the lines (laid out by the scene)
  ObjectRef botonSaltar;         ///< the skip control, shown once the opening lines were seen ("IntroVista")
  std::vector<ObjectRef> text;   ///< text1..text8 (scene keys text1, ...)

  int sequence = 0;          ///< stays 0: every window of the tutorial applies
  float highlightClock = 0;  ///< the highlight's own clock
  bool highlightOn = false;  ///< the highlight is on

  void OnFixedStep(float dt) override;
  /// Shows the skip control when the opening lines were seen before.
  void OnStart() override;
  /// The skip control: the opening lines end at once, as the pause ends them.
  void SaltarIntro();
  /// A pause during the opening lines (the death screen, a menu) ends them at once: the interface
  /// that was hidden holds the death screen's controls, and no step would run to bring it back.
  void OnFrame(float dt) override;

  static void Describe(TypeBuilder<GestorTextos>& t) {
    t.Field("canvasJuego", &GestorTextos::canvasJuego)
        .Field("panelTextoInicio", &GestorTextos::panelTextoInicio)
        .Field("panelTextoTutorial", &GestorTextos::panelTextoTutorial)
        .Field("sombraCajaLoot", &GestorTextos::sombraCajaLoot)
        .Field("simboloPistola", &GestorTextos::simboloPistola)
        .Field("botonSaltar", &GestorTextos::botonSaltar)
        .Op("SaltarIntro", &GestorTextos::SaltarIntro)
        .Field("text", &GestorTextos::text);
  }

 private:
  static const std::vector<Step> kSteps;
  void BlinkHighlight(float dt);
  void EndOpening();
};

}  // namespace rf
