#pragma once
// A survivor-side placeholder the scenes keep on the survivor; it does nothing.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

/// Survivor-side placeholder kept by the scenes; does nothing.
class controladorJugador : public Behaviour {};

}  // namespace rf
