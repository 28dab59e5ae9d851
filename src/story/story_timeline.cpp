/*
 * Gives the timed stories their shared tools: testing time windows, switching objects and
 * recognising the survivor.
 */
#include "story/story_timeline.h"

#include "platform/scene/object.h"

namespace rf {

// Both ends are excluded: at tiempo 4 the window 4..5 is still closed. Each pair of bounds gets
// one record, matched by exact float comparison, so a caller must pass identical values each time.
// Once a window has been hit, later calls here keep its alcanzada true.
bool StoryTimeline::Ventana(float desde, float hasta) {
  const bool dentro = desde < tiempo && tiempo < hasta;
  for (VentanaVista& v : ventanas_) {
    if (v.desde == desde && v.hasta == hasta) {
      v.alcanzada = v.alcanzada || dentro;
      return dentro;
    }
  }
  ventanas_.push_back({desde, hasta, dentro});
  return dentro;
}

void StoryTimeline::Mostrar(const ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

bool StoryTimeline::EsJugador(const GameObject& other) { return other.tag == "Player"; }

}  // namespace rf
