/*
 * Drives the survivor from the two sticks and keeps his health. OnCreate loads health from the
 * settings store, OnStart takes the body and animator and sets the posture, and each fixed step
 * then checks for death, counts down the revival grace, walks, turns and fires. Hits and healing
 * arrive as messages between steps and only change `vidaPlayer`; death is noticed in the next
 * fixed step. Pick-up contacts are handed on to the pick-up code.
 */
#include "player/joystick_player.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/game_database.h"
#include "core/scene_table.h"
#include "core/saved_game.h"
#include "core/settings_keys.h"
#include "core/sounds.h"
#include "platform/audio/sound.h"
#include "flow/flow_link.h"
#include "hud/hud_link.h"
#include "items/inventory_link.h"
#include "platform/physics/physics_components.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/app_services.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/store/settings_store.h"
#include "player/disparar_arma_equipada.h"
#include "player/pickups.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(JoystickPlayer)

namespace {

// 180 / pi, for turning std::atan's radians into degrees.
constexpr float kDegPerRad = 57.29578f;
// Compared with a squared length, so a deflection below 0.00001 counts as standing still.
constexpr float kStillSqr = 1e-10f;
constexpr float kFinalDeathDelay = 3.0f;
constexpr float kRumbleOnHit = 0.6f, kRumbleSeconds = 0.18f;
// During the revival grace the survivor's picture is see-through for half of every blink period.
constexpr float kBlinkPeriod = 0.2f, kBlinkAlpha = 0.35f;
// Selects layer 8 alone.
constexpr uint32_t kZombieLayerMask = 1u << 8;

// Share of a hit taken by the armour piece in each slot, by level 1..3.
struct ArmourSlot {
  int slot;
  float byLevel[3];
};
// Shares add up over the slots: four level 3 pieces take 0.18 + 0.21 + 0.09 + 0.09 = 0.57 of a
// hit, leaving 43 percent for the survivor.
constexpr ArmourSlot kArmour[] = {
    {slots::kHelmet, {0.09f, 0.12f, 0.18f}},
    {slots::kVest, {0.105f, 0.14f, 0.21f}},
    {slots::kGloves, {0.045f, 0.06f, 0.09f}},
    {slots::kBoots, {0.045f, 0.06f, 0.09f}},
};

}  // namespace

// These names are the contract with scene data, messages and scheduled calls; renaming a string
// breaks its callers without a compile error.
void JoystickPlayer::Describe(TypeBuilder<JoystickPlayer>& t) {
  t.Field("speed", &JoystickPlayer::speed)
      .Field("joystickMovimiento", &JoystickPlayer::joystickMovimiento)
      .Field("joystickDisparo", &JoystickPlayer::joystickDisparo)
      .Field("anim", &JoystickPlayer::anim)
      .Field("accionCoger", &JoystickPlayer::accionCoger)
      .Message("RecibirAtaque", &JoystickPlayer::RecibirAtaque)
      .Message("Curar", &JoystickPlayer::Curar)
      .Op("InformarArmaEquipada", &JoystickPlayer::InformarArmaEquipada)
      .Op("MuertoYParaCasa", &JoystickPlayer::MuertoYParaCasa)
      .Op("RecogerObjeto", &JoystickPlayer::RecogerObjeto);
}

// std::atan covers only -90 to 90 degrees, so the left half is shifted: (1, 1) gives 45, (-1, 1)
// gives 45 + 90 = 135, (-1, -1) gives 45 + 180 = 225 and (1, -1) gives -45.
float JoystickPlayer::DireccionAngulo(float x, float y) {
  if (x > 0) return std::atan(y / x) * kDegPerRad;              // first and fourth quadrants
  if (y < 0) return std::atan(y / x) * kDegPerRad + 180.0f;     // third
  return std::atan(-x / y) * kDegPerRad + 90.0f;                // second
}

void JoystickPlayer::OnCreate() {
  sharedInstance.SetIfEmpty(this);
  // Keeps a database that was set beforehand.
  if (!database) database = &GameDatabase();

  // The handlers may run later on another thread: they only log.
  appPlatform().CheckDependenciesAsync([](DependencyStatus status) {
    if (status != DependencyStatus::kAvailable)
      LogLine("Could not resolve all app platform dependencies: " + std::string(DependencyStatusName(status)) +
              " (status " + std::to_string(static_cast<int>(status)) + ")");
  });
  adService().Initialise([] {});

  SettingsStore& store = engine().store();
  vidaPlayer = store.GetFloat(keys::kVidaPlayer);
  maxVidaPlayer = StoredMaxVidaPlayer(store);
  // A stored 0 becomes 100 before the cap applies, so he does not enter the level dead; with a
  // maximum of 80 he starts at 80.
  if (vidaPlayer == 0.0f) vidaPlayer = 100.0f;
  vidaPlayer = std::min(vidaPlayer, maxVidaPlayer);
}

