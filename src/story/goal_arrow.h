#pragma once
// Where to go next, always: an arrow at the screen's edge (or over the place, once it is in sight)
// toward the current task's place. In a level with a story task, its trigger areas in turn
// (story::FindLevelTask), then the way home once the task is done ("VariableFase" 1); in a level
// without one, the nearest zombie still standing; in the house, the map border that leads on. It sits
// on the in-level interface, so the arrow goes while the interface is hidden (the opening lines, the
// death screen) or the game is paused.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/scene/vec2.h"
#include "story/level_tasks.h"

namespace rf {

class GoalArrow : public Behaviour {
 public:
  float alcance = 1.0f;  ///< scene-set: a task's place counts as reached this close to its area

  /// The place the arrow points at now, or none.
  std::optional<Vec2> Goal();

  /// Finds the task's places, the way home and the map border of the scene.
  void OnStart() override;
  void OnAfterFrame() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<GoalArrow>& t) { t.Field("alcance", &GoalArrow::alcance); }

 private:
  bool Reached(const GameObject& place, Vec2 me) const;

  const story::LevelTask* task_ = nullptr;  // the scene's story task, if it has one
  std::vector<ObjectRef> steps_;            // its trigger areas in order
  size_t step_ = 0;                         // the first of them the survivor has not reached yet
  ObjectRef home_, border_;                 // the way home, the map border
};

}  // namespace rf
