#include "flow/abrir_mapa_general.h"

#include "core/saved_game.h"
#include "core/scene_table.h"
#include "flow/cargar_escena.h"
#include "platform/scene/engine.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(AbrirMapaGeneral)

void AbrirMapaGeneral::AbrirMapa() {
  SceneChangeSaveBeforeLoad(engine().store());
  engine().timeScale = 1.0f;
  flow::CargarEscena(engine(), kWorldMapSceneName);
}

}  // namespace rf
