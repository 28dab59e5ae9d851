#include "app/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "core/game_database.h"
#include "core/settings_keys.h"
#include "items/inventory_equipo.h"
#include "items/slot_info.h"
#include "platform/scene/engine.h"
#include "platform/input/input_script.h"
#include "platform/scene/object.h"
#include "platform/physics/physics_components.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "player/disparar_arma_equipada.h"
#include "player/joystick_player.h"

namespace rf {

namespace {
constexpr uint32_t kWallMask = 1u << 0;
constexpr uint32_t kSightMask = (1u << 0) | (1u << 8);  // walls and zombies
constexpr float kCell = 0.5f;

// Both axes non-zero: the survivor only turns and fires for such aims.
Vec2 OffAxis(Vec2 d) {
  d = d.Normalized();
  if (d.x == 0) d.x = 1e-3f;
  if (d.y == 0) d.y = 1e-3f;
  return d;
}

bool Seen(Engine& e, Vec2 from, GameObject& target) {
  Vec2 d = target.Position() - from;
  float dist = d.Length();
  if (dist < 1e-3f) return true;
  auto hit = Raycast(e, from, d, dist + 0.5f, kSightMask);
  return hit && hit->object == &target;
}

// A clear line of fire: a bullet's width either side of the centre line reaches the target too.
bool ClearShot(Engine& e, Vec2 from, GameObject& target) {
  Vec2 d = target.Position() - from;
  float dist = d.Length();
  if (dist < 1.0f) return true;
  // The muzzle sits a little to the side of the body's centre.
  Vec2 side = Vec2{-d.y, d.x}.Normalized() * 0.12f;
  int clear = 0;
  for (Vec2 o : {side, -side}) {
    auto hit = Raycast(e, from + o, d, dist + 0.5f, kWallMask);
    if (!hit || hit->distance >= dist - 0.45f) ++clear;
  }
  return clear > 0;
}
}  // namespace

// ------------------------------------------------------------------ grid

int NavGrid::CellX(float x) const { return std::clamp(int(std::floor((x - origin_.x) / cell_)), 0, w_ - 1); }
int NavGrid::CellY(float y) const { return std::clamp(int(std::floor((y - origin_.y) / cell_)), 0, h_ - 1); }
Vec2 NavGrid::Centre(int x, int y) const { return origin_ + Vec2{(x + 0.5f) * cell_, (y + 0.5f) * cell_}; }
bool NavGrid::Walkable(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && free_[size_t(y * w_ + x)]; }

void NavGrid::Build(Engine& engine, Vec2 lo, Vec2 hi, float cell, float clearance) {
  cell_ = cell;
  origin_ = lo;
  w_ = std::max(1, int(std::ceil((hi.x - lo.x) / cell)));
  h_ = std::max(1, int(std::ceil((hi.y - lo.y) / cell)));
  free_.assign(size_t(w_ * h_), 1);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Walls are solid colliders on layer 0; triggers there (doors, roofs) do not block.
      auto hits = OverlapCircle(engine, Centre(x, y), clearance, kWallMask, false);
      free_[size_t(y * w_ + x)] = hits.empty();
    }
}

void NavGrid::Flood(Vec2 from) {
  if (!built()) return;
  int sx = CellX(from.x), sy = CellY(from.y);
  startMoved_ = false;
  if (!Walkable(sx, sy)) {
    // Pressed into a corner: start from the nearest walkable cell and step out to it first.
    int bx = sx, by = sy, bestD = 1 << 30;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx)
        if (Walkable(sx + dx, sy + dy) && dx * dx + dy * dy < bestD) {
          bestD = dx * dx + dy * dy;
          bx = sx + dx;
          by = sy + dy;
        }
    startMoved_ = bx != sx || by != sy;
    sx = bx;
    sy = by;
  }
  start_ = sy * w_ + sx;
  prev_.assign(size_t(w_ * h_), -1);
  steps_.assign(size_t(w_ * h_), -1);
  std::queue<int> q;
  prev_[size_t(start_)] = start_;
  steps_[size_t(start_)] = 0;
  q.push(start_);
  while (!q.empty()) {
    int c = q.front();
    q.pop();
    int cx = c % w_, cy = c / w_;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dy) continue;
        int nx = cx + dx, ny = cy + dy;
        if (!Walkable(nx, ny)) continue;
        if (dx && dy && (!Walkable(cx + dx, cy) || !Walkable(cx, cy + dy))) continue;  // no corner cutting
        int n = ny * w_ + nx;
        if (prev_[size_t(n)] != -1) continue;
        prev_[size_t(n)] = c;
        steps_[size_t(n)] = steps_[size_t(c)] + 1;
        q.push(n);
      }
  }
}

