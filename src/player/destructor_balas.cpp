/*
 * Starting a bullet schedules DestruirBala by its registered name after kLifetime; a bullet
 * already gone by then is left alone.
 */
#include "player/destructor_balas.h"

#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(DestructorBalas)

void DestructorBalas::OnStart() {
  balaObject = ObjectRef(&object());
  engine().Schedule(*this, "DestruirBala", kLifetime);
}

void DestructorBalas::DestruirBala() {
  if (GameObject* o = balaObject.get()) engine().Destroy(o);
}

}  // namespace rf
