#pragma once
// Small level behaviours tied to the survivor (tag "Player"): stairs, doors and roofs that open or
// vanish, a trap that wakes a hidden zombie group, a scene utility that destroys objects, and an
// empty survivor-side placeholder. Every trigger ignores other tags ("Enemy", "Bala", ...).
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/scene/view_camera.h"

namespace rf {

/// Stairs: entering moves the camera, then the survivor, to `destino` (all three coordinates).
class Escaleras : public Behaviour {
 public:
  ObjectRef player;         ///< the survivor, scene-set
  ObjectRef destino;        ///< the arrival point, scene-set
  Ref<ViewCamera> camara;   ///< the level camera, scene-set
  void OnTriggerEnter(GameObject& other) override;
  static void Describe(TypeBuilder<Escaleras>& t) {
    t.Field("player", &Escaleras::player).Field("destino", &Escaleras::destino).Field("camara", &Escaleras::camara);
  }
};

/// A door with up to four roof pieces: the first entry opens the door and hides `numeroTechos`
/// pieces (0..4; any other count opens nothing); every entry hides the arrow when `numFlecha` is 1.
class DestructorTecho : public Behaviour {
 public:
  ObjectRef techo, techo2, techo3, techo4;
  ObjectRef puertaAbierta, puertaCerrada;
  ObjectRef flecha;
  int numeroTechos = 0;
  int numFlecha = 0;
  bool abierta = false;
  void OnTriggerEnter(GameObject& other) override;
  static void Describe(TypeBuilder<DestructorTecho>& t) {
    t.Field("techo", &DestructorTecho::techo)
        .Field("techo2", &DestructorTecho::techo2)
        .Field("techo3", &DestructorTecho::techo3)
        .Field("techo4", &DestructorTecho::techo4)
        .Field("puertaAbierta", &DestructorTecho::puertaAbierta)
        .Field("puertaCerrada", &DestructorTecho::puertaCerrada)
        .Field("flecha", &DestructorTecho::flecha)
        .Field("numeroTechos", &DestructorTecho::numeroTechos)
        .Field("numFlecha", &DestructorTecho::numFlecha);
  }
};

/// Warehouse entrance: entering hides the door and two roof pieces.
class AbrePuertaAlmacen : public Behaviour {
 public:
  ObjectRef puerta, techo1, techo2;
  void OnTriggerEnter(GameObject& other) override;
  static void Describe(TypeBuilder<AbrePuertaAlmacen>& t) {
    t.Field("puerta", &AbrePuertaAlmacen::puerta)
        .Field("techo1", &AbrePuertaAlmacen::techo1)
        .Field("techo2", &AbrePuertaAlmacen::techo2);
  }
};

/// Warehouse exit: leaving shows the door again.
class CierraPuertaAlmacen : public Behaviour {
 public:
  ObjectRef puerta;
  void OnTriggerLeave(GameObject& other) override;
  static void Describe(TypeBuilder<CierraPuertaAlmacen>& t) { t.Field("puerta", &CierraPuertaAlmacen::puerta); }
};

/// A trap: the zombie group is hidden at start and shown when the survivor enters.
class TrampaZombie : public Behaviour {
 public:
  ObjectRef grupoZombies;
  void OnStart() override;
  void OnTriggerEnter(GameObject& other) override;
  static void Describe(TypeBuilder<TrampaZombie>& t) { t.Field("grupoZombies", &TrampaZombie::grupoZombies); }
};

/// Scene utility: destroys objects on request (animation events, controls).
class GameController : public Behaviour {
 public:
  /// The object the no-argument control form "RpgDestroy" destroys, scene-set (controls pass no object).
  ObjectRef objetivo;
  static inline SharedInstance<GameController> sharedInstance;
  /// Destroys `obj` (and its children) at the end of the current step or frame; null does nothing.
  void RpgDestroy(GameObject* obj);
  /// The control form: destroys `objetivo`.
  void RpgDestroyObjetivo() { RpgDestroy(objetivo.get()); }
  void OnCreate() override { sharedInstance.SetIfEmpty(this); }
  static void Describe(TypeBuilder<GameController>& t) {
    t.Field("objetivo", &GameController::objetivo).Op("RpgDestroy", &GameController::RpgDestroyObjetivo);
  }
};

/// Survivor-side placeholder kept by the scenes; does nothing.
class controladorJugador : public Behaviour {};

}  // namespace rf