int NavGrid::GoalCell(Vec2 to) const {
  // A target pressed against a wall stands in a cell too close to it: the nearest reached cell
  // around it will do.
  int tx = CellX(to.x), ty = CellY(to.y);
  int best = -1, bestD = 1 << 30;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      int x = tx + dx, y = ty + dy;
      if (x < 0 || y < 0 || x >= w_ || y >= h_ || steps_[size_t(y * w_ + x)] < 0) continue;
      if (int d = dx * dx + dy * dy; d < bestD) {
        bestD = d;
        best = y * w_ + x;
      }
    }
  return best;
}

int NavGrid::StepsTo(Vec2 to) const {
  if (start_ < 0) return std::numeric_limits<int>::max();
  int goal = GoalCell(to);
  return goal < 0 ? std::numeric_limits<int>::max() : steps_[size_t(goal)];
}

std::vector<Vec2> NavGrid::PathTo(Vec2 to) const {
  std::vector<Vec2> out;
  if (start_ < 0) return out;
  int goal = GoalCell(to);
  if (goal < 0) return out;
  for (int c = goal; c != start_; c = prev_[size_t(c)]) out.push_back(Centre(c % w_, c / w_));
  if (startMoved_) out.push_back(Centre(start_ % w_, start_ / w_));
  std::reverse(out.begin(), out.end());
  if (!out.empty()) out.back() = to;
  return out;
}

// ------------------------------------------------------------------ bot

bool AutoplayBot::PlanEquipment(Engine& engine) {
  InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
  DispararArmaEquipada* gun = DispararArmaEquipada::sharedInstance.get();
  if (!inv || !gun || inv->slotInfoList.size() < 27) return false;
  const Database& db = GameDatabase();
  auto dps = [&](const Item* w) {
    if (!w || !w->typeWeapon || w->stats.tipoMunicion == 20) return 0.0f;  // launchers are for crowds
    int* ammo = gun->MunicionDe(w->stats.tipoMunicion);
    if (!ammo || *ammo <= 0) return 0.0f;
    return w->stats.damage / std::max(0.05f, w->stats.cadenciaDisparo);
  };
  const SlotInfo* equipped = inv->Record(26);
  float best = dps(db.FindItemInDatabase(equipped && !equipped->isEmpty ? equipped->itemId : 10));
  int from = -1, to = -1;
  for (int i = 0; i < 20; ++i) {
    const SlotInfo* r = inv->Record(i);
    if (!r || r->isEmpty) continue;
    const Item* item = db.FindItemInDatabase(r->itemId);
    if (float d = dps(item); d > best * 1.1f) {
      best = d;
      from = i;
      to = 26;
    }
  }
  // Armour into its empty slot: helmet 20, vest 21, gloves 22, boots 24.
  for (int i = 0; i < 20 && from < 0; ++i) {
    const SlotInfo* r = inv->Record(i);
    const Item* item = r && !r->isEmpty ? db.FindItemInDatabase(r->itemId) : nullptr;
    if (!item) continue;
    int slot = item->typeCasco ? 20 : item->typeChaleco ? 21 : item->typeGuantes ? 22 : item->typeBotas ? 24 : -1;
    if (const SlotInfo* worn = slot >= 0 ? inv->Record(slot) : nullptr; worn && worn->isEmpty) {
      from = i;
      to = slot;
    }
  }
  const SlotInfo* medicine = inv->Record(25);
  if (from < 0 && medicine && medicine->isEmpty)
    for (int i = 0; i < 20 && from < 0; ++i)
      if (const SlotInfo* r = inv->Record(i); r && !r->isEmpty)
        if (const Item* item = db.FindItemInDatabase(r->itemId); item && item->typeHealth) {
          from = i;
          to = 25;
        }
  if (from < 0) return false;
  dragFrom_ = from;
  dragTo_ = to;
  equipStep_ = 1;
  return true;
}

bool AutoplayBot::StepEquipment(Engine& engine) {
  // Open the backpack, drag the picture, close it: one step per frame, as a player's hand would.
  switch (equipStep_) {
    case 1:
      equipStep_ = PressControlCalling(engine, "AbrirMenuMochila") ? 2 : 0;
      return true;
    case 2:
      if (auto& drag = SlotDragHandler(); drag) drag(dragFrom_, dragTo_);
      equipStep_ = 3;
      return true;
    case 3:
      PressControlCalling(engine, "CerrarMenuMochila");
      equipStep_ = 0;
      return true;
  }
  return false;
}

