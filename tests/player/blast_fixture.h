#pragma once
// The scene the tests of rockets and explosive props share: zombie stand-ins that count the blast
// damage they receive (BombProbe, registered once in blast_fixture.cpp), and the log lines caught.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/engine_names.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/scene/registry.h"

namespace rf::test {

class BombProbe : public Behaviour {
 public:
  int hits = 0;
  float last = 0;
  void Hit(float d) {
    ++hits;
    last = d;
  }
  static void Describe(TypeBuilder<BombProbe>& t) { t.Message("RecibirDamageBomba", &BombProbe::Hit); }
};

// Zombie stand-ins; `moving` gives them a dynamic body (needed next to static blast areas).
inline std::string Enemy(const char* name, Vec2 at, bool moving = false) {
  return std::string(R"({"name":")") + name + R"(","tag":"Enemy","layer":8,"position":[)" + std::to_string(at.x) + "," +
         std::to_string(at.y) + "],\"behaviours\":[" +
         (moving ? R"({"type":"Rigidbody"},)" : "") + R"({"type":"CircleCollider","radius":0.3},{"type":"BombProbe"}]})";
}

struct BlastTest : ::testing::Test {
  Engine engine{GameEngineDef()};
  std::vector<std::string> log;
  void SetUp() override {
    SetLogToStderr(false);
    SetLogCapture([this](std::string_view l) { log.emplace_back(l); });
  }
  void TearDown() override {
    SetLogCapture(nullptr);
    SetLogToStderr(true);
  }
  void Load(const std::string& text) {
    std::string err;
    ASSERT_TRUE(engine.LoadSceneJson(nlohmann::json::parse(text), "Test", &err)) << err;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.fixedStep());
  }
  int Hits(const char* n) { return engine.FindIncludingInactive(n)->Get<BombProbe>()->hits; }
};

}  // namespace rf::test
