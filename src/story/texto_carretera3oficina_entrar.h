#pragma once
// The road's office and its three doors. Walking out through the front door (A) plays a caption that
// depends on the back rooms already searched: none (`text2`), one of the two (`text3`) or both
// (`text4`, which also marks the level's task done, "VariableFase" = 1, when it closes). The back
// rooms' doorways are TextoOficina1 (B) and TextoOficina2 (C); they reach this object through its
// shared instance.
//
// While running (kSteps): 0-0.5 shows the story panel and `textoInicio`, hides `textoFinal`, shows the
// caption; 5-5.2 hides the caption, the panel and `textoInicio`, shows `textoFinal`, resets the clock
// and stops, so every pass through the front door plays again.
#include "core/shared_instance.h"
#include "story/story_timeline.h"

namespace rf {

class TextoCarretera3oficinaEntrar : public StoryTimeline {
 public:
  ObjectRef canvasHistoria;           ///< the story panel
  ObjectRef textoInicio;              ///< the opening line shown while the panel is up
  ObjectRef textoFinal;               ///< the line shown when the panel closes
  ObjectRef text2;                    ///< no back room searched yet
  ObjectRef text3;                    ///< one of the two searched
  ObjectRef text4;                    ///< both searched: the task is done
  bool passedFrontDoor = false;       ///< the survivor has passed the front door
  bool passedFirstBackRoom = false;   ///< ... the first back room's door (TextoOficina1)
  bool passedSecondBackRoom = false;  ///< ... the second back room's door (TextoOficina2)

  static inline SharedInstance<TextoCarretera3oficinaEntrar> sharedInstance;

  void OnCreate() override;
  void OnFixedStep(float dt) override;
  /// The survivor walks out of the front doorway: A is passed and the caption starts.
  void OnTriggerLeave(GameObject& other) override;

  static void Describe(TypeBuilder<TextoCarretera3oficinaEntrar>& t) {
    t.Field("canvasHistoria", &TextoCarretera3oficinaEntrar::canvasHistoria)
        .Field("textoInicio", &TextoCarretera3oficinaEntrar::textoInicio)
        .Field("textoFinal", &TextoCarretera3oficinaEntrar::textoFinal)
        .Field("text2", &TextoCarretera3oficinaEntrar::text2)
        .Field("text3", &TextoCarretera3oficinaEntrar::text3)
        .Field("text4", &TextoCarretera3oficinaEntrar::text4);
  }

 private:
  /// The case of the steps in which both back rooms are searched: the task is done.
  static constexpr int kBoth = 1;
  static const std::vector<Step> kSteps;
  /// The caption for the back rooms searched so far.
  const ObjectRef& Chosen() const;
};

}  // namespace rf
