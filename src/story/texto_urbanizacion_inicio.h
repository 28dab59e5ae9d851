#pragma once
// The caption that opens the housing estate (see texto_inicio_nivel.h).
#include "story/texto_inicio_nivel.h"

namespace rf {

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

}  // namespace rf
