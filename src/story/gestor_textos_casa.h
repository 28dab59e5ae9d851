#pragma once
// The house's story, running from scene start by the stored "secuencia": on the first visit (0) three
// lines on the explanation panel, after which "secuencia" becomes 1; once the world map has been
// explained (2) a conversation over the portable radio, the radio picture and the survivor's face
// taking turns beside the lines. Any other value plays nothing.
#include <vector>

#include "story/story_timeline.h"

namespace rf {

class GestorTextosCasa : public StoryTimeline {
 public:
  ObjectRef canvasExplicacion;  ///< the explanation panel
  ObjectRef imagenWalkie;       ///< the portable radio's picture (the other side is talking)
  ObjectRef CaraPersonaje;      ///< the survivor's face (he is talking)
  std::vector<ObjectRef> text;  ///< text1..text15 (scene keys text1, ...)

  int sequence = 0;  ///< "secuencia" as stored when the house started

  void OnStart() override;
  void OnFixedStep(float dt) override;

  static void Describe(TypeBuilder<GestorTextosCasa>& t) {
    t.Field("canvasExplicacion", &GestorTextosCasa::canvasExplicacion)
        .Field("imagenWalkie", &GestorTextosCasa::imagenWalkie)
        .Field("CaraPersonaje", &GestorTextosCasa::CaraPersonaje)
        .Field("text", &GestorTextosCasa::text);
  }

 private:
  static const std::vector<Step> kFirstVisit, kRadioCall;
};

}  // namespace rf
