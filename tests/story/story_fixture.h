#pragma once
// Tiny scenes for the story timelines: an engine whose physics step the test chooses, objects built
// from JSON, and helpers to run a timeline for some seconds and to read what is shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/engine.h"
#include "core/engine_names.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "story/story_timeline.h"

namespace rf::test {

struct StoryFixture : ::testing::Test {
  std::unique_ptr<Engine> engine;
  std::vector<std::string> log;

  void TearDown() override {
    engine.reset();
    SetLogCapture(nullptr);
    SetLogToStderr(true);
  }
  /// A fresh engine stepping `step` seconds per physics step, with `ints` stored before `objects`
  /// are loaded as its scene.
  void Build(const nlohmann::json& objects, float step = 0.02f,
             const std::vector<std::pair<const char*, int>>& ints = {}) {
    engine.reset();
    SetLogToStderr(false);
    SetLogCapture([this](std::string_view l) { log.emplace_back(l); });
    EngineDef def = GameEngineDef();
    def.fixedStep = step;
    engine = std::make_unique<Engine>(def);
    for (auto [key, value] : ints) engine->store().SetInt(key, value);
    std::string err;
    ASSERT_TRUE(engine->LoadSceneJson(nlohmann::json{{"objects", objects}}, "Historia", &err)) << err;
    engine->Frame(step);  // objects start
  }
  /// Runs physics steps until `seconds` of game time have passed.
  void Run(float seconds) {
    const float step = engine->fixedStep();
    const int n = int(seconds / step + 0.5f);
    for (int i = 0; i < n; ++i) engine->Frame(step);
  }
  bool Shown(std::string_view name) const {
    GameObject* o = engine->FindIncludingInactive(name);
    return o && o->ActiveInHierarchy();
  }
  GameObject& Obj(std::string_view name) const {
    GameObject* o = engine->FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  SettingsStore& store() { return engine->store(); }

  /// Every window the timeline asked about was hit by some step.
  static void ExpectEveryWindowHit(const StoryTimeline& t) {
    EXPECT_FALSE(t.windows().empty());
    for (const auto& v : t.windows()) EXPECT_TRUE(v.hit) << "window " << v.from << "-" << v.to;
  }
  static int WindowsMissed(const StoryTimeline& t) {
    int n = 0;
    for (const auto& v : t.windows()) n += v.hit ? 0 : 1;
    return n;
  }
};

/// A plain object named `name`, shown or hidden.
inline nlohmann::json Plain(const std::string& name, bool active) {
  return {{"name", name}, {"active", active}};
}

/// The survivor as far as the story's triggers care: an object tagged "Player".
inline nlohmann::json Survivor() { return {{"name", "Survivor"}, {"tag", "Player"}}; }

}  // namespace rf::test
