// The bot's way through a level's story: the trigger areas it must walk through, in order, then the
// way home once the task is done ("VariableFase" 1). In the house it takes the map border.
#include <algorithm>
#include <array>
#include <limits>

#include "app/autoplay/autoplay_bot.h"
#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "player/world_triggers.h"

namespace rf {

namespace {

/// One level's story walk: behaviour types of the areas to pass, in order.
struct LevelTask {
  std::string_view scene;
  std::array<std::string_view, 3> steps;
};

// A trigger that reacts when the survivor walks out counts once he has stood in it and moved on.
constexpr LevelTask kTasks[] = {
    {"Carretera_3", {"TextoOficina1", "TextoOficina2", "TextoCarretera3oficinaEntrar"}},
    {"Urbanizacion_4", {"TextoUrbanizacionCasa2", "TextoUrbanizacionCasa", {}}},
    {"Colegio_5", {"TextoColegioSotano", {}, {}}},
    {"Supermercado_2", {"HablarMujerSupermercado", {}, {}}},
};

const LevelTask* FindTask(std::string_view scene) {
  for (const LevelTask& t : kTasks)
    if (t.scene == scene) return &t;
  return nullptr;
}

GameObject* FirstWith(Engine& engine, std::string_view type) {
  for (GameObject* o : engine.AllObjects())
    if (o->ActiveInHierarchy() && o->GetByTypeName(type)) return o;
  return nullptr;
}

constexpr int kMaxSteps = std::numeric_limits<int>::max();
}  // namespace

bool AutoplayBot::HasLevelTask(Engine& engine) const { return FindTask(engine.activeSceneName()) != nullptr; }

bool AutoplayBot::GoTo(Engine& engine, Vec2 me, GameObject& goal) {
  if (grid_.StepsTo(goal.Position()) != kMaxSteps) {
    WalkTowards(engine, me, goal.Position());
    return true;
  }
  // Out of reach: through the door or down the stairs that bring it nearest.
  GameObject* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (GameObject* o : engine.AllObjects()) {
    if (!o->ActiveInHierarchy()) continue;
    auto* roof = o->Get<DestructorTecho>();
    bool portal = o->Get<Escaleras>() != nullptr || (roof && !roof->abierta);
    if (!portal || Distance(o->Position(), me) < 0.5f || grid_.StepsTo(o->Position()) == kMaxSteps) continue;
    float d = Distance(o->Position(), goal.Position());
    if (d < bestD) {
      bestD = d;
      best = o;
    }
  }
  if (!best) return false;
  if (Distance(best->Position(), me) < 1.0f) grid_ = {};  // the door is opening: look again
  WalkTowards(engine, me, best->Position());
  return true;
}

bool AutoplayBot::PlayTask(Engine& engine, GameObject& player) {
  const Vec2 me = player.Position();
  SettingsStore& store = engine.store();
  std::string_view scene = engine.activeSceneName();
  if (scene == "Casa2") {
    if (GameObject* border = FirstWith(engine, "BordeMapa")) return GoTo(engine, me, *border);
    return false;
  }
  const LevelTask* task = FindTask(scene);
  if (!task) return false;
  if (store.GetInt(keys::kVariableFase) == 1) {
    // Done: home. The zone shows the button; press it.
    if (PressControlCalling(engine, "VolverACasaSuper1") || PressControlCalling(engine, "VolverACasaColegio"))
      return true;
    if (GameObject* zone = FirstWith(engine, "ZonaVueltaCasa")) return GoTo(engine, me, *zone);
    return false;
  }
  size_t count = 0;
  while (count < task->steps.size() && !task->steps[count].empty()) ++count;
  if (taskStep_ >= count) {
    // Every area passed and the task not done yet (a caption still playing, or refused): wait a
    // little, step back and go through them again.
    if (++taskWait_ < 400) {
      if (taskWait_ > 20 && Distance(me, taskFrom_) > 1.0f) WalkTowards(engine, me, taskFrom_);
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
  return GoTo(engine, me, *step);
}

}  // namespace rf
