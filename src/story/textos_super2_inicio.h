#pragma once
// The opening of the second supermarket visit, started when the survivor walks out of its trigger
// area: the woman's face and four lines on the story panel, then the storeroom door opens. It stays
// active afterwards (the clock runs on past its last window).
#include <vector>

#include "story/story_timeline.h"

namespace rf {

class TextosSuper2Inicio : public StoryTimeline {
 public:
  ObjectRef canvasHistoria;     ///< the story panel
  ObjectRef caraCris;           ///< the woman's face
  ObjectRef textoInicio;        ///< the opening line shown while the panel is up
  ObjectRef textoFinal;         ///< the line shown when the panel closes
  ObjectRef aperturaPuerta;     ///< the opened storeroom door
  std::vector<ObjectRef> text;  ///< text1..text4 (scene keys text1, ...)

  void OnFixedStep(float dt) override;
  void OnTriggerLeave(GameObject& other) override;

  static void Describe(TypeBuilder<TextosSuper2Inicio>& t) {
    t.Field("canvasHistoria", &TextosSuper2Inicio::canvasHistoria)
        .Field("caraCris", &TextosSuper2Inicio::caraCris)
        .Field("textoInicio", &TextosSuper2Inicio::textoInicio)
        .Field("textoFinal", &TextosSuper2Inicio::textoFinal)
        .Field("aperturaPuerta", &TextosSuper2Inicio::aperturaPuerta)
        .Field("text", &TextosSuper2Inicio::text);
  }

 private:
  static const std::vector<Step> kSteps;
};

}  // namespace rf
