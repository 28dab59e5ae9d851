#pragma once
// The world map's explanation: shown once, on the first visit after the house's introduction
// (stored "secuencia" 1), after which "secuencia" becomes 2 and the house plays its radio call.
#include <vector>

#include "story/story_timeline.h"

namespace rf {

class GestorTextosMapaGeneral : public StoryTimeline {
 public:
  ObjectRef canvasExplicacion;  ///< the explanation panel
  std::vector<ObjectRef> text;  ///< text1..text3 (scene keys text1, ...); only text1 is switched

  int sequence = 0;  ///< "secuencia" as stored when the map started

  void OnStart() override;
  void OnFixedStep(float dt) override;

  static void Describe(TypeBuilder<GestorTextosMapaGeneral>& t) {
    t.Field("canvasExplicacion", &GestorTextosMapaGeneral::canvasExplicacion)
        .Field("text", &GestorTextosMapaGeneral::text);
  }

 private:
  static const std::vector<Step> kSteps;
};

}  // namespace rf
