#pragma once
// Bullets: fly straight along their local up direction, vanish on a wall or an enemy, and leave a
// blood decal for 7 in 18 enemy hits (DestructorBalas, destructor_balas.h, removes them after 0.8 s).
#include <array>

#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class Proyectil : public Behaviour {
 public:
  Ref<Rigidbody> rbBala;  ///< the bullet's body (own object's when unset)
  float speedBala = 20;   ///< world units per second
  TemplateRef sangre, sangre2, sangre3, sangre4, sangre5, sangre6, sangre7;  ///< blood decals

  static inline SharedInstance<Proyectil> sharedInstance;

  /// Draws 0..17 (inclusive) from the engine's generator; 0..6 leave decal 1..7 at the bullet.
  void DejarSangreSuelo();

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerEnter(GameObject& other) override;

  static void Describe(TypeBuilder<Proyectil>& t);
};

}  // namespace rf
