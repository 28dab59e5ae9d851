/*
 * Plays the game in place of a person by writing the engine's sticks and pressing on-screen
 * buttons. Frame runs first: it resets per-scene state, tries the menu buttons, then hands a
 * living survivor to PlayLevel. PlayLevel picks one goal per frame, in order: upkeep, fight, loot,
 * distant zombie, trap. Walking goes through WalkTowards, which follows a cached path over a
 * NavGrid built once per scene. Presses share pressCooldown_, so one button is not hammered frame
 * after frame.
 */
#include "player/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics_components.h"
#include "platform/ui.h"
#include "player/disparar_arma_equipada.h"
#include "player/joystick_player.h"

namespace rf {

namespace {
constexpr uint32_t kWallMask = 1u << 0;
constexpr uint32_t kSightMask = (1u << 0) | (1u << 8);  // walls and zombies
constexpr float kCell = 0.5f;

// Both axes non-zero: the survivor only turns and fires for such aims.
Vec2 OffAxis(Vec2 d) {
  // A zero vector stays zero when normalized, so both axes then get the small nudge. Straight up,
  // (0, 5), becomes (0.001, 1).
  d = d.Normalized();
  if (d.x == 0) d.x = 1e-3f;
  if (d.y == 0) d.y = 1e-3f;
  return d;
}

// The ray runs 0.5 past the target's centre and must report the target itself; a wall or another
// zombie reported instead means not seen.
bool Seen(Engine& e, Vec2 from, GameObject& target) {
  Vec2 d = target.Position() - from;
  float dist = d.Length();
  if (dist < 1e-3f) return true;
  auto hit = Raycast(e, from, d, dist + 0.5f, kSightMask);
  return hit && hit->object == &target;
}
}  // namespace

// ------------------------------------------------------------------ grid

int NavGrid::CellX(float x) const { return std::clamp(int(std::floor((x - origin_.x) / cell_)), 0, w_ - 1); }
// Points outside the grid fall into the border cell. With origin -4 and cell 0.5, y = -2.8 gives
// 2.4, so cell 2. Needs a built grid, since a height of 0 would reverse the clamp's bounds.
int NavGrid::CellY(float y) const { return std::clamp(int(std::floor((y - origin_.y) / cell_)), 0, h_ - 1); }
Vec2 NavGrid::Centre(int x, int y) const { return origin_ + Vec2{(x + 0.5f) * cell_, (y + 0.5f) * cell_}; }
// The bounds are tested before the index is formed, so Path may ask about neighbours beyond the
// edge.
bool NavGrid::Walkable(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && free_[size_t(y * w_ + x)]; }

void NavGrid::Build(Engine& engine, Vec2 lo, Vec2 hi, float cell, float clearance) {
  cell_ = cell;
  origin_ = lo;
  // Rounding up covers the whole area: 10.2 units at 0.5 give 21 cells. The minimum of 1 also
  // makes built() true after any Build.
  w_ = std::max(1, int(std::ceil((hi.x - lo.x) / cell)));
  h_ = std::max(1, int(std::ceil((hi.y - lo.y) / cell)));
  free_.assign(size_t(w_ * h_), 1);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Walls are solid colliders on layer 0; triggers there (doors, roofs) do not block.
      auto hits = OverlapCircle(engine, Centre(x, y), clearance, kWallMask, false);
      // A cell is free only when a circle of `clearance` around its centre touches no wall, which
      // keeps paths a body's width away from them.
      free_[size_t(y * w_ + x)] = hits.empty();
    }
}

// The start cell is not tested, so a bot standing in a blocked cell can still walk out. The result
// is also empty when both points share a cell; WalkTowards then heads straight for the target.
std::vector<Vec2> NavGrid::Path(Vec2 from, Vec2 to) const {
  std::vector<Vec2> out;
  if (!built()) return out;
  int sx = CellX(from.x), sy = CellY(from.y), tx = CellX(to.x), ty = CellY(to.y);
  // Breadth-first over 8 neighbours; good enough for small levels.
  std::vector<int> prev(size_t(w_ * h_), -1);
  std::queue<int> q;
  int start = sy * w_ + sx, goal = ty * w_ + tx;
  // The start is its own predecessor: that marks it visited.
  prev[size_t(start)] = start;
  q.push(start);
  while (!q.empty()) {
    int c = q.front();
    q.pop();
    if (c == goal) break;
    int cx = c % w_, cy = c / w_;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dy) continue;
        int nx = cx + dx, ny = cy + dy;
        if (!Walkable(nx, ny)) continue;
        if (dx && dy && (!Walkable(cx + dx, cy) || !Walkable(cx, cy + dy))) continue;  // no corner cutting
        int n = ny * w_ + nx;
        // The first visit wins, giving the path with the fewest steps; a diagonal counts the same
        // as a straight step.
        if (prev[size_t(n)] != -1) continue;
        prev[size_t(n)] = c;
        q.push(n);
      }
  }
  if (prev[size_t(goal)] == -1) return out;
  // Follows predecessors back from the goal, leaving out the start cell, so the list needs
  // reversing.
  for (int c = goal; c != start; c = prev[size_t(c)]) out.push_back(Centre(c % w_, c / w_));
  std::reverse(out.begin(), out.end());
  // The last cell centre gives way to the exact destination.
  if (!out.empty()) out.back() = to;
  return out;
}

