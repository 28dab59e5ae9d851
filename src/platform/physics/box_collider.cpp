/*
 * Registers the box collider with the fields its Describe lists.
 */
#include "platform/physics/box_collider.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(BoxCollider)

}  // namespace rf
