/*
 * Passes the given object to the engine for destruction, ignoring null.
 */
#include "player/game_controller.h"

#include "platform/scene/engine.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(GameController)

void GameController::RpgDestroy(GameObject* obj) {
  if (obj) engine().Destroy(obj);
}

}  // namespace rf
