#pragma once
// A loot container of a level (cupboard, car boot, fridge, crate). The first time the survivor walks
// into its area its contents are rolled into the loot slots of the backpack screen; the use button
// opens them as the loot view. Walking away stores what is left in the container, and walking in
// again brings that back.
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class AbrirInventarioCofre : public Behaviour {
 public:
  int idCajaLoot = 0;    ///< scene-set: unique within the level
  int tipoLoot = 0;      ///< scene-set: 1, 2, 10 and 170 have their own contents; anything else holds 12 items
  bool abierto = false;  ///< the contents have been rolled
  ObjectRef botonUsar;   ///< scene-set: the use button shown while the survivor is in the area
  ObjectRef sombreadoCaja;  ///< scene-set; not read

  static inline SharedInstance<AbrirInventarioCofre> sharedInstance;

  /// The survivor walked in: the use button shows; the first visit rolls the contents; then what the
  /// container holds goes into the loot slots.
  void Entrar();
  /// The survivor walked out: the use button hides and what is left goes back into the container.
  void Salir();

  void OnCreate() override;
  /// The survivor has two colliders; only the first of his colliders to arrive and the last to leave
  /// count, so the contents are loaded and stored once per visit.
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerLeave(GameObject& other) override;

  static void Describe(TypeBuilder<AbrirInventarioCofre>& t) {
    t.Field("idCajaLoot", &AbrirInventarioCofre::idCajaLoot)
        .Field("tipoLoot", &AbrirInventarioCofre::tipoLoot)
        .Field("abierto", &AbrirInventarioCofre::abierto)
        .Field("botonUsar", &AbrirInventarioCofre::botonUsar)
        .Field("sombreadoCaja", &AbrirInventarioCofre::sombreadoCaja);
  }

 private:
  int contactos_ = 0;  // colliders of the survivor inside the area
};

}  // namespace rf
