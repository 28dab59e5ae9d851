#pragma once
// The survivor: walks with the movement stick, turns and fires with the aiming stick, takes hits
// through the worn armour, heals, and dies in two stages (death screen first, then the level ends).
#include "core/item.h"
#include "core/shared_instance.h"
#include "platform/render/animator.h"
#include "platform/scene/behaviour.h"
#include "platform/input/joystick.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class JoystickPlayer : public Behaviour {
 public:
  // ---- scene-set ----
  float speed = 5.0f;              ///< world units per second at full stick deflection
  Ref<Joystick> joystickMovimiento;
  Ref<Joystick> joystickDisparo;
  Ref<Animator> anim;              ///< taken again from the own object at start
  const Database* database = nullptr;  ///< the game's item database unless a test sets another

  // ---- runtime (read and written by other classes) ----
  Rigidbody* rbPlayer = nullptr;   ///< the own body, taken at start
  float vidaPlayer = 0.0f;         ///< health
  float maxVidaPlayer = 0.0f;      ///< cap for healing; what a revival restores
  // Pick-up state, handled by the pick-up code (pickups.h).
  ObjectRef accionCoger;           ///< the take control shown near a pick-up
  ObjectRef lootObject;            ///< the pick-up in reach
  int lootId = 0;                  ///< its item id
  bool tipoArmaCorta = false;      ///< carrying a short gun
  bool tipoArmaRifle = false;      ///< carrying a rifle
  bool revivido = false;           ///< already revived in this scene
  bool muertoYa = false;           ///< the final death has started
  float graceLeft = 0.0f;          ///< seconds of scaled time left in which nothing hurts (after a revival)

  /// Seconds without damage a revival gives, and how far and for how long it pushes zombies back.
  static constexpr float kReviveGrace = 2.5f;
  static constexpr float kReviveShoveRadius = 4.0f;
  static constexpr float kReviveShoveSeconds = 0.5f;

  static inline SharedInstance<JoystickPlayer> sharedInstance;

  /// Takes a hit of `danyoRecibido` health points through the four armour slots (20, 21, 22, 24).
  /// Also the named message "RecibirAtaque". Health is not clamped here.
  void RecibirAtaque(float danyoRecibido);
  /// Heals `curacion` points, capped at maxVidaPlayer; the display shows `curacion` itself.
  void Curar(float curacion);
  /// Weapon `armaId` was equipped: sets the carrying posture (short gun before rifle).
  /// An unknown id or a weapon with neither flag changes nothing.
  void InformarArmaEquipada(int armaId);
  /// Back from the death screen (an advert or money): `kReviveGrace` seconds without damage, shown by
  /// the survivor blinking, and every zombie within `kReviveShoveRadius` pushed away from him (the
  /// named message "Retroceder" with `kReviveShoveSeconds`). Health and the revived mark are the
  /// caller's (survivor::Revive).
  void StartReviveGrace();
  /// Scheduled 3 s after the final death outside the first level: goes home.
  void MuertoYParaCasa();
  /// The take control: picks up the object in reach (pick-up code).
  void RecogerObjeto();

  /// Direction angle of (x, y) in degrees, -90..270, 0 along +x. Both must be non-zero. Pure.
  static float DireccionAngulo(float x, float y);

  void OnCreate() override;
  void OnStart() override;
  void OnFixedStep(float dt) override;
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerStay(GameObject& other) override;
  void OnTriggerLeave(GameObject& other) override;

  static void Describe(TypeBuilder<JoystickPlayer>& t);

 private:
  void DeathCheck();
  void SetPosture(const Item* weapon);
  /// Counts the grace down and blinks the survivor's picture while it lasts.
  void GraceStep(float dt);
};

}  // namespace rf
