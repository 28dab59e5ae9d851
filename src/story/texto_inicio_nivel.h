#pragma once
// The caption that opens a level. It starts when the survivor walks out of its trigger area (placed
// round the spot where he arrives), then: 0-0.5 shows the story panel and `textoInicio`, hides
// `textoFinal` and shows `text1`; the closing window hides `text1`, the panel and `textoInicio`, shows
// `textoFinal` and stops. The clock is never reset, so the caption plays once per scene load: walking
// out of the area again finds the clock past both windows.
//
// The object: a trigger collider (BoxCollider or CircleCollider with isTrigger) and one of the four
// behaviours below; the panel and texts live in the scene's story canvas.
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

/// The supermarket's opening; its panel is the supermarket's story canvas. Closes at 5-5.2.
class TextoSupermercadoInicio : public TextoInicioNivel {
 public:
  ObjectRef canvasHistoriaSuper;
  TextoSupermercadoInicio() : TextoInicioNivel(5.0f, 5.2f) {}
  static void Describe(TypeBuilder<TextoSupermercadoInicio>& t) {
    DescribeTextos(t);
    t.Field("canvasHistoriaSuper", &TextoSupermercadoInicio::canvasHistoriaSuper);
  }

 protected:
  const ObjectRef& Panel() const override { return canvasHistoriaSuper; }
};

/// The road's opening. Closes at 5-5.2.
class TextoCarretera3Inicio : public TextoInicioNivel {
 public:
  ObjectRef canvasHistoria;
  TextoCarretera3Inicio() : TextoInicioNivel(5.0f, 5.2f) {}
  static void Describe(TypeBuilder<TextoCarretera3Inicio>& t) {
    DescribeTextos(t);
    t.Field("canvasHistoria", &TextoCarretera3Inicio::canvasHistoria);
  }

 protected:
  const ObjectRef& Panel() const override { return canvasHistoria; }
};

/// The housing estate's opening. Closes at 5.5-5.7.
class TextoUrbanizacionInicio : public TextoInicioNivel {
 public:
  ObjectRef canvasHistoria;
  TextoUrbanizacionInicio() : TextoInicioNivel(5.5f, 5.7f) {}
  static void Describe(TypeBuilder<TextoUrbanizacionInicio>& t) {
    DescribeTextos(t);
    t.Field("canvasHistoria", &TextoUrbanizacionInicio::canvasHistoria);
  }

 protected:
  const ObjectRef& Panel() const override { return canvasHistoria; }
};

/// The school's opening. Closes at 5.5-5.7.
class TextoColegioInicio : public TextoInicioNivel {
 public:
  ObjectRef canvasHistoria;
  TextoColegioInicio() : TextoInicioNivel(5.5f, 5.7f) {}
  static void Describe(TypeBuilder<TextoColegioInicio>& t) {
    DescribeTextos(t);
    t.Field("canvasHistoria", &TextoColegioInicio::canvasHistoria);
  }

 protected:
  const ObjectRef& Panel() const override { return canvasHistoria; }
};

}  // namespace rf
