/*
 * Registers ViewCamera as a behaviour type that scene files can use.
 */
#include "platform/render/view_camera.h"

namespace rf {
RF_REGISTER_BEHAVIOUR(ViewCamera)
}
