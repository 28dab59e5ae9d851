/*
 * Shared way home: reads "VariableFase", asks first when it is not 1, saves, then changes to the
 * house scene.
 */
#include "flow/vuelta_a_casa.h"

#include "flow/confirmar_vuelta_casa.h"

#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "flow/flow_link.h"
#include "hud/hud_link.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {

void VolverACasa(Behaviour& handler, const char* op, int& variableFase, const FlagWrite* flags, int count) {
  SettingsStore& store = handler.engine().store();
  variableFase = store.GetInt(keys::kVariableFase);
  // When Ask returns true, nothing has been saved yet; false, after a confirmation or with no
  // question panel, lets the unfinished trip go ahead.
  if (variableFase != 1 && ConfirmarVueltaCasa::Ask(handler, op)) return;
  if (variableFase == 1) {
    for (int i = 0; i < count; ++i) store.SetInt(flags[i].key, flags[i].value);
    ProgressSaveFromScene(store);
  } else {
    ProgressSaveFromScene(store);
    store.SetInt(keys::kVariableFase, 0);
  }
  hud::ChangeScene(kSceneHouse);
}

}  // namespace rf
