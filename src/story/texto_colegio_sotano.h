#pragma once
// The school basement: the survivor walking into its trigger starts a caption. With no zombie left in
// the scene's counting area (the basement) it is `text2`, closing at 5.5-5.7 with the level's task
// done ("VariableFase" = 1); with zombies left it is the refusal `text3`, closing at 3-3.2, and the
// trigger works again on the next entry. Both open at 0-0.5 with the story panel and `textoInicio`
// and hide `textoFinal`. The task caption closes by hiding the panel, `textoInicio` and `text2` and
// showing `textoFinal`; the refusal only hides the panel and `text3`. Either way the clock is reset
// and the trigger stops until the survivor walks in again (kSteps).
//
// Which caption plays is decided when it opens and kept until it closes: a zombie that walks in or
// dies while the panel is up does not switch captions halfway (which would leave the panel up).
#include "story/story_timeline.h"

namespace rf {

class TextoColegioSotano : public StoryTimeline {
 public:
  ObjectRef canvasHistoria;
  ObjectRef textoInicio;
  ObjectRef textoFinal;
  ObjectRef text2;  ///< the basement is clear: the task is done
  ObjectRef text3;  ///< zombies remain: clear them first

  void OnFixedStep(float dt) override;
  void OnTriggerEnter(GameObject& other) override;

  static void Describe(TypeBuilder<TextoColegioSotano>& t) {
    t.Field("canvasHistoria", &TextoColegioSotano::canvasHistoria)
        .Field("textoInicio", &TextoColegioSotano::textoInicio)
        .Field("textoFinal", &TextoColegioSotano::textoFinal)
        .Field("text2", &TextoColegioSotano::text2)
        .Field("text3", &TextoColegioSotano::text3);
  }

 private:
  // The caption chosen when it opens; also the case of the steps.
  enum Caption { kNone, kClear, kRefused };
  static const std::vector<Step> kSteps;
  const ObjectRef& Chosen() const { return caption_ == kClear ? text2 : text3; }
  Caption caption_ = kNone;
};

}  // namespace rf
