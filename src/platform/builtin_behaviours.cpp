#include "platform/builtin_behaviours.h"

#include <typeinfo>

#include "platform/animator.h"
#include "platform/demo_behaviours.h"
#include "platform/joystick.h"
#include "platform/physics_components.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "platform/view_camera.h"

namespace rf {

// Each class's type information lives in the file that registers it; the volatile stores keep the
// optimiser from dropping the references.
extern const std::type_info* volatile g_linkedBehaviour;
const std::type_info* volatile g_linkedBehaviour = nullptr;

void LinkBuiltinBehaviours() {
  for (const std::type_info* t : {&typeid(Animator), &typeid(Joystick), &typeid(SpriteRenderer), &typeid(Canvas),
                                  &typeid(ViewCamera), &typeid(StickMover), &typeid(Rigidbody)})
    g_linkedBehaviour = t;
  LinkDemoBehaviours();
}

}  // namespace rf
