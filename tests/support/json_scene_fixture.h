#pragma once
// A fixture for the tests of one behaviour in a small scene written as JSON: the game's engine
// set-up, the scene loaded by the engine's own loader, fixed steps, objects found by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/engine_names.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf::test {

struct JsonSceneTest : ::testing::Test {
  Engine engine{GameEngineDef()};
  /// Loads `text` (a scene file's contents) as the scene "Test".
  void Load(const char* text) {
    std::string err;
    ASSERT_TRUE(engine.LoadSceneJson(nlohmann::json::parse(text), "Test", &err)) << err;
  }
  /// Runs `n` fixed steps.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.fixedStep());
  }
  /// The object named `n`, active or not (the test fails on a null one).
  GameObject& Obj(const char* n) { return *engine.FindIncludingInactive(n); }
};

}  // namespace rf::test
