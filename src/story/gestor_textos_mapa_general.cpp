/*
 * Shows one line soon after the start and closes it after 5 s, provided the stored secuencia was 1
 * when the map started.
 */
#include "story/gestor_textos_mapa_general.h"

#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(GestorTextosMapaGeneral)

void GestorTextosMapaGeneral::OnStart() { secuencia = engine().store().GetInt(keys::kSecuencia); }

void GestorTextosMapaGeneral::OnFixedStep(float dt) {
  Avanzar(dt);
  if (secuencia != 1) return;
  const ObjectRef none;
  // Falls back to an empty reference when text is too short, so the panel still opens and closes.
  const ObjectRef& text1 = text.size() > 1 ? text[1] : none;
  if (Ventana(0.1f, 1)) {
    Mostrar(canvasExplicacion, true);
    Mostrar(text1, true);
  }
  if (Ventana(5, 6)) {
    Mostrar(canvasExplicacion, false);
    Mostrar(text1, false);
    // Only the store changes; the member stays 1, so later steps inside the window write the same
    // 2 again.
    engine().store().SetInt(keys::kSecuencia, 2);
  }
}

}  // namespace rf
