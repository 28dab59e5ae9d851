/*
 * Checks a scene name against the game's scenes, then against the build, and passes it to the
 * loading screen, or to the engine when there is none. A number is turned into a name first and
 * takes the same path.
 */
#include "flow/flow_link.h"

#include <string>

#include "core/scene_table.h"
#include "flow/pantalla_de_carga.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"

namespace rf::flow {

bool LoadScene(Engine& engine, std::string_view name) {
  if (!IsKnownSceneName(name)) {
    LogLine("Scene change refused: '" + std::string(name) + "' is not a scene of the game");
    return false;
  }
  if (!engine.SceneExists(name)) {
    LogLine("Scene change refused: scene '" + std::string(name) + "' is missing from this build");
    return false;
  }
  if (PantallaDeCarga* carga = PantallaDeCarga::Instancia.get()) {
    carga->CargarEscena(std::string(name));
    // True only says the request was handed over: CargarEscena's result is not looked at here.
    return true;
  }
  return engine.RequestSceneLoad(name);
}

bool LoadSceneNumber(Engine& engine, int number) {
  auto name = SceneName(number);
  if (!name) {
    LogLine("Scene change refused: no scene number " + std::to_string(number));
    return false;
  }
  return LoadScene(engine, *name);
}

}  // namespace rf::flow
