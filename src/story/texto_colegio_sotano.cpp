#include "story/texto_colegio_sotano.h"

#include "core/settings_keys.h"
#include "enemies/contador_link.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TextoColegioSotano)

void TextoColegioSotano::OnTriggerEnter(GameObject& other) {
  if (EsJugador(other)) activado = true;
}

void TextoColegioSotano::OnFixedStep(float dt) {
  if (!activado) return;
  if (caption_ == Caption::none) caption_ = enemies::ZombiesInArea() == 0 ? Caption::clear : Caption::refused;
  Avanzar(dt);
  const bool clear = caption_ == Caption::clear;
  const ObjectRef& texto = clear ? text2 : text3;
  if (Ventana(0.0f, 0.5f)) {
    Mostrar(canvasHistoria, true);
    Mostrar(textoInicio, true);
    Mostrar(textoFinal, false);
    Mostrar(texto, true);
  }
  if (clear && Ventana(5.5f, 5.7f)) {
    Mostrar(text2, false);
    Mostrar(canvasHistoria, false);
    Mostrar(textoInicio, false);
    Mostrar(textoFinal, true);
    engine().store().SetInt(keys::kVariableFase, 1);
  } else if (!clear && Ventana(3.0f, 3.2f)) {
    Mostrar(canvasHistoria, false);
    Mostrar(text3, false);
  } else {
    return;
  }
  tiempo = 0;
  activado = false;
  caption_ = Caption::none;
}

}  // namespace rf