bool AutoplayBot::PressControlCalling(Engine& engine, std::string_view op) {
  for (GameObject* o : engine.AllObjects()) {
    if (!o->ActiveInHierarchy()) continue;
    auto* b = o->Get<UiButton>();
    if (!b || !b->interactable) continue;
    for (const ControlCall& c : b->onClick)
      if (c.op == op) {
        b->OnPress();
        pressCooldown_ = 10;
        return true;
      }
  }
  return false;
}

GameObject* AutoplayBot::NearestReachable(const std::vector<GameObject*>& candidates, float maxDistance) const {
  GameObject* best = nullptr;
  int bestSteps = std::numeric_limits<int>::max();
  for (GameObject* c : candidates) {
    int steps = grid_.StepsTo(c->Position());
    if (steps < bestSteps && steps * kCell <= maxDistance * 1.5f) {
      bestSteps = steps;
      best = c;
    }
  }
  return best;
}

void AutoplayBot::WalkTowards(Engine& engine, Vec2 from, Vec2 to) {
  if (--repath_ <= 0 || Distance(to, pathGoal_) > 1.0f || path_.empty()) {
    path_ = grid_.PathTo(to);
    pathGoal_ = to;
    repath_ = 25;
  }
  while (!path_.empty() && Distance(path_.front(), from) < kCell * 0.6f) path_.erase(path_.begin());
  Vec2 next = path_.empty() ? to : path_.front();
  Vec2 d = (next - from).Normalized();
  engine.input().move = d;
}

