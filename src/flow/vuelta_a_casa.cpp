/*
 * Takes the survivor home from a level through one shared body, to which each handler passes its
 * own progress flags. The body reads "VariableFase" to choose what to store, saves the progress
 * and changes scene last, because the save takes its values from the scene being left.
 */
#include "flow/vuelta_a_casa.h"

#include "flow/flow_link.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"
#include "hud/hud_link.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(VueltaACasaSuper1)
RF_REGISTER_BEHAVIOUR(VueltaACasaCarretera)
RF_REGISTER_BEHAVIOUR(VueltaCasaUrba)
RF_REGISTER_BEHAVIOUR(VueltaCasaColegio)

void VolverACasa(Engine& engine, int& variableFase, const FlagWrite* flags, int count) {
  SettingsStore& store = engine.store();
  variableFase = store.GetInt(keys::kVariableFase);
  // Only the exact value 1 counts as done. For the school that stores "Fase5" 1 and "Fase2" 2
  // before the save; with 0 neither flag is touched.
  if (variableFase == 1) {
    for (int i = 0; i < count; ++i) store.SetInt(flags[i].key, flags[i].value);
    ProgressSaveFromScene(store);
  } else {
    ProgressSaveFromScene(store);
    store.SetInt(keys::kVariableFase, 0);
  }
  hud::ChangeScene(kSceneHouse);
}

void VueltaACasaSuper1::VolverACasaSuper1() {
  static constexpr FlagWrite kFlags[] = {{keys::kFase2, 1}};
  VolverACasa(engine(), variableFase, kFlags, 1);
}

void VueltaACasaCarretera::VolverACasaSuper1() {
  static constexpr FlagWrite kFlags[] = {{keys::kFase3, 1}};
  VolverACasa(engine(), variableFase, kFlags, 1);
}

void VueltaCasaUrba::VolverACasaSuper1() {
  static constexpr FlagWrite kFlags[] = {{keys::kFase4, 1}};
  VolverACasa(engine(), variableFase, kFlags, 1);
}

void VueltaCasaColegio::VolverACasaColegio() {
  static constexpr FlagWrite kFlags[] = {{keys::kFase5, 1}, {keys::kFase2, 2}};
  // The count must match the array length, since the pointer does not carry it.
  VolverACasa(engine(), variableFase, kFlags, 2);
}

}  // namespace rf
