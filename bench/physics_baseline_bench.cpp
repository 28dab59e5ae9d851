// The horde workload: N zombie circles in a walled arena with pillars and one player. Every step each
// zombie casts one sight ray of length 11 toward the player against walls + player (layers 0 and 9)
// and takes one commanded move, then the world steps 0.02 s.
//
// BM_Box2dBaseline/N does it on a bare b2World (plain b2World::RayCast filtered by category in the
// callback, moves by setting the velocity). BM_PhysicsWorldHorde/N does the same through
// rf::PhysicsWorld (masked RayCast, MovePosition, Step with its contact events). Both run the same
// scene for the same number of steps; read the ratio of their times per N in one run.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "alloc_counter.h"
#include "platform/physics.h"

namespace {

constexpr float kDt = 0.02f;
constexpr float kZombieRadius = 0.3f;
constexpr float kSightLength = 11.0f;
constexpr float kSpeed = 1.2f;
constexpr int kWallLayer = 0, kZombieLayer = 8, kPlayerLayer = 9;
constexpr uint32_t kSightMask = (1u << kWallLayer) | (1u << kPlayerLayer);  // 513
constexpr int kWarmupSteps = 20;
constexpr int kTimedSteps = 300;

struct Box {
  float x, y, hx, hy;
};

// The same scene for both worlds, from a fixed seed.
struct Scene {
  float half = 0;  // arena half side
  std::vector<Box> walls;
  std::vector<b2Vec2> zombies;

  explicit Scene(int n) {
    half = std::sqrt(static_cast<float>(n)) * 0.8f + 4.0f;
    const float t = 0.5f;
    walls = {{0, half + t, half + t, t}, {0, -half - t, half + t, t},
             {half + t, 0, t, half + t}, {-half - t, 0, t, half + t}};
    for (float x = -half + 6; x < half - 3; x += 8) {  // pillars that block sight
      for (float y = -half + 6; y < half - 3; y += 8) walls.push_back({x, y, 0.75f, 0.75f});
    }
    uint32_t s = 12345;
    auto next = [&s] {
      s = s * 1664525u + 1013904223u;
      return static_cast<float>(s >> 8) / 16777216.0f;
    };
    for (int i = 0; i < n; ++i) zombies.push_back({(next() * 2 - 1) * (half - 1), (next() * 2 - 1) * (half - 1)});
  }
};

// Wander direction of zombie i at a step: changes every 50 steps, fixed by a hash.
b2Vec2 WanderDirection(int i, int step) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(step / 50) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  const float a = static_cast<float>(h & 0xFFFF) / 65536.0f * 2 * b2_pi;
  return {std::cos(a), std::sin(a)};
}

b2Vec2 PlayerPosition(int step) {
  const float a = static_cast<float>(step) * kDt * 0.5f;
  return {3.0f * std::cos(a), 3.0f * std::sin(a)};
}

// --- bare Box2D -----------------------------------------------------------------------------

struct ClosestMasked final : b2RayCastCallback {
  uint16_t mask = 0;
  b2Fixture* hit = nullptr;
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
    if ((f->GetFilterData().categoryBits & mask) == 0) return -1.0f;
    hit = f;
    return fraction;
  }
};

