#include "player/girar_loot.h"

#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {

void GirarLoot::OnFrame(float) {
  // The physics step's duration does not change with the time scale, so loot turns while paused.
  object().SetRotation(object().Rotation() + kSpeed * engine().fixedStep());
}

RF_REGISTER_BEHAVIOUR(GirarLoot)

}  // namespace rf
