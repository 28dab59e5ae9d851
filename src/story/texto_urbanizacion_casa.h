#pragma once
// The house of the housing estate that has two ways in. Walking out of its front doorway (A) plays a
// caption: once the back door (B, TextoUrbanizacionCasa2) has been passed it is `text3`, and the
// level's task is done ("VariableFase" = 1) when it closes; before that it is `text1`. Windows as the
// office's: 0-0.5 opens the panel with `textoInicio`, 5-5.2 closes it, shows `textoFinal`, resets the
// clock and stops (kSteps). (`text2` is wired by the scene and never switched.)
#include "core/shared_instance.h"
#include "story/story_timeline.h"

namespace rf {

class TextoUrbanizacionCasa : public StoryTimeline {
 public:
  ObjectRef canvasHistoria;
  ObjectRef textoInicio;
  ObjectRef textoFinal;
  ObjectRef text1;               ///< only the front door passed
  ObjectRef text2;               ///< never switched
  ObjectRef text3;               ///< the back door passed as well: the task is done
  bool passedFrontDoor = false;  ///< the survivor has walked out of the front doorway
  bool passedBackDoor = false;   ///< ... and through the back door (TextoUrbanizacionCasa2)

  static inline SharedInstance<TextoUrbanizacionCasa> sharedInstance;

  void OnCreate() override;
  void OnFixedStep(float dt) override;
  void OnTriggerLeave(GameObject& other) override;

  static void Describe(TypeBuilder<TextoUrbanizacionCasa>& t) {
    t.Field("canvasHistoria", &TextoUrbanizacionCasa::canvasHistoria)
        .Field("textoInicio", &TextoUrbanizacionCasa::textoInicio)
        .Field("textoFinal", &TextoUrbanizacionCasa::textoFinal)
        .Field("text1", &TextoUrbanizacionCasa::text1)
        .Field("text2", &TextoUrbanizacionCasa::text2)
        .Field("text3", &TextoUrbanizacionCasa::text3);
  }

 private:
  /// The case of the steps in which the back door was passed: the task is done.
  static constexpr int kInside = 1;
  static const std::vector<Step> kSteps;
  /// The caption for the doors passed so far.
  const ObjectRef& Chosen() const { return passedBackDoor ? text3 : text1; }
};

}  // namespace rf
