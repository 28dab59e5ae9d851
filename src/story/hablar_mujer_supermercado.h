#pragma once
// The woman hiding in the supermarket. When the survivor walks into her trigger area she talks, but
// only once the zombie-counting area round her is clear: then the in-level interface is hidden, the
// survivor stands still and six lines play on the supermarket's story panel with her face; at the
// end the interface comes back and the level's task is done ("VariableFase" 1). While zombies remain
// she says one short line asking to clear the area first, and the next entry tries again.
#include <vector>

#include "story/story_timeline.h"

namespace rf {

class HablarMujerSupermercado : public StoryTimeline {
 public:
  ObjectRef canvasHistoriaSuper;  ///< the supermarket's story panel
  ObjectRef caraCris;             ///< her face
  ObjectRef canvasGeneral;        ///< the in-level interface, hidden while she talks
  std::vector<ObjectRef> text;    ///< text1..text6 her lines, text10 the refusal (scene keys text1, ...)

  void OnFixedStep(float dt) override;
  void OnTriggerEnter(GameObject& other) override;

  static void Describe(TypeBuilder<HablarMujerSupermercado>& t) {
    t.Field("canvasHistoriaSuper", &HablarMujerSupermercado::canvasHistoriaSuper)
        .Field("caraCris", &HablarMujerSupermercado::caraCris)
        .Field("canvasGeneral", &HablarMujerSupermercado::canvasGeneral)
        .Field("text", &HablarMujerSupermercado::text);
  }

 private:
  static const std::vector<Step> kTalk, kRefuse;
  void Talk(float dt);
  void Refuse(float dt);
  void HoldSurvivorStill();
};

}  // namespace rf
