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
#include "horde_arena.h"
#include "platform/physics/physics.h"

namespace {

using rf::bench::ArenaBox;
using rf::bench::Box2dHorde;
using rf::bench::HordeArena;
using rf::bench::PlayerPosition;
using rf::bench::WanderDirection;

constexpr float kDt = rf::bench::kHordeDt;
constexpr float kZombieRadius = Box2dHorde::kZombieRadius;
constexpr float kSightLength = rf::bench::kHordeSightLength;
constexpr float kSpeed = Box2dHorde::kSpeed;
constexpr int kWallLayer = rf::bench::kHordeWallLayer, kZombieLayer = rf::bench::kHordeZombieLayer,
              kPlayerLayer = rf::bench::kHordePlayerLayer;
constexpr uint32_t kSightMask = rf::bench::kHordeSightMask;  // 513
constexpr int kWarmupSteps = 20;
constexpr int kTimedSteps = 300;

// --- bare Box2D -----------------------------------------------------------------------------

void BM_Box2dBaseline(benchmark::State& state) {
  Box2dHorde horde(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmupSteps; ++i) horde.Step();
  const uint64_t allocsBefore = rf::bench::AllocationCount();
  for (auto _ : state) horde.Step();
  state.counters["allocs_per_step"] =
      static_cast<double>(rf::bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
  state.counters["seen_per_step"] = static_cast<double>(horde.seen()) / static_cast<double>(horde.steps());
}

// --- through PhysicsWorld -------------------------------------------------------------------

void BM_PhysicsWorldHorde(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const HordeArena scene(n);
  rf::PhysicsWorld world;
  for (const ArenaBox& w : scene.walls) {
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
