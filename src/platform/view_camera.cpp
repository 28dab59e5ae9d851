/*
 * Registers the ViewCamera behaviour so the engine can create it.
 */
#include "platform/view_camera.h"

namespace rf {
RF_REGISTER_BEHAVIOUR(ViewCamera)
}
