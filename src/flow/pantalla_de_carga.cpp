/*
 * Runs each scene change as a routine that is called again every frame and moves through four
 * steps: start, fade in, wait, fade out. The steps fall through, so one call can finish a step and
 * begin the next. The routine's state lives in a shared Run, while the image and speeds are read
 * from the component on each call.
 */
#include "flow/pantalla_de_carga.h"

#include <memory>

#include "platform/scene/engine.h"
#include "platform/scene/log.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(PantallaDeCarga)

void PantallaDeCarga::DefinirSingleton() {
  // A later copy destroys only its own object and returns before it can register itself or hide
  // the image.
  if (Instancia && Instancia.get() != this) {
    engine().Destroy(&object());
    return;
  }
  Instancia.SetIfEmpty(this);
  engine().KeepAcrossLoads(&object());
  if (UiImage* img = imageDeCarga.get()) img->object().SetActive(false);
}

void PantallaDeCarga::CargarEscena(const std::string& nombreEscena) {
  struct Run {
    enum Step { Start, FadeIn, Waiting, FadeOut } step = Start;
    std::string scene;
    Color c;
    float a = 0;
    int waited = 0;
    bool refused = false;
  };
  // Held by shared pointer because the routine outlives this call and needs the same state on
  // every frame.
  auto run = std::make_shared<Run>();
  run->scene = nombreEscena;
  Ref<PantallaDeCarga> self(this);
  engine().StartRoutine(*this, [run, self](float) -> bool {
    // If the component is gone, the routine ends instead of using a dead pointer.
    PantallaDeCarga* me = self.get();
    if (!me) return false;
    UiImage* img = me->imageDeCarga.get();
    auto setAlpha = [&](float a) {
      if (img) img->color = {run->c.r, run->c.g, run->c.b, a};
    };
    switch (run->step) {
      case Run::Start:
        if (img) {
          img->object().SetActive(true);
          run->c = img->color;
        }
        run->a = 0;
        run->step = Run::FadeIn;
        [[fallthrough]];
      case Run::FadeIn:
        // With a speed of 0.5, two calls draw alpha 0 and 0.5, and the third finds a at 1 and
        // requests the load.
        if (run->a < 1) {
          setAlpha(run->a);
          run->a += me->velocidadAparecer;
          return true;
        }
        run->refused = !me->engine().RequestSceneLoad(run->scene);
        run->step = Run::Waiting;
        [[fallthrough]];
      case Run::Waiting:
        if (me->engine().activeSceneName() != run->scene) {
          // A load that failed was already reported by the engine, which took the player back.
          if (me->engine().failedScene() == run->scene) run->refused = true;
          else if (!run->refused && ++run->waited <= me->maxFramesEsperando) return true;
          LogLine("Loading screen: scene '" + run->scene + "' could not be loaded; staying in '" +
                  me->engine().activeSceneName() + "'");
        }
        run->step = Run::FadeOut;
        [[fallthrough]];
      case Run::FadeOut:
        if (run->a > 0) {
          setAlpha(run->a);
          run->a -= me->velocidadOcultar;
          return true;
        }
        if (img) img->object().SetActive(false);
        return false;
    }
    return false;
  });
}

}  // namespace rf
