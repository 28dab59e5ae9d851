/*
 * Registers the behaviour; TextoInicioNivel plays the caption with this class's panel and times.
 */
#include "story/texto_supermercado_inicio.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextoSupermercadoInicio)

}  // namespace rf
