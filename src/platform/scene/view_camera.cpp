/*
 * Enters ViewCamera in the behaviour registry from a static initialiser.
 */
#include "platform/scene/view_camera.h"

namespace rf {
RF_REGISTER_BEHAVIOUR(ViewCamera)
}