// The two posture flags are kept opposite, in the fields and in the animator alike. A short gun
// wins when an item has both flags; null or neither flag leaves the posture as it was.
void JoystickPlayer::SetPosture(const Item* weapon) {
  if (!weapon) return;
  bool corta;
  if (weapon->shortGun) corta = true;
  else if (weapon->ar) corta = false;
  else return;
  tipoArmaCorta = corta;
  tipoArmaRifle = !corta;
  if (Animator* a = anim.get()) {
    a->SetBool("EquipadoCorta", corta);
    a->SetBool("EquipadoRifle", !corta);
  }
}

void JoystickPlayer::OnStart() {
  Animator* own = object().Get<Animator>();
  // SetPosture writes to `anim`, so an empty reference has to be filled before that call.
  if (!anim && own) anim = Ref<Animator>(own);
  SetPosture(database->FindItemInDatabase(engine().store().GetInt(keys::kArmaEquipadaActual)));
  // DeathCheck stops time with a scale of 0; a starting level must run again.
  engine().timeScale = 1.0f;
  rbPlayer = object().Get<Rigidbody>();
  if (own) anim = Ref<Animator>(own);
}

// The first death in a scene stops time and offers the death screen. After a revival, death is
// final: the first level is loaded again, and any other level plays the death animation and goes
// home after a delay.
void JoystickPlayer::DeathCheck() {
  // A hit can push health below zero; it is brought back to exactly 0 here.
  vidaPlayer = 0.0f;
  if (!muertoYa) sound::Play(sounds::kMuerte, object().Position());
  if (!revivido) {
    engine().timeScale = 0.0f;
    hud::OpenDeathScreen();
    return;
  }
  // Health stays at 0 after the final death, so this check runs again on later steps; the mark
  // keeps the inventory emptying and the scene change from repeating.
  if (muertoYa) return;
  if (hud::CurrentScene() == kSceneFirstLevel) {
    engine().timeScale = 0.0f;
    inventory::EmptyOnDeath();
    flow::LoadSceneNumber(engine(), kSceneFirstLevel);
    hud::ShowDeathScreen(false);
    muertoYa = true;
    return;
  }
  hud::ShowCanvas(false);
  if (Animator* a = anim.get()) a->SetBool("Morir", true);
  inventory::EmptyOnDeath();
  hud::ShowDeathScreen(false);
  muertoYa = true;
  engine().store().SetInt(keys::kVariableFase, 0);
  // The string must match the Op name registered in Describe.
  engine().Schedule(*this, "MuertoYParaCasa", kFinalDeathDelay);
}

void JoystickPlayer::StartReviveGrace() {
  graceLeft = kReviveGrace;
  const Vec2 at = object().Position();
  // Both filters apply: the layer mask narrows the search, and the tag decides who is pushed.
  for (GameObject* z : OverlapCircle(engine(), at, kReviveShoveRadius, kZombieLayerMask, false))
    if (z->tag == "Enemy") z->SendMessage("Retroceder", kReviveShoveSeconds);
}

void JoystickPlayer::GraceStep(float dt) {
  if (graceLeft <= 0.0f) return;
  // Clamping to exactly 0 makes the last step take the opaque branch, so the picture is not left
  // see-through when the early return takes over.
  graceLeft = std::max(0.0f, graceLeft - dt);
  if (SpriteRenderer* pic = object().Get<SpriteRenderer>()) {
    // With 0.35 s left the remainder is 0.15, above 0.1, so he is see-through; with 0.25 s left it
    // is 0.05 and he is opaque.
    const bool seeThrough = graceLeft > 0.0f && std::fmod(graceLeft, kBlinkPeriod) > kBlinkPeriod / 2;
    pic->color.a = seeThrough ? kBlinkAlpha : 1.0f;
  }
}

