/*
 * Registers the type, which adds no state or logic to Behaviour.
 */
#include "player/controlador_jugador.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(controladorJugador)

}  // namespace rf
