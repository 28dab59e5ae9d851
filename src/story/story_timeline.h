#pragma once
// What every story timeline shares: its own clock, advanced by the physics step, and windows on it.
// A window a-b holds while a < tiempo < b (both bounds exclusive); its action runs on every step that
// ends inside it, so a step longer than the window can jump it, and a jumped window is never caught up.
//
// A timeline class derives from StoryTimeline, advances with Avanzar(dt) in its OnFixedStep and asks
// Ventana(a, b) for each window. The clock also remembers every window it was asked about and whether
// a step ever ended inside it, so a test can run a timeline at the game's step and see every window hit.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class StoryTimeline : public Behaviour {
 public:
  float tiempo = 0;      ///< seconds counted on this timeline
  bool activado = false; ///< the timeline runs only while true (those that run from scene start ignore it)

  /// A window asked about, and whether some step ended inside it.
  struct VentanaVista {
    float desde, hasta;
    bool alcanzada;
  };
  const std::vector<VentanaVista>& ventanas() const { return ventanas_; }

 protected:
  /// tiempo += dt.
  void Avanzar(float dt) { tiempo += dt; }
  /// True while desde < tiempo < hasta.
  bool Ventana(float desde, float hasta);
  /// Shows or hides a scene object (switches its active state); an empty reference does nothing.
  static void Mostrar(const ObjectRef& o, bool on);
  /// True when `other` is the survivor (tag "Player"); the story's triggers react to nothing else.
  static bool EsJugador(const GameObject& other);

 private:
  std::vector<VentanaVista> ventanas_;
};

}  // namespace rf