// ------------------------------------------------------------------ bot

bool AutoplayBot::PressControlCalling(Engine& engine, std::string_view op) {
  // Takes the first active, interactable button with a matching call and stops there. False lets
  // the caller try something else in the same frame.
  for (GameObject* o : engine.AllObjects()) {
    if (!o->ActiveInHierarchy()) continue;
    auto* b = o->Get<UiButton>();
    if (!b || !b->interactable) continue;
    for (const ControlCall& c : b->onClick)
      if (c.op == op) {
        b->OnPress();
        // Frame counts this down before testing it, so the next press can come 10 frames later.
        pressCooldown_ = 10;
        return true;
      }
  }
  return false;
}

void AutoplayBot::WalkTowards(Engine& engine, Vec2 from, Vec2 to) {
  // The counter drops on every call, so a path lasts at most 25 calls. It is replaced sooner when
  // the target moves over 1 unit or the waypoints run out.
  if (--repath_ <= 0 || Distance(to, pathGoal_) > 1.0f || path_.empty()) {
    path_ = grid_.Path(from, to);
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
  // Clears both sticks first, so every early return below leaves only what this frame has set.
  engine.input() = {};

  // Bounds come from the wall positions and the survivor, plus 4 units each side. Walls from x =
  // -10 to 12 with the survivor at 0 give -14 to 16, or 60 cells. Without walls the survivor alone
  // still gives an 8-unit square.
  if (!grid_.built()) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (GameObject* w : engine.FindAllWithTag("Pared")) {
      Vec2 p = w->Position();
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    lo = {std::min(lo.x, me.x) - 4, std::min(lo.y, me.y) - 4};
    hi = {std::max(hi.x, me.x) + 4, std::max(hi.y, me.y) + 4};
    grid_.Build(engine, lo, hi, kCell, 0.4f);
  }

  // Housekeeping a player does between fights.
  if (pressCooldown_ <= 0 && jp && gun) {
    // With a maximum of 100, healing starts below 45. When no such button can be pressed, the next
    // need is tried.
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
    float d = Distance(z->Position(), me);
    if (d < bestAny) {
      bestAny = d;
      nearestAny = z;
    }
    // The ray is cast last, only for zombies nearer than the best so far and within 10.5 units.
    if (d < best && d < 10.5f && Seen(engine, me, *z)) {
      best = d;
      target = z;
    }
  }
  if (target) {
    Vec2 d = target->Position() - me;
    engine.input().aim = OffAxis(d);
    // Below 2.2 units it retreats, from 2.2 to 6 it stands and fires, and beyond 6 it closes in
    // while still aiming.
    if (best < 2.2f) engine.input().move = OffAxis(-d);  // back off while firing
    else if (best > 6.0f) WalkTowards(engine, me, target->Position());
    return;
  }
  // Loot lying about.
  GameObject* loot = nullptr;
  float bestLoot = 12.0f;
  for (GameObject* l : engine.FindAllWithTag("Loot"))
    if (float d = Distance(l->Position(), me); d < bestLoot) {
      bestLoot = d;
      loot = l;
    }
  if (loot) {
    WalkTowards(engine, me, loot->Position());
    return;
  }
  // Reached only with no visible target and no loot within 12 units, so this zombie is out of
  // range or hidden.
  if (nearestAny) {
    WalkTowards(engine, me, nearestAny->Position());
    return;
  }
  // No zombie awake: walk onto the traps that wake hidden groups, else try the level's end controls.
  GameObject* trap = nullptr;
  float bestTrap = std::numeric_limits<float>::max();
  for (GameObject* o : engine.AllObjects())
    if (o->ActiveInHierarchy() && o->GetByTypeName("TrampaZombie"))
      if (float d = Distance(o->Position(), me); d < bestTrap && d > 0.3f) {
        // Traps within 0.3 units are passed over, so the bot moves on from the one it stands on.
        bestTrap = d;
        trap = o;
      }
  if (trap) WalkTowards(engine, me, trap->Position());
}

void AutoplayBot::Frame(Engine& engine) {
  ++frame_;
  if (pressCooldown_ > 0) --pressCooldown_;
  if (engine.activeSceneName() != scene_) {
    scene_ = engine.activeSceneName();
    // An empty grid makes PlayLevel build a new one from the new scene's walls; the old path would
    // lead through the wrong level.
    grid_ = {};
    path_.clear();
    pressCooldown_ = 30;
  }
  if (engine.sceneLoadPending()) return;
  // Menus and panels first: the same controls a player would press, in order of preference.
  static const char* kMenuOps[] = {"NuevaPartida",      "PreguntarSeguroNuevaPartida", "PagarPorRevivir",
                                   "IrACasaPostMorir",  "VolverACasa",                 "SiguienteNivel"};
  // The order of the list is the priority, and one press ends the frame.
  if (pressCooldown_ <= 0)
    for (const char* op : kMenuOps)
      if (PressControlCalling(engine, op)) return;
  JoystickPlayer* jp = JoystickPlayer::sharedInstance.get();
  if (!jp || !jp->object().ActiveInHierarchy()) {
    // Without an active survivor the sticks are centred, so no old movement lingers.
    engine.input() = {};
    return;
  }
  PlayLevel(engine, jp->object());
}

}  // namespace rf
