/*
 * Each frame, works out the position the arrow should point at and hands it, or nothing, to
 * effects::Goal. OnStart looks up the task and the scene objects once; Goal then reads those
 * references, the survivor's position and the stored phase. With a task, the phase is tested
 * before the steps; without one, the map border comes before the nearest enemy.
 */
#include "story/goal_arrow.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "core/settings_keys.h"
#include "platform/physics/physics_components.h"
#include "platform/render/effects.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "player/survivor_link.h"
#include "story/level_tasks.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(GoalArrow)

namespace {

GameObject* FirstWith(Engine& engine, std::string_view type) {
  for (GameObject* o : engine.AllObjects())
    if (o->ActiveInHierarchy() && o->GetByTypeName(type)) return o;
  return nullptr;
}

// Inactive objects are skipped and a tie keeps the first one found; null when no active object has
// the tag.
GameObject* NearestTagged(Engine& engine, const char* tag, Vec2 me) {
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* o : engine.FindAllWithTag(tag)) {
    if (!o->ActiveInHierarchy()) continue;
    const float d = Distance(o->Position(), me);
    if (d < bestDistance) {
      bestDistance = d;
      best = o;
    }
  }
  return best;
}

}  // namespace

void GoalArrow::OnStart() {
  Engine& e = engine();
  task_ = story::FindLevelTask(e.activeSceneName());
  // Stops at the first empty name, so {"TextoColegioSotano", {}, {}} gives one step.
  if (task_)
    for (size_t i = 0; i < task_->steps.size() && !task_->steps[i].empty(); ++i)
      steps_.emplace_back(FirstWith(e, task_->steps[i]));
  home_ = ObjectRef(FirstWith(e, "ZonaVueltaCasa"));
  border_ = ObjectRef(FirstWith(e, "BordeMapa"));
}

bool GoalArrow::Reached(const GameObject& place, Vec2 me) const {
  // Inside the trigger's box (grown by alcance), or within alcance of its centre.
  if (const BoxCollider* box = place.Get<BoxCollider>()) {
    const Vec2 c = place.Position() + box->offset;
    // With a box 4 wide and alcance 1, x may differ from the box's centre by up to 3.
    if (std::fabs(me.x - c.x) <= box->size.x / 2 + alcance && std::fabs(me.y - c.y) <= box->size.y / 2 + alcance)
      return true;
  }
  // Measured from the object's own position, without the box's offset; the only test for a place
  // with no BoxCollider.
  return Distance(place.Position(), me) <= alcance;
}

std::optional<Vec2> GoalArrow::Goal() {
  Engine& e = engine();
  const std::optional<Vec2> me = survivor::Position();
  if (!me) return std::nullopt;
  if (task_) {
    if (e.store().GetInt(keys::kVariableFase) == 1) {
      if (GameObject* home = home_.get()) return home->Position();
      return std::nullopt;
    }
    // Past each place the survivor has reached, on to the next; the last one stays the goal until the
    // task is done.
    while (step_ + 1 < steps_.size() && steps_[step_].get() && Reached(*steps_[step_].get(), *me)) ++step_;
    // The + 1 above stops step_ at the last index (2 for three steps), so this fails only when
    // steps_ is empty.
    if (step_ < steps_.size())
      if (GameObject* s = steps_[step_].get()) return s->Position();
    return std::nullopt;
  }
  // The house: the map border leads on.
  if (GameObject* border = border_.get()) return border->Position();
  // No story: the zombies left to kill.
  if (GameObject* z = NearestTagged(e, "Enemy", *me)) return z->Position();
  return std::nullopt;
}

void GoalArrow::OnAfterFrame() { effects::Goal(engine().timeScale > 0.0f ? Goal() : std::nullopt); }

void GoalArrow::OnDisable() { effects::Goal(std::nullopt); }

}  // namespace rf