void BM_Box2dBaseline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Scene scene(n);
  b2World world(b2Vec2(0, 0));
  auto fixture = [](b2Body* b, const b2Shape& shape, int layer) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0.4f;
    fd.filter.categoryBits = static_cast<uint16_t>(1u << layer);
    b->CreateFixture(&fd);
  };
  for (const Box& w : scene.walls) {
    b2BodyDef bd;
    bd.position.Set(w.x, w.y);
    b2PolygonShape box;
    box.SetAsBox(w.hx, w.hy);
    fixture(world.CreateBody(&bd), box, kWallLayer);
  }
  b2CircleShape zombieShape;
  zombieShape.m_radius = kZombieRadius;
  std::vector<b2Body*> zombies;
  for (const b2Vec2& p : scene.zombies) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = p;
    b2Body* b = world.CreateBody(&bd);
    fixture(b, zombieShape, kZombieLayer);
    zombies.push_back(b);
  }
  b2BodyDef pd;
  pd.type = b2_dynamicBody;
  pd.position = PlayerPosition(0);
  b2Body* player = world.CreateBody(&pd);
  b2CircleShape playerShape;
  playerShape.m_radius = 0.5f;
  fixture(player, playerShape, kPlayerLayer);

  int step = 0;
  int64_t seen = 0;
  auto oneStep = [&] {
    const b2Vec2 target = PlayerPosition(step + 1);
    player->SetLinearVelocity((1.0f / kDt) * (target - player->GetPosition()));
    const b2Vec2 pp = player->GetPosition();
    for (int i = 0; i < n; ++i) {
      b2Body* z = zombies[i];
      const b2Vec2 zp = z->GetPosition();
      b2Vec2 dir = pp - zp;
      if (dir.Normalize() > 0) {
        ClosestMasked cb;
        cb.mask = static_cast<uint16_t>(kSightMask);
        world.RayCast(&cb, zp, zp + kSightLength * dir);
        seen += cb.hit && cb.hit->GetBody() == player;
      }
      z->SetLinearVelocity(kSpeed * WanderDirection(i, step));
    }
    world.Step(kDt, 8, 3);
    ++step;
  };
  for (int i = 0; i < kWarmupSteps; ++i) oneStep();
  const uint64_t allocsBefore = rf::bench::AllocationCount();
  for (auto _ : state) oneStep();
  state.counters["allocs_per_step"] =
      static_cast<double>(rf::bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
  state.counters["seen_per_step"] = static_cast<double>(seen) / static_cast<double>(step);
}

// --- through PhysicsWorld -------------------------------------------------------------------

void BM_PhysicsWorldHorde(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Scene scene(n);
  rf::PhysicsWorld world;
  for (const Box& w : scene.walls) {
    rf::BodyDef bd;
    bd.type = rf::BodyType::Static;
    bd.position = {w.x, w.y};
    rf::BoxDef box;
    box.size = {2 * w.hx, 2 * w.hy};
    box.layer = kWallLayer;
    world.AddBox(world.CreateBody(bd), box);
  }
  std::vector<rf::BodyId> zombies;
  for (size_t i = 0; i < scene.zombies.size(); ++i) {
    rf::BodyDef bd;
    bd.position = {scene.zombies[i].x, scene.zombies[i].y};
    bd.user = i + 1;
    rf::CircleDef c;
    c.radius = kZombieRadius;
    c.layer = kZombieLayer;
    zombies.push_back(world.CreateBody(bd));
    world.AddCircle(zombies.back(), c);
  }
  rf::BodyDef pd;
  pd.position = {PlayerPosition(0).x, PlayerPosition(0).y};
  pd.user = 1000000;
  const rf::BodyId player = world.CreateBody(pd);
  rf::CircleDef pc;
  pc.radius = 0.5f;
  pc.layer = kPlayerLayer;
  world.AddCircle(player, pc);

  int step = 0;
  int64_t seen = 0, events = 0;
  auto oneStep = [&] {
    const b2Vec2 target = PlayerPosition(step + 1);
    world.MovePosition(player, {target.x, target.y});
    const rf::Vec2 pp = world.Position(player);
    for (int i = 0; i < n; ++i) {
      const rf::BodyId z = zombies[i];
      const rf::Vec2 zp = world.Position(z);
      const auto hit = world.RayCast(zp, pp - zp, kSightLength, kSightMask);
      seen += hit && hit->body == player;
      const b2Vec2 d = WanderDirection(i, step);
      world.MovePosition(z, zp + rf::Vec2{d.x, d.y} * (kSpeed * kDt));
    }
    world.Step(kDt);
    events += static_cast<int64_t>(world.Events().size());
    ++step;
  };
  for (int i = 0; i < kWarmupSteps; ++i) oneStep();
  const uint64_t allocsBefore = rf::bench::AllocationCount();
  for (auto _ : state) oneStep();
  state.counters["allocs_per_step"] =
      static_cast<double>(rf::bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
  state.counters["seen_per_step"] = static_cast<double>(seen) / static_cast<double>(step);
  state.counters["events_per_step"] = static_cast<double>(events) / static_cast<double>(step);
}

BENCHMARK(BM_Box2dBaseline)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(kTimedSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsWorldHorde)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(kTimedSteps)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
