/*
 * Asks at the map's border whether to travel on, holding time still meanwhile. The stored phase
 * flags decide the destination through NivelSiguiente, both for the question and again when the
 * player accepts.
 */
#include "flow/borde_mapa.h"

#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "hud/hud_link.h"
#include "i18n/i18n_link.h"
#include "platform/ui/ui.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(BordeMapa)

int BordeMapa::NivelSiguiente(const std::array<int, 10>& f) {
  // The first match wins, so the order matters: phases 2 to 5 must all be non-zero before the boss
  // level is considered. Flags of 2, 1, 1, 1 for them lead to the boss; with phase 2 at 1 and
  // phase 7 at 0, the final level follows.
  const int fase2 = f[1], fase3 = f[2], fase4 = f[3], fase5 = f[4], fase7 = f[6];
  if (fase2 == 0) return kSceneSupermarket;
  if (fase3 == 0) return kSceneRoad;
  if (fase4 == 0) return kSceneHousingEstate;
  if (fase5 == 0) return kSceneSchool;
  if (fase2 == 2) return kSceneSupermarketBoss;
  if (fase7 != 0) return -1;
  return kSceneSupermarketFinal;
}

std::string BordeMapa::NombreNivel(int escena) {
  switch (escena) {
    case kSceneSupermarket:
    case kSceneSupermarketFinal: return i18n::Tr("Supermercado");
    case kSceneRoad: return i18n::Tr("Carretera");
    case kSceneHousingEstate: return i18n::Tr("Urbanización");
    case kSceneSchool: return i18n::Tr("Colegio");
    case kSceneSupermarketBoss: return i18n::Tr("Supermercado (el gigante)");
    default: return {};
  }
}

void BordeMapa::OnCollisionEnter(GameObject& other) {
  if (other.tag != "Player") return;
  // The question names where the border leads now.
  std::array<int, 10> flags{};
  // Phase n is stored at index n - 1.
  for (int n = 1; n <= 10; ++n) flags[size_t(n - 1)] = engine().store().GetInt(keys::FaseKey(n));
  if (GameObject* t = textoPregunta.get()) i18n::SetLabelArgs(t->Get<UiText>(), {NombreNivel(NivelSiguiente(flags))});
  if (GameObject* p = panelMapaPreguntar.get()) p->SetActive(true);
  engine().timeScale = 0.0f;
}

void BordeMapa::SiguienteNivel() {
  for (int n = 1; n <= 10; ++n) fase[size_t(n - 1)] = engine().store().GetInt(keys::FaseKey(n));
  const int nivel = NivelSiguiente(fase);
  // A negative result means that no level is left to go to.
  if (nivel < 0) return;
  hud::ChangeScene(nivel);
}

void BordeMapa::CerrarPanelMapaPreg() {
  if (GameObject* p = panelMapaPreguntar.get()) p->SetActive(false);
  engine().timeScale = 1.0f;
}

}  // namespace rf
