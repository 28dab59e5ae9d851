/*
 * Registers the estate's opening caption as a behaviour; its logic is inherited.
 */
#include "story/texto_urbanizacion_inicio.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextoUrbanizacionInicio)

}  // namespace rf