void JoystickPlayer::OnFixedStep(float dt) {
  if (vidaPlayer <= 0.0f) DeathCheck();
  GraceStep(dt);

  Vec2 m = joystickMovimiento ? joystickMovimiento->Value() : Vec2{};
  Vec2 a = joystickDisparo ? joystickDisparo->Value() : Vec2{};
  Animator* an = anim.get();

  if (m.SqrLength() < kStillSqr) {
    if (an) {
      an->SetBool("AndandoRifle", false);
      an->SetBool("Andar", false);
    }
    if (rbPlayer) rbPlayer->SetConstraints(BodyConstraints::Frozen);
  } else if (tipoArmaCorta) {
    if (an) an->SetBool("Andar", true);
  } else if (tipoArmaRifle) {
    if (an) an->SetBool("AndandoRifle", true);
  }

  // Scaled by the step: at speed 5, full deflection and a 0.02 s step he moves 0.1 units.
  if (rbPlayer) rbPlayer->MovePosition(rbPlayer->Position() + m * speed * dt);

  // DireccionAngulo divides by one of the components, so both must be non-zero.
  if (m.x != 0.0f && m.y != 0.0f && rbPlayer) {
    rbPlayer->SetConstraints(BodyConstraints::Free);
    rbPlayer->MoveRotation(DireccionAngulo(m.x, m.y));
  }

  if (a.x == 0.0f || a.y == 0.0f) {
    // Keyboard and mouse: the survivor faces the pointer with the button up too; a turn, never a shot.
    Vec2 f = joystickDisparo ? joystickDisparo->Facing() : Vec2{};
    if (f.x != 0.0f && f.y != 0.0f && rbPlayer) {
      rbPlayer->SetConstraints(BodyConstraints::Free);
      rbPlayer->MoveRotation(DireccionAngulo(f.x, f.y));
    }
    return;
  }
  // The survivor turns to the aim before the gun fires in this step: the muzzle, his child, must
  // already point along the aim, or the first shot of a new aim flies along the old facing.
  const float aimDeg = DireccionAngulo(a.x, a.y);
  object().SetRotation(aimDeg);
  if (rbPlayer) {
    // The standing-still branch may have frozen the body earlier in this step; it is freed so that
    // it can turn.
    rbPlayer->SetConstraints(BodyConstraints::Free);
    rbPlayer->MoveRotation(aimDeg);
  }
  if (auto* gun = DispararArmaEquipada::sharedInstance.get()) gun->Disparar();
}

void JoystickPlayer::RecibirAtaque(float danyoRecibido) {
  if (graceLeft > 0.0f) return;  // just revived: bites, spit and blasts do nothing yet
  const float d = danyoRecibido;
  if (d > 0.0f) {
    sound::Play(sounds::kDolor, object().Position());
    engine().input().rumble = kRumbleOnHit;  // a gamepad that has motors feels the bite
    engine().input().rumbleSeconds = kRumbleSeconds;
  }
  bool anyArmour = false;
  for (const ArmourSlot& s : kArmour)
    if (inventory::ItemIn(s.slot)) anyArmour = true;

  if (!anyArmour) {
    vidaPlayer -= d;
    hud::ShowDamage(d);
    return;
  }
  // Each piece takes its share of the full hit, not of what is left, so slot order does not
  // matter. A hit of 20 on a level 1 helmet and a level 3 vest loses 1.8 and 4.2: health drops by
  // 14, and the pieces wear by 3.6 and 8.4.
  float rest = d;
  for (const ArmourSlot& s : kArmour) {
    const std::optional<int> pieceId = inventory::ItemIn(s.slot);
    if (!pieceId) continue;
    const Item* piece = database->FindItemInDatabase(*pieceId);
    // The level indexes `byLevel` after subtracting 1, so anything outside 1 to 3 must be skipped;
    // such a piece absorbs nothing and does not wear.
    if (!piece || piece->stats.nivel < 1 || piece->stats.nivel > 3) continue;
    const float absorbed = d * s.byLevel[piece->stats.nivel - 1];
    inventory::WearArmour(s.slot, 2.0f * absorbed);
    rest -= absorbed;
  }
  vidaPlayer -= rest;
  hud::ShowDamage(rest);
}

void JoystickPlayer::Curar(float curacion) {
  // Capped after adding: 90 healed by 25 with a maximum of 100 ends at 100.
  vidaPlayer = std::min(vidaPlayer + curacion, maxVidaPlayer);
  hud::ShowHealing(curacion);
}

void JoystickPlayer::InformarArmaEquipada(int armaId) { SetPosture(database->FindItemInDatabase(armaId)); }

void JoystickPlayer::MuertoYParaCasa() {
  if (Animator* a = anim.get()) a->SetBool("EquipadoCorta", true);
  hud::ChangeScene(kSceneHouse);
}

// Pick-ups live in pickups.cpp; these hooks hand the contacts over to it.
void JoystickPlayer::RecogerObjeto() { pickups::RecogerObjeto(*this); }
void JoystickPlayer::OnTriggerEnter(GameObject& other) { pickups::PickupTriggerEnter(*this, other); }
void JoystickPlayer::OnTriggerStay(GameObject& other) { pickups::PickupTriggerStay(*this, other); }
void JoystickPlayer::OnTriggerLeave(GameObject& other) { pickups::PickupTriggerLeave(*this, other); }

}  // namespace rf
