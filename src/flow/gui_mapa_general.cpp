/*
 * Sets the world map's fog, markers and texts once at start from the stored progress flags, and
 * loads the level whose button is pressed. Objects that no flag touches keep the state the scene
 * gave them.
 */
#include "flow/gui_mapa_general.h"

#include <string>

#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "flow/flow_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"

namespace rf {
RF_REGISTER_BEHAVIOUR(GUIMapaGeneral)

void GUIMapaGeneral::OnStart() {
  // Keys count from 1 and the array from 0, so "Fase3" lands in fase[2].
  for (int n = 1; n <= 10; ++n) fase[size_t(n - 1)] = engine().store().GetInt(keys::FaseKey(n));
  const int fase1 = fase[0], fase2 = fase[1], fase3 = fase[2], fase4 = fase[3], fase5 = fase[4], fase6 = fase[5];
  if (fase1 == 1) {
    fase2MapaNiebla.SetActive(false);
    textoFase2.SetActive(true);
  }
  // "Fase2" only grows (1 supermarket done, 2 school done, 3 third visit cleared): a level it opened
  // stays open and a level it marked done stays marked at the higher values.
  if (fase2 >= 1) {
    for (const ObjectRef* o : {&fase3MapaNiebla, &fase4MapaNiebla, &fase5MapaNiebla}) o->SetActive(false);
    for (const ObjectRef* o : {&textoFase3, &textoFase4, &textoFase5}) o->SetActive(true);
    for (const ObjectRef* o : {&cuadroTexto3_NO, &cuadroTexto4_NO, &cuadroTexto5_NO}) o->SetActive(false);
  }
  // At 2 the block above has run as well, so fogs 3 to 6 are all lifted and level 2 is marked
  // done.
  if (fase2 >= 2) {
    fase6MapaNiebla.SetActive(false);
    textoFase6.SetActive(true);
    fase2MapaFIN.SetActive(true);
  }
  if (fase3 == 1) fase3MapaFIN.SetActive(true);
  if (fase4 == 1) fase4MapaFIN.SetActive(true);
  if (fase5 == 1) fase5MapaFIN.SetActive(true);
  if (fase6 == 1) fase6MapaFIN.SetActive(true);
}

void GUIMapaGeneral::LoadScene(int escena) {
  if (escena == 0) {
    flow::LoadScene(engine(), kWorldMapSceneName);
    return;
  }
  if (escena < kSceneHouse || escena > kSceneSchool) return;
  // The load completes in a later frame, so the key is stored before the new scene's objects
  // start; a refused load leaves the old value.
  if (flow::LoadSceneNumber(engine(), escena)) engine().store().SetInt(keys::kFaseAJugar, escena);
}

}  // namespace rf
