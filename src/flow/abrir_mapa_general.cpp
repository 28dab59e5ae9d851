/*
 * Saves first, then sets time back to normal speed, and only then asks for the world map.
 */
#include "flow/abrir_mapa_general.h"

#include "core/scene_table.h"
#include "flow/flow_link.h"
#include "platform/scene/engine.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(AbrirMapaGeneral)

void AbrirMapaGeneral::AbrirMapa() {
  SceneChangeSaveBeforeLoad(engine().store());
  engine().timeScale = 1.0f;
  flow::LoadScene(engine(), kWorldMapSceneName);
}

}  // namespace rf
