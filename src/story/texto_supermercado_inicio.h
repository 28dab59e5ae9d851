#pragma once
// The caption that opens the supermarket (see texto_inicio_nivel.h).
#include "story/texto_inicio_nivel.h"

namespace rf {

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

}  // namespace rf
