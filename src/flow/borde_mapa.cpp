/*
 * Pauses the game with a question when the survivor hits the border; confirming turns the stored
 * progress flags into the next scene, cancelling closes the panel and resumes.
 */
#include "flow/borde_mapa.h"

#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "hud/hud_link.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(BordeMapa)

int BordeMapa::NivelSiguiente(const std::array<int, 10>& f) {
  const int fase2 = f[1], fase3 = f[2], fase4 = f[3], fase5 = f[4], fase7 = f[6];
  if (fase2 == 0) return kSceneSupermarket;
  if (fase3 == 0) return kSceneRoad;
  if (fase4 == 0) return kSceneHousingEstate;
  if (fase5 == 0) return kSceneSchool;
  // Order matters: the four zero tests come first, so "Fase2" at 2 with "Fase5" at 0 still gives
  // the school. The boss level needs "Fase3" to "Fase5" non-zero.
  if (fase2 == 2) return kSceneSupermarketBoss;
  if (fase7 != 0) return -1;
  return kSceneSupermarketFinal;
}

void BordeMapa::OnCollisionEnter(GameObject& other) {
  if (other.tag != "Player") return;
  if (GameObject* p = panelMapaPreguntar.get()) p->SetActive(true);
  engine().timeScale = 0.0f;
}

void BordeMapa::SiguienteNivel() {
  for (int n = 1; n <= 10; ++n) fase[size_t(n - 1)] = engine().store().GetInt(keys::FaseKey(n));
  const int nivel = NivelSiguiente(fase);
  if (nivel < 0) return;
  hud::ChangeScene(nivel);
}

void BordeMapa::CerrarPanelMapaPreg() {
  if (GameObject* p = panelMapaPreguntar.get()) p->SetActive(false);
  engine().timeScale = 1.0f;
}

}  // namespace rf
