/*
 * Registers the behaviour; TextoInicioNivel plays the caption with this class's panel and times.
 */
#include "story/texto_colegio_inicio.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextoColegioInicio)

}  // namespace rf
