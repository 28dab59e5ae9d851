// The bot's way through a level's story: the trigger areas it must walk through, in order, then the
// way home once the task is done ("VariableFase" 1).
#include <string_view>
#include <vector>

#include "app/autoplay/bot_mode.h"
#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "story/level_tasks.h"

namespace rf {
namespace {

using story::FindLevelTask;
using story::LevelTask;

GameObject* FirstWith(Engine& engine, std::string_view type) {
  static std::vector<GameObject*> with;  // asked every frame: kept, not made anew
  engine.ObjectsWith({type}, with);
  for (GameObject* o : with)
    if (o->ActiveInHierarchy()) return o;
  return nullptr;
}

class StoryMode : public BotMode {
 public:
  bool Frame(Engine& engine, BotHands& hands) override;
  void SceneChanged() override {
    taskStep_ = 0;
    taskWait_ = 0;
  }

 private:
  size_t taskStep_ = 0;
  int taskWait_ = 0;
  Vec2 taskApproach_, taskFrom_;
};

bool StoryMode::Frame(Engine& engine, BotHands& hands) {
  const LevelTask* task = FindLevelTask(engine.activeSceneName());
  GameObject* player = hands.Survivor();
  if (!task || !player) return false;
  const Vec2 me = player->Position();
  if (engine.store().GetInt(keys::kVariableFase) == 1) {
    // Done: home. The zone shows the button; press it.
    if (hands.PressControlCalling(engine, "VolverACasaSuper1") || hands.PressControlCalling(engine, "VolverACasaColegio"))
      return true;
    if (GameObject* zone = FirstWith(engine, "ZonaVueltaCasa")) return hands.GoTo(engine, me, *zone);
    return false;
  }
  size_t count = 0;
  while (count < task->steps.size() && !task->steps[count].empty()) ++count;
  if (taskStep_ >= count) {
    // Every area passed and the task not done yet (a caption still playing, or refused): wait a
    // little, step back and go through them again.
    if (++taskWait_ < 400) {
      if (taskWait_ > 20 && Distance(me, taskFrom_) > 1.0f) hands.WalkTowards(engine, me, taskFrom_);
      return true;
    }
    taskWait_ = 0;
    taskStep_ = 0;
  }
  GameObject* step = FirstWith(engine, task->steps[taskStep_]);
  if (!step) return false;
  if (Distance(me, step->Position()) < 0.7f) {
    ++taskStep_;
    taskFrom_ = taskApproach_;
    taskApproach_ = me;
    return true;
  }
  if (Distance(me, step->Position()) > 4.0f) taskApproach_ = me;
  return hands.GoTo(engine, me, *step);
}

}  // namespace

bool LevelHasStory(Engine& engine) { return FindLevelTask(engine.activeSceneName()) != nullptr; }

std::unique_ptr<BotMode> MakeStoryMode() { return std::make_unique<StoryMode>(); }

}  // namespace rf