void AutoplayBot::PlayLevel(Engine& engine, GameObject& player) {
  JoystickPlayer* jp = JoystickPlayer::sharedInstance.get();
  DispararArmaEquipada* gun = DispararArmaEquipada::sharedInstance.get();
  Vec2 me = player.Position();
  Vec2 lastMove = engine.input().move;
  engine.input() = {};
  // Stuck on a corner while walking: side-step for a moment.
  if (lastMove.SqrLength() > 0.25f && Distance(me, lastPos_) < 0.01f) ++stuckFrames_;
  else stuckFrames_ = 0;
  lastPos_ = me;
  if (unstick_ > 0) {
    --unstick_;
    engine.input().move = wander_;
    return;
  }
  if (stuckFrames_ > 30) {
    stuckFrames_ = 0;
    unstick_ = 20;
    float a = float(engine.random().RangeInclusive(0, 359));
    wander_ = Vec2{1, 0}.Rotated(a);
    path_.clear();
    return;
  }

  // Doors open and walls may go: look at the level again now and then.
  if (++gridAge_ > 150) grid_ = {};
  if (!grid_.built()) {
    gridAge_ = 0;
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (GameObject* w : engine.FindAllWithTag("Pared")) {
      Vec2 p = w->Position();
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    lo = {std::min(lo.x, me.x) - 4, std::min(lo.y, me.y) - 4};
    hi = {std::max(hi.x, me.x) + 4, std::max(hi.y, me.y) + 4};
    grid_.Build(engine, lo, hi, kCell, 0.4f);
    floodAge_ = 0;
  }
  if (floodAge_-- <= 0) {
    grid_.Flood(me);
    floodAge_ = 10;
  }

  if (StepEquipment(engine)) return;
  // Housekeeping a player does between fights.
  if (pressCooldown_ <= 0 && jp && gun) {
    if (jp->vidaPlayer < 0.45f * std::max(1.0f, jp->maxVidaPlayer) && PressControlCalling(engine, "UsarMedicinaEquipada"))
      return;
    if (gun->cargador <= 0 && gun->currentAmmunition > 0 && PressControlCalling(engine, "Recargar")) return;
    if (jp->lootObject && PressControlCalling(engine, "RecogerObjeto")) return;
  }

  // The nearest zombie in sight: aim, fire, keep some distance.
  GameObject* target = nullptr;
  GameObject* nearestAny = nullptr;
  float best = std::numeric_limits<float>::max(), bestAny = best;
  for (GameObject* z : engine.FindAllWithTag("Enemy")) {
    // Corpses keep their tag; a switched-off collider marks them.
    if (auto* c = z->Get<Collider>(); c && !c->enabled()) continue;
    float d = Distance(z->Position(), me);
    if (d < bestAny) {
      bestAny = d;
      nearestAny = z;
    }
    if (d < best && d < 10.5f && Seen(engine, me, *z)) {
      best = d;
      target = z;
    }
  }
  // Nothing left to shoot with: leave the fight for the loot (another gun, cartridges).
  if (gun && gun->cargador <= 0 && gun->currentAmmunition <= 0) target = nullptr;
  if (target && !ClearShot(engine, me, *target)) {
    WalkTowards(engine, me, target->Position());  // find a better angle
    return;
  }
  // Firing at one target for long without result: the angle is bad, get closer for a moment.
  if (target && target->handle() == lastTarget_) ++sameTarget_;
  else sameTarget_ = 0;
  lastTarget_ = target ? target->handle() : Handle{};
  if (target && sameTarget_ > 200) {
    if (sameTarget_ > 260) sameTarget_ = 0;
    WalkTowards(engine, me, target->Position());
    return;
  }
  if (target) {
    // Lead a moving target by the bullet's flight time (bullets fly at about 20 units a second).
    Vec2 lead;
    if (auto* rb = target->Get<Rigidbody>()) lead = rb->Velocity() * (best / 20.0f);
    Vec2 d = target->Position() + lead - me;
    if (best > 8.0f) {  // too far for a sure hit: close in first
      WalkTowards(engine, me, target->Position());
      return;
    }
    // The survivor fires as he turns; a shot fired mid-turn goes where he faced before. So turn
    // first by a light touch on the walking stick, then pull the trigger.
    float want = std::atan2(d.y, d.x) * 57.29578f;
    float diff = std::fabs(std::remainder(want - player.Rotation(), 360.0f));
    if (diff > 6.0f) {
      engine.input().move = OffAxis(d) * 0.05f;
      return;
    }
    engine.input().aim = OffAxis(d);
    if (best < 2.2f) engine.input().move = OffAxis(-d);  // back off while firing
    else if (best > 6.0f) WalkTowards(engine, me, target->Position());
    return;
  }
  (void)nearestAny;
  // Between fights: a better gun or a medicine from the backpack.
  if (++equipAge_ > 100) {
    equipAge_ = 0;
    if (PlanEquipment(engine)) return;
  }
  // Loot lying about, then the zombies still standing, by the way there.
  if (GameObject* loot = NearestReachable(engine.FindAllWithTag("Loot"), 14.0f)) {
    WalkTowards(engine, me, loot->Position());
    return;
  }
  std::vector<GameObject*> living;
  for (GameObject* z : engine.FindAllWithTag("Enemy"))
    if (auto* c = z->Get<Collider>(); !c || c->enabled()) living.push_back(z);
  if (GameObject* z = NearestReachable(living, 1e6f)) {
    WalkTowards(engine, me, z->Position());
    return;
  }
  // Nothing in reach: the doors, roofs and traps that open the rest of the level.
  std::vector<GameObject*> ways;
  for (GameObject* o : engine.AllObjects())
    if (o->ActiveInHierarchy() && (o->GetByTypeName("TrampaZombie") || o->GetByTypeName("DestructorTecho")) &&
        Distance(o->Position(), me) > 0.6f)
      ways.push_back(o);
  if (GameObject* w = NearestReachable(ways, 1e6f)) WalkTowards(engine, me, w->Position());
}

void AutoplayBot::Frame(Engine& engine) {
  ++frame_;
  if (pressCooldown_ > 0) --pressCooldown_;
  if (engine.activeSceneName() != scene_) {
    scene_ = engine.activeSceneName();
    grid_ = {};
    path_.clear();
    pressCooldown_ = 30;
  }
  if (engine.sceneLoadPending()) return;
  if (adverts_.Frame(engine, [this, &engine](std::string_view op) { return PressControlCalling(engine, op); })) return;
  // Menus and panels first: the same controls a player would press, in order of preference.
  if (pressCooldown_ <= 0) {
    static const char* kMenuOps[] = {"NuevaPartida", "PreguntarSeguroNuevaPartida"};
    for (const char* op : kMenuOps)
      if (PressControlCalling(engine, op)) return;
    // The death screen: pay for a revival when the money is there, else go home.
    if (engine.store().GetInt(keys::kDinero) >= 1000 && PressControlCalling(engine, "PagarPorRevivir")) return;
    if (PressControlCalling(engine, "IrACasaPostMorir")) return;
  }
  JoystickPlayer* jp = JoystickPlayer::sharedInstance.get();
  if (!jp || !jp->object().ActiveInHierarchy()) {
    engine.input() = {};
    return;
  }
  PlayLevel(engine, jp->object());
}

}  // namespace rf
