#pragma once
// What the rockets and explosions share. An explosion plays for 0.6 seconds, shakes the view, hurts the
// survivor once if he stands in its blast area and each enemy counted inside the area once (the named
// message "RecibirDamageBomba" with the damage).
//
// Blast-area rule shared by the rocket (ProyectilMisil) and the prop blast area (DamageExplosion): `i`
// counts the "Enemy" colliders inside the trigger area (enter +1, leave -1, from the start on). After
// the explosion, each stay report of an "Enemy" collider sends one hit and raises `t` until `t` equals
// `i`; the next such report closes zombie damage for good. The survivor ("Player") is hurt on the
// first stay report.
#include "platform/scene/object.h"
#include "player/survivor_link.h"

namespace rf {

/// Time an explosion animation plays before its objects are hidden, seconds.
inline constexpr float kExplosionSeconds = 0.6f;
/// The empty picture a spent rocket shows.
inline constexpr const char* kEmptySprite = "Medicinas/Vacio";
/// The drawn view shakes by this much (world units) for this long when something explodes.
inline constexpr float kShakeStrength = 0.25f, kShakeSeconds = 0.45f;

namespace blast {

/// An "Enemy" collider entered / left the area of `a`.
template <class Area>
void CountEnter(Area& a, const GameObject& other) {
  if (other.tag == "Enemy") ++a.i;
}
template <class Area>
void CountLeave(Area& a, const GameObject& other) {
  if (other.tag == "Enemy") --a.i;
}
/// A stay report of `other` in the area of `a`, which has exploded or not.
template <class Area>
void Stay(Area& a, GameObject& other, bool exploded) {
  if (!exploded) return;
  if (!a.danyoRecibidoPlayer && other.tag == "Player") {
    survivor::Hurt(a.damage);
    a.danyoRecibidoPlayer = true;
  }
  if (!a.danyoRecibidoZombie && other.tag == "Enemy") {
    if (a.t == a.i) {
      a.danyoRecibidoZombie = true;
    } else {
      other.SendMessage("RecibirDamageBomba", a.damage);
      ++a.t;
    }
  }
}

}  // namespace blast
}  // namespace rf
