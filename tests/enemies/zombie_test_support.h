#pragma once
// Shared pieces of the zombie tests: a generator with scripted draws and a scene helper.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "platform/scene/engine.h"
#include "platform/scene/random.h"
#include "platform/render/sprite_renderer.h"

namespace rf::testing_support {

/// Answers RangeInclusive with scripted values (checked against the asked range); once the script is
/// used up it answers the range's minimum and counts the extra draws.
class ScriptedRandom : public Random {
 public:
  std::deque<int> script;
  int extraDraws = 0;
  int RangeInclusive(int lo, int hi) override {
    if (script.empty()) {
      ++extraDraws;
      return lo;
    }
    int v = script.front();
    script.pop_front();
    EXPECT_GE(v, lo) << "scripted draw below the asked range " << lo << ".." << hi;
    EXPECT_LE(v, hi) << "scripted draw above the asked range " << lo << ".." << hi;
    return v;
  }
};

inline GameObject* LoadScene(Engine& e, const std::string& text) {
  std::string err;
  EXPECT_TRUE(e.LoadSceneJson(nlohmann::json::parse(text), "Test", &err)) << err;
  auto all = e.AllObjects();
  return all.empty() ? nullptr : all.front();
}

inline size_t CountNamed(const Engine& e, std::string_view name) {
  size_t n = 0;
  for (GameObject* o : e.AllObjects())
    if (o->name == name && !o->IsDestroyed()) ++n;
  return n;
}

}  // namespace rf::testing_support
