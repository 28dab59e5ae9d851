/*
 * Registers the circle collider with the fields its Describe lists.
 */
#include "platform/physics/circle_collider.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(CircleCollider)

}  // namespace rf
