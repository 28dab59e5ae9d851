#pragma once
// The loading screen: the one way the game changes scene. A full-screen image fades in over a few
// frames, the scene is replaced, and once the new scene is active the image fades out. One object
// lives for the whole run; later copies destroy themselves.
#include <string>

#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui.h"

namespace rf {

class PantallaDeCarga : public Behaviour {
 public:
  static inline SharedInstance<PantallaDeCarga> Instancia;

  Ref<UiImage> imageDeCarga;       ///< the picture that covers the change; only its alpha changes
  float velocidadAparecer = 0.5f;  ///< alpha added per frame while fading in
  float velocidadOcultar = 0.5f;   ///< alpha removed per frame while fading out
  /// Frames to wait for the requested scene before giving up and fading out.
  int maxFramesEsperando = 300;

  /// Starts one fade-load-fade run towards `nombreEscena` and returns at once.
  void CargarEscena(const std::string& nombreEscena);

  void OnCreate() override { DefinirSingleton(); }

  static void Describe(TypeBuilder<PantallaDeCarga>& t) {
    t.Field("imageDeCarga", &PantallaDeCarga::imageDeCarga)
        .Field("velocidadAparecer", &PantallaDeCarga::velocidadAparecer)
        .Field("velocidadOcultar", &PantallaDeCarga::velocidadOcultar)
        .Field("maxFramesEsperando", &PantallaDeCarga::maxFramesEsperando);
  }

 private:
  void DefinirSingleton();
};

}  // namespace rf
