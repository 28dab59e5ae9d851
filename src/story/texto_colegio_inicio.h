#pragma once
// The caption that opens the school (see texto_inicio_nivel.h).
#include "story/texto_inicio_nivel.h"

namespace rf {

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
