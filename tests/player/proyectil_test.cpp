// Bullets: flight along the muzzle, the lifetime, walls and enemies, and the blood decals.
#include <gtest/gtest.h>

#include <map>

#include "platform/scene/engine.h"
#include "core/engine_names.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/template.h"
#include "player/proyectil.h"

namespace rf {
namespace {

// The fixed seed makes the blood draws the same on every run, so the checks on their frequency
// cannot fail by chance.
struct BulletTest : ::testing::Test {
  Engine engine{[] {
    EngineDef def = GameEngineDef();
    def.seed = 1234;
    return def;
  }()};
  GameObject* Fire(Vec2 at, float rotation) {
    const Template* t = engine.FindTemplate("Bala");
    EXPECT_NE(t, nullptr);
    return engine.Instantiate(*t, at, rotation);
  }
  int Count(std::string_view name) {
    int n = 0;
    for (GameObject* o : engine.AllObjects()) n += o->name == name && !o->IsDestroyed();
    return n;
  }
  void Load(const char* text) {
    std::string err;
    ASSERT_TRUE(engine.LoadSceneJson(nlohmann::json::parse(text), "T", &err)) << err;
  }
};

TEST_F(BulletTest, FliesAlongItsLocalUpForAboutSixteenUnits) {
  Load(R"({"objects":[]})");
  // A handle is kept, not a pointer, because the bullet is destroyed in flight; Get then returns
  // null and ends the loop.
  Handle h = Fire({0, 0}, -90)->handle();  // local up along +x
  float farthest = 0;
  for (int i = 0; i < 60 && engine.Get(h); ++i) {
    engine.Frame(engine.fixedStep());
    if (GameObject* b = engine.Get(h)) {
      farthest = b->Position().x;
      EXPECT_NEAR(b->Position().y, 0.0f, 1e-3);
    }
  }
  EXPECT_EQ(engine.Get(h), nullptr);
  // 16 units within the 0.8 s lifetime means 20 units per second, or 0.4 per step of 0.02 s, so
  // the tolerance is little more than one step.
  EXPECT_NEAR(farthest, 16.0f, 0.5f);
}

TEST_F(BulletTest, StopsAtAWallAndIgnoresTheSurvivor) {
  Load(R"({"objects":[
      {"name":"Player","tag":"Player","layer":9,"position":[2,0],"behaviours":[{"type":"CircleCollider","radius":0.4}]},
      {"name":"Wall","tag":"Pared","position":[6,0],"behaviours":[{"type":"BoxCollider","size":[0.5,4]}]}]})");
  Handle h = Fire({0, 0}, -90)->handle();
  float last = 0;
  int frames = 0;
  for (; frames < 40 && engine.Get(h); ++frames) {
    engine.Frame(engine.fixedStep());
    if (GameObject* b = engine.Get(h)) last = b->Position().x;
  }
  EXPECT_GT(last, 2.5f);    // flew through the survivor
  EXPECT_LE(last, 6.5f);    // and no further than the wall
  // At 0.4 per step the wall at x = 6 is reached after about 15 frames, whereas the lifetime alone
  // would last 40.
  EXPECT_LT(frames, 20);    // well before its 0.8 s lifetime
}

TEST_F(BulletTest, AnEnemyStopsItAndSevenInEighteenHitsLeaveOneOfSevenDecals) {
  // The zombie stands far from the bullet, so the only contact is the one the test makes by
  // calling OnTriggerEnter.
  Load(R"({"objects":[{"name":"Zombie","tag":"Enemy","position":[50,50]}]})");
  GameObject* bullet = Fire({1, 1}, 30);
  engine.Frame(engine.fixedStep());
  GameObject* zombie = engine.Find("Zombie");
  Proyectil* p = bullet->Get<Proyectil>();
  p->OnTriggerEnter(*zombie);
  EXPECT_TRUE(bullet->IsDestroyed());

  // The first bullet is destroyed by its hit, so a second one makes the draws.
  GameObject* other = Fire({0, 0}, 0);
  Proyectil* q = other->Get<Proyectil>();
  const int draws = 18000;
  // No frame runs between the draws and the count, so the decals all still exist as objects when
  // they are counted.
  for (int i = 0; i < draws; ++i) q->DejarSangreSuelo();
  std::map<std::string, int> decals;
  int total = 0;
  for (GameObject* o : engine.AllObjects())
    if (o->name.rfind("Sangre", 0) == 0) {
      ++decals[o->name];
      ++total;
      EXPECT_GT(o->Depth(), 0.0f) << "on the floor, under the characters at depth 0";
    }
  // About 7000 decals are expected from 18000 draws, give or take 270. Each of the seven kinds
  // should come up about 1000 times, give or take 144.
  EXPECT_NEAR(double(total) / draws, 7.0 / 18.0, 0.015);
  ASSERT_EQ(decals.size(), 7u);
  for (auto& [name, n] : decals) EXPECT_NEAR(double(n) / draws, 1.0 / 18.0, 0.008) << name;
}

}  // namespace
}  // namespace rf
