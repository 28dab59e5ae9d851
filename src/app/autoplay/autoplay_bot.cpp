#include "app/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/game_options.h"
#include "hud/interaction_prompt.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "player/joystick_player.h"
#include "player/destructor_techo.h"
#include "player/escaleras.h"

namespace rf {

// ------------------------------------------------------------------ the shared hands

bool BotHands::PressControlCalling(Engine& engine, std::string_view op) {
  engine.ButtonsCalling(op, buttons_);
  for (UiButton* b : buttons_)
    if (Press(engine, *b)) return true;
  return false;
}

bool BotHands::Press(Engine& engine, UiButton& button) {
  UiButton* b = &button;
  if (!b->interactable) return false;
  if ((byKeys_ || pad_) && b->object().Get<InteractionPrompt>()) {
    // What the interact key works now; pressed only when it is this control.
    GameObject* atHand = engine.PressTarget(kInteractControl);
    // Loot underfoot comes first, as it would for a player pressing the key; anything else nearer
    // waits until the survivor stands where this control is the nearest.
    std::vector<std::string_view> ops;
    const UiButton* nearer = atHand && atHand != &b->object() ? atHand->Get<UiButton>() : nullptr;
    const bool lootFirst = nearer && nearer->PressOperations(ops) && !ops.empty() && ops.front() == "RecogerObjeto";
    if (atHand != &b->object() && !lootFirst) {
      // Another station is nearer: step up to this one's, as a player would before pressing.
      const InteractionPrompt* prompt = b->object().Get<InteractionPrompt>();
      const GameObject* anchor = prompt ? prompt->anchor.get() : nullptr;
      const GameObject* me = Survivor();
      if (!anchor || !me || Distance(anchor->Position(), me->Position()) < 0.05f) return false;
      const Vec2 d = anchor->Position() - me->Position();
      engine.input().move = d * (1.0f / d.Length());
      return true;
    }
    if (pad_) {
      if (!pad_->Interact(*atHand)) return false;
      pressCooldown_ = 10;
      return true;
    }
    const std::string name = atHand->name;
    if (!engine.Press(kInteractControl)) return false;
    LogLine("Bot: the interact key pressed " + name);
    pressCooldown_ = 10;
    return true;
  }
  if (pad_ && !pad_->Press(b->object())) return false;
  if (!pad_) b->OnPress();
  pressCooldown_ = 10;
  return true;
}

bool BotHands::MoveSlot(int from, int to) { return pad_ ? pad_->MoveSlot(from, to) : DragSlot(from, to); }

bool BotHands::GivenUp(Vec2 goal) const {
  for (const GivenUpGoal& g : givenUp_)
    if (g.untilFrame > sceneFrames_ && Distance(g.at, goal) < 1.0f) return true;
  return false;
}

bool BotHands::Unstick(Engine& engine, Vec2 me, Vec2 lastMove) {
  if (lastMove.SqrLength() > 0.25f && Distance(me, lastPos_) < 0.01f) ++stuckFrames_;
  else stuckFrames_ = 0;
  lastPos_ = me;
  // Walking hard for a few seconds and neither moved away nor nearer the goal: pushing against
  // something the grid does not know, or going to and fro. Give that goal up for half a minute.
  constexpr int kWindow = 150;
  if (lastMove.SqrLength() > 0.25f) ++windowWalking_;
  if (++windowFrames_ >= kWindow) {
    const float goalDistance = Distance(me, pathGoal_);
    if (windowWalking_ > kWindow * 2 / 3 && Distance(me, windowFrom_) < 1.0f &&
        goalDistance > windowGoalDistance_ - 0.5f && !path_.empty()) {
      givenUp_.push_back({pathGoal_, sceneFrames_ + 1500});
      path_.clear();
      ForgetGrid();
    }
    std::erase_if(givenUp_, [&](const GivenUpGoal& g) { return g.untilFrame <= sceneFrames_; });
    windowFrom_ = me;
    windowGoalDistance_ = goalDistance;
    windowFrames_ = windowWalking_ = 0;
  }
  if (unstick_ > 0) {
    --unstick_;
    engine.input().move = wander_;
    return true;
  }
  if (stuckFrames_ > 30) {
    stuckFrames_ = 0;
    unstick_ = 20;
    float a = float(engine.random().RangeInclusive(0, 359));
    wander_ = Vec2{1, 0}.Rotated(a);
    path_.clear();
    return true;
  }
  return false;
}

void BotHands::ForgetGrid() {
  if (grid_.built()) kept_ = std::move(grid_);
  grid_ = {};
}

namespace {

// A digest of what the walking grid is sampled from: every solid collider on the walls' layer around
// the area, with its body's place and turn. A collider's shape stays what it was made with, so the
// same digest over the same area means the same grid.
uint64_t BlockersDigest(Engine& engine, Vec2 lo, Vec2 hi, float reach) {
  PhysicsSystem* physics = engine.physicsSystem();
  if (!physics) return 0;
  physics->Flush();
  static std::vector<OverlapHit> hits;  // kept between looks
  const Vec2 centre = (lo + hi) * 0.5f;
  physics->world().OverlapCircle(centre, Distance(lo, hi) * 0.5f + reach, bot::kWallMask, hits, false);
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return uint64_t(u);
  };
  for (const OverlapHit& hit : hits) {
    if (!physics->ObjectOf(hit.collider)) continue;
    const Vec2 p = physics->world().Position(hit.body);
    mix(uint64_t(hit.collider.index) << 32 | hit.collider.generation);
    mix(bits(p.x) << 32 | bits(p.y));
    mix(bits(physics->world().RotationDeg(hit.body)));
  }
  mix(hits.size());
  return h;
}

}  // namespace

