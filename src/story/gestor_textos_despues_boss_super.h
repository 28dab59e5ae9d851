#pragma once
// After the boss of the supermarket: three lines on the explanation panel with the in-level interface
// hidden, then the closing screen that says the story goes on in a coming update. The timeline ends
// on that screen; the screen's own controls lead home.
#include <vector>

#include "story/story_timeline.h"

namespace rf {

class GestorTextosDespuesBossSuper : public StoryTimeline {
 public:
  ObjectRef canvasGeneral;                    ///< the in-level interface
  ObjectRef canvasExplicacion;                ///< the explanation panel
  ObjectRef escenaTrabajandoenActualizacion;  ///< the closing screen
  std::vector<ObjectRef> text;                ///< text1..text3 (scene keys text1, ...)

  int sequence = 0;  ///< 0 while the lines play, 1 once the closing screen is up

  void OnFixedStep(float dt) override;

  static void Describe(TypeBuilder<GestorTextosDespuesBossSuper>& t) {
    t.Field("canvasGeneral", &GestorTextosDespuesBossSuper::canvasGeneral)
        .Field("canvasExplicacion", &GestorTextosDespuesBossSuper::canvasExplicacion)
        .Field("escenaTrabajandoenActualizacion", &GestorTextosDespuesBossSuper::escenaTrabajandoenActualizacion)
        .Field("text", &GestorTextosDespuesBossSuper::text);
  }

 private:
  static const std::vector<Step> kSteps;
};

}  // namespace rf
