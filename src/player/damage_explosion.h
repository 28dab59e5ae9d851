#pragma once
// The blast area of a level's explosive props (see explosions.h for its rule).
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

/// The prop blast area (a trigger area). Armed by a prop or an ExplosionMisil; hurts once per target.
class DamageExplosion : public Behaviour {
 public:
  float damage = 0;           ///< scene-set
  bool explosionado = false;  ///< armed
  bool danyoRecibidoPlayer = false;
  bool danyoRecibidoZombie = false;
  int i = 0;
  int t = 0;
  /// The first blast area created in the scene; every prop and ExplosionMisil arms this one.
  static inline SharedInstance<DamageExplosion> sharedInstance;

  /// Arms the scene's blast area, if it has one.
  static void ArmShared() {
    if (DamageExplosion* area = sharedInstance.get()) area->explosionado = true;
  }

  void OnCreate() override { sharedInstance.SetIfEmpty(this); }
  void OnStart() override { explosionado = false; }
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerLeave(GameObject& other) override;
  void OnTriggerStay(GameObject& other) override;

  static void Describe(TypeBuilder<DamageExplosion>& t) { t.Field("damage", &DamageExplosion::damage); }
};

}  // namespace rf