void BotHands::RefreshGrid(Engine& engine, Vec2 me) {
  if (++gridAge_ > 150) ForgetGrid();
  if (!grid_.built()) {
    gridAge_ = 0;
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    engine.FindAllWithTag("Pared", found_);
    for (GameObject* w : found_) {
      Vec2 p = w->Position();
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    lo = {std::min(lo.x, me.x) - 4, std::min(lo.y, me.y) - 4};
    hi = {std::max(hi.x, me.x) + 4, std::max(hi.y, me.y) + 4};
    // Sampled again only when the area or a blocker in it changed (a door opened, a wall went):
    // otherwise the grid put aside is the one sampling would make.
    constexpr float kClearance = 0.4f;
    const uint64_t blockers = BlockersDigest(engine, lo, hi, kClearance + 2 * bot::kCell);
    if (kept_.built() && lo == gridLo_ && hi == gridHi_ && blockers == gridBlockers_)
      grid_ = std::move(kept_);
    else
      grid_.Build(engine, lo, hi, bot::kCell, kClearance);
    kept_ = {};
    gridLo_ = lo;
    gridHi_ = hi;
    gridBlockers_ = blockers;
    floodAge_ = 0;
  }
  if (floodAge_-- <= 0) {
    grid_.Flood(me);
    floodAge_ = 10;
  }
}

void BotHands::WalkTowards(Engine& engine, Vec2 from, Vec2 to) {
  // A goal that drifts less than a unit keeps its path for up to 25 calls, which saves a search
  // per frame.
  if (--repath_ <= 0 || Distance(to, pathGoal_) > 1.0f || path_.empty()) {
    path_ = grid_.PathTo(to);
    pathGoal_ = to;
    repath_ = 25;
  }
  while (!path_.empty() && Distance(path_.front(), from) < bot::kCell * 0.6f) path_.erase(path_.begin());
  // With no path left the stick points straight at the goal, which also covers the last bit of the
  // way.
  Vec2 next = path_.empty() ? to : path_.front();
  Vec2 d = (next - from).Normalized();
  engine.input().move = d;
}

bool BotHands::Reachable(Vec2 p) const { return grid_.StepsTo(p) != std::numeric_limits<int>::max(); }

GameObject* BotHands::NearestReachable(const std::vector<GameObject*>& candidates, float maxDistance) const {
  GameObject* best = nullptr;
  int bestSteps = std::numeric_limits<int>::max();
  for (GameObject* c : candidates) {
    if (GivenUp(c->Position())) continue;
    int steps = grid_.StepsTo(c->Position());
    // The walk may be half as long again as maxDistance: 10 allows 15 units of path. An
    // unreachable candidate has the largest int as its steps and fails the strict comparison.
    if (steps < bestSteps && steps * bot::kCell <= maxDistance * 1.5f) {
      bestSteps = steps;
      best = c;
    }
  }
  return best;
}

bool BotHands::GoTo(Engine& engine, Vec2 me, GameObject& goal) {
  constexpr int kUnreachable = std::numeric_limits<int>::max();
  if (grid_.StepsTo(goal.Position()) != kUnreachable) {
    WalkTowards(engine, me, goal.Position());
    return true;
  }
  // Out of reach: through the door or down the stairs that bring it nearest. A door's area lies
  // across its wall, so walk to the side of it that can be reached.
  GameObject* best = nullptr;
  Vec2 bestAt;
  float bestD = std::numeric_limits<float>::max();
  engine.ObjectsWith({"Escaleras", "DestructorTecho"}, found_);
  for (GameObject* o : found_) {
    if (!o->ActiveInHierarchy()) continue;
    auto* roof = o->Get<DestructorTecho>();
    if (!o->Get<Escaleras>() && !(roof && !roof->abierta)) continue;
    if (Distance(o->Position(), me) < 0.5f) continue;
    Vec2 at;
    int steps = kUnreachable;
    for (Vec2 d : {Vec2{0, 0}, Vec2{0, 1.2f}, Vec2{0, -1.2f}, Vec2{1.2f, 0}, Vec2{-1.2f, 0}})
      if (int n = grid_.StepsTo(o->Position() + d); n < steps) {
        steps = n;
        at = o->Position() + d;
      }
    if (steps == kUnreachable) continue;
    float d = Distance(o->Position(), goal.Position());
    if (d < bestD) {
      bestD = d;
      best = o;
      bestAt = Distance(at, me) < 0.6f ? o->Position() : at;  // there: step into the area itself
    }
  }
  if (!best) return false;
  if (Distance(best->Position(), me) < 1.5f) ForgetGrid();  // the door is opening: look again
  WalkTowards(engine, me, bestAt);
  return true;
}

GameObject* BotHands::Survivor() const {
  JoystickPlayer* jp = JoystickPlayer::sharedInstance.get();
  if (!jp || !jp->object().ActiveInHierarchy()) return nullptr;
  return &jp->object();
}

void BotHands::SceneChanged() {
  grid_ = {};
  kept_ = {};
  path_.clear();
  givenUp_.clear();
  windowFrames_ = windowWalking_ = 0;
  sceneFrames_ = 0;
}

// ------------------------------------------------------------------ the bot

AutoplayBot::AutoplayBot(bool byKeys, bool byPad) : byPad_(byPad) {
  hands_.PlayByKeys(byKeys);
  // In order of precedence: the first mode that plays a frame has it.
  modes_.push_back(MakeAdvertMode());
  modes_.push_back(MakeMenuMode());
  modes_.push_back(MakeStoryEndMode());
  modes_.push_back(MakeLootViewMode());
  modes_.push_back(MakeLevelMode());
  modes_.push_back(MakeHubMode());
  modes_.push_back(MakeStoryMode());
  modes_.push_back(MakeWaysMode());
}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::Frame(Engine& engine) {
  if (byPad_ && !pad_) {
    pad_ = std::make_unique<PadHands>(engine);
    hands_.PlayByPad(pad_.get());
  }
  // While the pad's thumb is on an errand the modes wait for it.
  if (!(pad_ && pad_->Busy() && engine.activeSceneName() == scene_)) PlayFrame(engine);
  if (pad_) pad_->Play(engine);
}

void AutoplayBot::PlayFrame(Engine& engine) {
  hands_.Tick();
  if (engine.activeSceneName() != scene_) {
    scene_ = engine.activeSceneName();
    hands_.SceneChanged();
    hands_.Cooldown(30);
    for (auto& m : modes_) m->SceneChanged();
    if (pad_) {
      pad_->Forget();
      pad_->Rebind(engine);
    }
  }
  hands_.CountSceneFrame();
  if (engine.sceneLoadPending()) return;
  for (auto& m : modes_)
    if (m->Frame(engine, hands_)) return;
  engine.input() = {};
}

}  // namespace rf
