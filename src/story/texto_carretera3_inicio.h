#pragma once
// The caption that opens the road (see texto_inicio_nivel.h).
#include "story/texto_inicio_nivel.h"

namespace rf {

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

}  // namespace rf
