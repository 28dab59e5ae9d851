/*
 * Registers the behaviour; TextoInicioNivel plays the caption with this class's panel and times.
 */
#include "story/texto_carretera3_inicio.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextoCarretera3Inicio)

}  // namespace rf
