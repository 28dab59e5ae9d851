/*
 * Runs the zombie as a chain of priorities on each physics step: death, then a push, then chasing,
 * walking back or wandering. ChaseStep leaves the last sighting in target and sets
 * acabaDePerderPlayer, which sends later blind steps to VolverABuscarPlayer; once that flag
 * clears, Deambular takes over with a fresh plan. Hits only lower vidaZombie and update the
 * display, and the next step notices that health has run out. Contacts feed two timers in Bump
 * that make a stuck zombie drop its plan or its search.
 */
#include "enemies/zombie1_movement.h"

#include "core/display_rounding.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/difficulty.h"
#include "core/game_database.h"
#include "core/settings_keys.h"
#include "core/sounds.h"
#include "platform/audio/sound.h"
#include "platform/render/effects.h"
#include "enemies/loot_table.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "hud/hud_link.h"

namespace rf {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Comes to 11 world units.
constexpr float kSightLength = Zombie1Movement::visionRadius * 11.0f;
constexpr float kWalkBackStop = 0.6f;
constexpr float kBumpThreshold = 0.7f;
constexpr double kGroanEvery = 4.0;  // seconds between two groans of one zombie
// Drawing layers (smaller depth on top): the living at 0, pick-ups at 0.1, corpses under them, blood at 0.3.
constexpr float kCorpseDepth = 0.2f;

// Positions carry a depth; distances and unit directions use it, moves only x and y.
struct P3 {
  float x, y, z;
};
P3 At(const GameObject& o) { return {o.Position().x, o.Position().y, o.Depth()}; }
float Dist(P3 p, P3 q) {
  float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
// Unit direction from p toward q, projected on x and y for the move.
Vec2 DirXY(P3 from, P3 to) {
  // The length includes the depth gap, so the x and y result can be shorter than 1: an offset of
  // (3, 0) with a depth gap of 4 gives (0.6, 0). Nearly equal points give a zero vector instead of
  // a division by zero.
  float d = Dist(from, to);
  if (d <= 1e-5f) return {};
  return {(to.x - from.x) / d, (to.y - from.y) / d};
}

}  // namespace

// Measured from the y axis, hence x before y in atan2. Callers pass body minus point and turn to
// 180 minus the result: for a point straight above, (0, -1) gives 180, so the rotation is 0.
float Zombie1Movement::FacingAngle(Vec2 d) { return std::atan2(d.x, d.y) * kDegreesPerRadian; }

// Before the first physics step dt_ is still 0, so an operation called that early uses the
// engine's fixed step.
float Zombie1Movement::StepDuration() const { return dt_ > 0 ? dt_ : engine().fixedStep(); }

DifficultyScale Zombie1Movement::DifficultyNow() const { return StoredScale(engine().store()); }

void Zombie1Movement::SetFlag(const char* flag, bool on) {
  if (Animator* an = anim.get()) an->SetBool(flag, on);
}

void Zombie1Movement::OnStart() {
  vidaZombie = maxVidaZombie;
  if (!database) database = &GameDatabase();
  auto players = engine().FindAllWithTag("Player");
  player = players.empty() ? ObjectRef{} : ObjectRef(players.front());
  rgZombie = Ref<Rigidbody>(object().Get<Rigidbody>());
  anim = Ref<Animator>(object().Get<Animator>());
  boxZombie = Ref<CircleCollider>(object().Get<CircleCollider>());
  muerto1Vez = false;
}

void Zombie1Movement::OnFixedStep(float dt) {
  // Stored first because the steps below take their duration from dt_ through StepDuration.
  dt_ = dt;
  if (vidaZombie <= 0) {
    DeathStep();
    return;
  }
  // Tested ahead of activo, so a push also moves the zombie and runs down off screen.
  if (ShoveStep()) return;
  if (!activo) return;
  const bool sees = SeesPlayer();
  if (sees && !sawPlayer_ && engine().time() - groanAt_ >= kGroanEvery) {
    // Spotted: it groans (not again for a while, however often it loses and finds the survivor).
    groanAt_ = engine().time();
    sound::Play(sounds::kGemidoZombi, object().Position());
  }
  // Updated even when the groan was withheld, so a sighting inside the 4 seconds stays silent
  // until the survivor is lost and found again.
  sawPlayer_ = sees;
  if (sees) ChaseStep();
  else if (acabaDePerderPlayer) VolverABuscarPlayer();
  else Deambular();
}

bool Zombie1Movement::SeesPlayer() {
  GameObject* p = player.get();
  Rigidbody* rb = rgZombie.get();
  if (!p || !rb) return false;
  Vec2 from = rb->Position();
  Vec2 dir = p->Position() - from;
  if (dir.SqrLength() == 0.0f) return false;  // no direction to look in
  // The hit must be the survivor himself; a wall that the ray meets first hides him.
  auto hit = Raycast(engine(), from, dir, kSightLength, layerMaskDefaultYPlayer);
  return hit && hit->object && hit->object->tag == "Player";
}

// Relies on SeesPlayer having just returned true, which proves that both the body and the player
// exist; neither is checked again here.
void Zombie1Movement::ChaseStep() {
  Rigidbody& rb = *rgZombie.get();
  SetFlag("Andando", true);
  // Undoes the freeze that wandering or a finished walk-back may have left on the body.
  rb.SetConstraints(BodyConstraints::Free);
  GameObject& p = *player.get();
  target = p.Position();
  P3 self = At(object());
  P3 tgt{target.x, target.y, p.Depth()};
  float d = Dist(tgt, self);
  Vec2 dir = DirXY(self, tgt);
  anguloGiroZombie = FacingAngle(rb.Position() - target);
  rb.MoveRotation(180.0f - anguloGiroZombie);
  if (d < ajustes_.distanciaAtaque) {
    AtacarAPlayer();
    atacando = true;
  } else {
    atacando = false;
    SetFlag("Atacar", false);
    rb.MovePosition(object().Position() + dir * (speedZombie * DifficultyNow().speed * StepDuration()));
    rb.MoveRotation(180.0f - anguloGiroZombie);
  }
  // Drops the wander plan, so that wandering later starts with a new draw around the place where
  // the search ended.
  enMovimiento = false;
  acabaDePerderPlayer = true;
}

void Zombie1Movement::AtacarAPlayer() {
  SetFlag("Atacar", true);
  // The timer starts at 0, so the first bite is delayed too. With steps of 0.125 s, three calls
  // bring it to 0.375 and the fourth bites. Leaving bite range keeps the time gathered.
  if (time < ajustes_.coolDownTime) {
    time += StepDuration();
  } else {
    time = 0;
    if (GameObject* p = player.get()) {
      sound::Play(sounds::kMordisco, object().Position());
      p->SendMessage("RecibirAtaque", ajustes_.danoMordisco * DifficultyNow().damage);
    }
  }
}

// Pushes do not add up; the longer one counts. With 0.5 s left, a new push of 0.2 s changes
// nothing.
void Zombie1Movement::Retroceder(float seconds) { shoveLeft_ = std::max(shoveLeft_, seconds); }

bool Zombie1Movement::ShoveStep() {
  if (shoveLeft_ <= 0) return false;
  // Runs down before the checks below, so the push ends on time even without a body or a player.
  shoveLeft_ -= StepDuration();
  Rigidbody* rb = rgZombie.get();
  GameObject* p = player.get();
  if (!rb || !p) return true;
  SetFlag("Atacar", false);
  atacando = false;
  time = 0;  // the bite timer starts over when it comes back
  Vec2 away = rb->Position() - p->Position();
  // On the same spot there is no direction away, so the zombie's own up axis stands in.
  if (away.SqrLength() < 1e-6f) away = Vec2{0, 1}.Rotated(object().Rotation());
  rb->SetConstraints(BodyConstraints::Free);
  rb->MovePosition(rb->Position() + away.Normalized() * (kShoveSpeed * StepDuration()));
  return true;
}

void Zombie1Movement::VolverABuscarPlayer() {
  Rigidbody* rb = rgZombie.get();
  if (!rb) return;
  P3 self = At(object());
  // The last sighting keeps the survivor's depth; characters share one, so the zombie's stands in.
  P3 tgt{target.x, target.y, self.z};
  float d = Dist(tgt, self);
  if (d > kWalkBackStop) {
    Vec2 dir = DirXY(self, tgt);
    // No constraint change is needed here: ChaseStep frees the body in the same step that sets
    // acabaDePerderPlayer.
    rb->MovePosition(object().Position() + dir * (speedZombie * DifficultyNow().speed * StepDuration()));
    anguloGiroZombie = FacingAngle(rb->Position() - target);
    rb->MoveRotation(180.0f - anguloGiroZombie);
  } else {
    acabaDePerderPlayer = false;
    rb->SetConstraints(BodyConstraints::Frozen);
  }
}

void Zombie1Movement::Deambular() {
  Rigidbody* rb = rgZombie.get();
  if (!rb) return;
  if (!enMovimiento) {
    Random& rnd = engine().random();
    // 0 and 1 walk to the drawn point; 2 stands still until a sighting or a long enough contact
    // clears enMovimiento.
    numAzar = rnd.RangeInclusive(0, 2);
    tiempoEsperaAleatorioDeambular = rnd.RangeInclusive(0, 3);
    a = rnd.RangeInclusive(-5, 4);
    b = rnd.RangeInclusive(-5, 4);
    enMovimiento = true;
    // Whole-unit offsets from -5 to 4 on each axis: from (2, 3), draws of -5 and 4 lead to (-3,
    // 7).
    targetDeambular = object().Position() + Vec2(float(a), float(b));
  }
  if (numAzar == 0 || numAzar == 1) {
    rb->SetConstraints(BodyConstraints::RotationLocked);
    P3 self = At(object());
    P3 tgt{targetDeambular.x, targetDeambular.y, self.z};
    dirDeambular = DirXY(self, tgt);
    anguloGiroZombieDeambular = FacingAngle(rb->Position() - targetDeambular);
    distanciaDeambular = Dist(tgt, self);
    SetFlag("Andando", true);
    if (double(distanciaDeambular) > ajustes_.llegadaDeambular) {
      rb->SetConstraints(BodyConstraints::Free);
      rb->MoveRotation(180.0f - anguloGiroZombieDeambular);
      const float speed = speedZombieDeambular * DifficultyNow().speed;
      rb->MovePosition(object().Position() + dirDeambular * (speed * StepDuration()));
    } else {
      SetFlag("Andando", false);
      rb->SetConstraints(BodyConstraints::Frozen);
      // The drawn wait is 0 to 3 seconds; with 0 the plan ends on the first step after arrival.
      if (timeEsperaDeambular < float(tiempoEsperaAleatorioDeambular)) {
        timeEsperaDeambular += StepDuration();
      } else {
        timeEsperaDeambular = 0;
        enMovimiento = false;
      }
    }
  } else {
    SetFlag("Andando", false);
    rb->SetConstraints(BodyConstraints::Frozen);
  }
}

// Both timers advance only during contact and keep their value between contacts. The first ends
// the wander plan, the second the search for the survivor. Enter and stay share the second timer
// with different limits: at 2.5 s a lasting touch goes on counting towards 4, while a new bump,
// with its limit of 2, gives up at once.
void Zombie1Movement::Bump(float giveUpThreshold) {
  float step = engine().fixedStep();
  if (timeEsperaChocar < kBumpThreshold) {
    timeEsperaChocar += step;
  } else {
    enMovimiento = false;
    timeEsperaChocar = 0;
  }
  if (timeEsperaBuscarPlayer < giveUpThreshold) {
    timeEsperaBuscarPlayer += step;
  } else {
    acabaDePerderPlayer = false;
    timeEsperaBuscarPlayer = 0;
  }
}

void Zombie1Movement::OnCollisionEnter(GameObject& other) {
  if (other.tag == "Pared" || (other.tag == "Enemy" && !atacando)) Bump(ajustes_.rendirseAlChocar);
}

void Zombie1Movement::OnCollisionStay(GameObject& other) {
  if (other.tag == "Pared" || (other.tag == "Enemy" && !atacando)) Bump(ajustes_.rendirseTocando);
}

void Zombie1Movement::OnTriggerEnter(GameObject& other) {
  if (other.tag == "Bala") RecibirDamage();
}

void Zombie1Movement::RecibirDamage() {
  // The weapon is looked up at the moment of impact, so changing weapons while a bullet flies
  // changes its damage.
  int id = engine().store().GetInt(keys::kArmaEquipadaActual);
  const Item* weapon = database ? database->FindItemInDatabase(id) : nullptr;
  if (!weapon) return;  // an unknown weapon deals nothing
  sound::Play(sounds::kImpactoZombi, object().Position());
  effects::HitFlash(object());
  // Must come before the subtraction, because ShowHit works out for itself whether this hit kills.
  ShowHit(weapon->stats.damage);
  vidaZombie -= weapon->stats.damage;
  HealthChange(vidaZombie);
}

void Zombie1Movement::RecibirDamageBomba(float damage) {
  effects::HitFlash(object());
  ShowHit(damage);
  vidaZombie -= damage;
  HealthChange(vidaZombie);
}

// Expects vidaZombie from before the hit: with 3 left, a damage of 4 gives -1 and shows red. Zero,
// negative or NaN damage shows nothing.
void Zombie1Movement::ShowHit(float damage) {
  // The number rises from above the head, yellow; a killing blow shows in red.
  if (!(damage > 0)) return;
  const bool kills = vidaZombie - damage <= 0;
  const Rgba colour = kills ? Rgba{255, 90, 70, 255} : Rgba{255, 226, 120, 255};
  effects::FloatingText(DisplayRounded(damage), object().Position() + Vec2{0, 0.6f}, colour);
}

GameObject& Zombie1Movement::BarFrame(SpriteRenderer& bar) {
  // Climbs to the zombie's direct child; if the fill is not under the zombie, the climb ends at a
  // root and the fill's own object is returned.
  GameObject* frame = &bar.object();
  while (frame->Parent() && frame->Parent() != &object()) frame = frame->Parent();
  return frame->Parent() == &object() ? *frame : bar.object();
}

void Zombie1Movement::OnFrame(float) {
  SpriteRenderer* bar = _bar.get();
  if (!bar) return;
  GameObject& frame = BarFrame(*bar);
  if (frame.Parent() != &object()) return;
  // Taken once, before the SetPosition below first moves the frame, and even while the bar is
  // still hidden.
  if (!barOffsetKnown_) {
    barOffset_ = frame.local.position;
    barOffsetKnown_ = true;
  }
  if (!frame.ActiveInHierarchy()) return;
  // A child turns with its parent: the bar is set back upright, straight above the zombie.
  frame.SetRotation(0.0f);
  frame.SetPosition(object().Position() + barOffset_);
}

void Zombie1Movement::HealthChange(float healthValue) {
  // The limit is a fixed 10, not maxVidaZombie: a zombie with 30 health shows no bar until it
  // falls below 10, and 7 then fills 0.7.
  if (vidaZombie >= 10) return;
  if (SpriteRenderer* bar = _bar.get()) {
    bar->fillAmount = healthValue / 10.0f;
    // The fill usually sits in a hidden frame under the zombie: show the whole bar.
    GameObject& frame = BarFrame(*bar);
    for (GameObject* o = &bar->object(); o; o = o == &frame ? nullptr : o->Parent()) o->SetActive(true);
  }
}

// Repeats on every step after death; muerto1Vez keeps the part below it, with the drop and the
// count, to a single run.
void Zombie1Movement::DeathStep() {
  SetFlag("Morir", true);
  if (CircleCollider* c = boxZombie.get()) c->SetEnabled(false);
  if (Rigidbody* rb = rgZombie.get()) rb->SetConstraints(BodyConstraints::Frozen);
  if (muerto1Vez) return;
  muerto1Vez = true;
  // The corpse lies on the floor: what it drops and the living walk over it. Its bar goes with it.
  object().local.depth += kCorpseDepth - object().Depth();
  // The depth was shifted by the gap to 0.2 rather than set to it, because local depth may differ
  // from overall depth.
  object().TouchTransform();
  if (SpriteRenderer* bar = _bar.get()) BarFrame(*bar).SetActive(false);
  SoltarLoot();
  hud::ZombieDied();
}

void Zombie1Movement::SoltarLoot() {
  Random& rnd = engine().random();
  // Before :: the name loot means the namespace; further down, plain loot is the member list of
  // scene templates.
  int r = rnd.RangeInclusive(loot::kRollMin, loot::kRollMax);
  int n = loot::TableDrawSize(r);
  // Rolls up to 25 end here without a second draw.
  if (n == 0) return;
  int k = rnd.RangeInclusive(1, n);
  int field = loot::TemplateField(r, k);
  if (field <= 0) return;
  // A drop the scene names wins; otherwise the item's own pick-up, "Loot <field>".
  const Template* drop = size_t(field) < loot.size() ? loot[size_t(field)].tmpl : nullptr;
  // The list may be shorter than the field number, which counts as unset. If the fallback template
  // cannot be found either, the drop is logged and skipped.
  if (!drop) {
    std::string err;
    drop = engine().FindTemplate("Loot " + std::to_string(field), &err);
    if (!drop) {
      LogLine("Zombie drop " + std::to_string(field) + " skipped: " + err);
      return;
    }
  }
  Rigidbody* rb = rgZombie.get();
  Vec2 at = rb ? rb->Position() : object().Position();
  float rot = rb ? rb->Rotation() : object().Rotation();
  engine().Instantiate(*drop, at, rot);
}

RF_REGISTER_BEHAVIOUR(Zombie1Movement)

}  // namespace rf
