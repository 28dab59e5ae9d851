#pragma once
// The caption that opens a level. It starts when the survivor walks out of its trigger area (placed
// round the spot where he arrives), then: 0-0.5 shows the story panel and `textoInicio`, hides
// `textoFinal` and shows `text1`; the closing window hides `text1`, the panel and `textoInicio`, shows
// `textoFinal` and stops. The clock is never reset, so the caption plays once per scene load: walking
// out of the area again finds the clock past both windows.
//
// The object: a trigger collider (BoxCollider or CircleCollider with isTrigger) and one of the four
// levels' behaviours (texto_supermercado_inicio.h, texto_carretera3_inicio.h,
// texto_urbanizacion_inicio.h, texto_colegio_inicio.h); the panel and texts live in the scene's story
// canvas.
#include "story/story_timeline.h"

namespace rf {

class TextoInicioNivel : public StoryTimeline {
 public:
  ObjectRef textoInicio;  ///< the opening line shown while the panel is up
  ObjectRef textoFinal;   ///< the line shown when the panel closes
  ObjectRef text1;        ///< the caption itself

  void OnFixedStep(float dt) override;
  void OnTriggerLeave(GameObject& other) override;

  /// The closing window of this level's caption.
  float closeFrom() const { return steps_.back().from; }
  float closeTo() const { return steps_.back().to; }

 protected:
  /// The caption closes in the window closeFrom-closeTo.
  TextoInicioNivel(float closeFrom, float closeTo);
  /// The story panel this level's caption uses.
  virtual const ObjectRef& Panel() const = 0;

  template <class T>
  static void DescribeTextos(TypeBuilder<T>& t) {
    t.Field("textoInicio", &T::textoInicio).Field("textoFinal", &T::textoFinal).Field("text1", &T::text1);
  }

 private:
  std::vector<Step> steps_;  // the opening and this level's closing
};

}  // namespace rf
