// The game's horde through the real engine, against the lean bare Box2D horde of horde_arena.h, and
// an idle engine.
//
// The game's horde: N copies of the shipped "Zombie" template chase a survivor-like object (tag
// "Player", layer 9, the survivor template's body and colliders) that walks a circle in the walled
// arena of the physics benchmarks; walls are "Pared" objects on layer 0. Every step is one
// Engine::Frame of one fixed step (behaviours, physics, contacts, animators, visibility, store commit).
// Zombies only act while visible: the camera sees the whole arena, so the visibility system makes
// every zombie visible on the first frame.
//
// BM_HordeOverLean/N: the game's horde against the lean bare Box2D horde of the same N, interleaved.
// BM_Horde/N: the game's horde alone, for profiles and the allocations of settled steps.
// BM_EngineIdle: one engine frame (one fixed step) over 1,000 objects whose behaviours do no work,
// with the camera first as in the game's scenes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "core/engine_names.h"
#include "enemies/zombie1_movement.h"
#include "horde_arena.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/template.h"

namespace {

using Clock = std::chrono::steady_clock;
using rf::bench::HordeArena;

constexpr float kDt = rf::bench::kHordeDt;
constexpr int kWarmupSteps = 500;  // zombies spot the survivor and crowd in; buffers reach their size

nlohmann::json Vec(float x, float y) { return nlohmann::json::array({x, y}); }

// Walls and pillars ("Pared", layer 0) and the survivor stand-in, as a scene document.
nlohmann::json ArenaScene(const HordeArena& arena) {
  nlohmann::json objects = nlohmann::json::array();
  // A camera that sees the whole arena, so the visibility system reports every zombie visible.
  objects.push_back({{"name", "Main Camera"},
                     {"behaviours", {{{"type", "ViewCamera"}, {"size", arena.half + 2.0f}}}}});
  for (const rf::bench::ArenaBox& w : arena.walls) {
    objects.push_back({{"name", "Pared"},
                       {"tag", "Pared"},
                       {"layer", rf::bench::kHordeWallLayer},
                       {"position", Vec(w.x, w.y)},
                       {"behaviours", {{{"type", "BoxCollider"}, {"size", Vec(2 * w.hx, 2 * w.hy)}}}}});
  }
  const b2Vec2 p = rf::bench::PlayerPosition(0);
  objects.push_back({{"name", "Player"},
                     {"tag", "Player"},
                     {"layer", rf::bench::kHordePlayerLayer},
                     {"position", Vec(p.x, p.y)},
                     {"behaviours",
                      {{{"type", "Rigidbody"}, {"bodyType", "dynamic"}, {"linearDamping", 10}},
                       {{"type", "CircleCollider"}, {"radius", 0.4}},
                       {{"type", "CircleCollider"}, {"isTrigger", true}, {"radius", 0.9}}}}});
  return {{"objects", objects}};
}

// The game's horde of n zombies, started and made visible.
struct GameHorde {
  rf::Engine engine{rf::GameEngineDef()};
  rf::Rigidbody* player = nullptr;
  std::vector<rf::Zombie1Movement*> zombies;
  int step = 0;
  std::string error;

  explicit GameHorde(int n) {
    const HordeArena arena(n);
    if (!engine.LoadSceneJson(ArenaScene(arena), "Horde", &error)) return;
    player = engine.Find("Player")->Get<rf::Rigidbody>();
    const rf::Template* zombie = engine.FindTemplate("Zombie", &error);
    if (!zombie) return;
    for (const b2Vec2& z : arena.zombies) {
      rf::GameObject* o = engine.Instantiate(*zombie, {z.x, z.y}, 0.0f);
      if (!o || !o->Get<rf::Zombie1Movement>()) {
        error = "the Zombie template did not copy";
        return;
      }
      zombies.push_back(o->Get<rf::Zombie1Movement>());
    }
    Step();  // starts: every zombie finds the survivor and is seen by the camera
    for (rf::Zombie1Movement* z : zombies)
      if (!z->activo) error = "a zombie was not made visible by the camera";
  }

  // One frame of exactly one fixed step, with the survivor moved along its path first.
  void Step() {
    const b2Vec2 t = rf::bench::PlayerPosition(step + 1);
    player->MovePosition({t.x, t.y});
    const uint64_t before = engine.fixedStepCount();
    engine.Frame(kDt);
    if (engine.fixedStepCount() != before + 1) error = "a frame did not run exactly one fixed step";
    ++step;
  }

  int Chasing() const {
    int c = 0;
    for (const rf::Zombie1Movement* z : zombies) c += z->acabaDePerderPlayer;  // set on every chase step
    return c;
  }
};

// The game's horde alone at N, after the warm-up, for kSettledSteps steps: what a profile of the step
// should look at (perf record ... --benchmark_filter=BM_Horde/1000), and whether a settled step still
// takes heap memory. Counters: allocs_per_step (every heap allocation of the timed steps, Box2D's
// included), chasing (zombies chasing or walking back per step).
constexpr int kSettledSteps = 3000;

void BM_Horde(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  GameHorde horde(n);
  for (int i = 0; i < kWarmupSteps && horde.error.empty(); ++i) horde.Step();
  if (!horde.error.empty()) {
    state.SkipWithError(horde.error.c_str());
    return;
  }
  uint64_t allocs = 0;
  int64_t chasing = 0;
  for (auto _ : state) {
    const uint64_t a0 = rf::bench::AllocationCount();
    const auto t0 = Clock::now();
    horde.Step();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    allocs += rf::bench::AllocationCount() - a0;
    chasing += horde.Chasing();
  }
  if (!horde.error.empty()) {
    state.SkipWithError(horde.error.c_str());
    return;
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["allocs_per_step"] = static_cast<double>(allocs) / steps;
  state.counters["chasing"] = static_cast<double>(chasing) / steps;
}
BENCHMARK(BM_Horde)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(kSettledSteps)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The game's horde and the lean bare Box2D horde of the same N (and the game's horde of 2N, for N up
// to 2000) in alternating blocks of kBlockSteps steps within every repetition, so a burst of load
// from elsewhere on the machine lands on all sides alike; a block is long enough (about a second of
// game time) that the cache a block finds cold does not swing a figure (`cold_first_step` shows what
// the first step of a block costs over the block's mean). Every world first runs the warm-up, long
// enough for the crowd to settle around the survivor. The benchmark's time is the game step at N.
// Counters: ratio (game step over lean step, wall time), twice_over_n (game step at 2N over that at
// N), the same two in the thread's processor time (cpu_ratio, cpu_twice_over_n: what the steps cost
// when the machine's other work takes the processor away in between), lean_us, allocs_per_step (the
// game at N, after the warm-up), chasing (zombies chasing per step).
constexpr int kBlockSteps = 50;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall and processor time of one block of steps, and the wall time of its first step.
struct BlockTime {
  double wall = 0, cpu = 0, first = 0;
  BlockTime& operator+=(const BlockTime& b) {
    wall += b.wall;
    cpu += b.cpu;
    first += b.first;
    return *this;
  }
};

template <class Step>
BlockTime TimeBlock(Step&& step) {
  const double c0 = ThreadCpuSeconds();
  const auto t0 = Clock::now();
  step();
  const auto t1 = Clock::now();
  for (int i = 1; i < kBlockSteps; ++i) step();
  return {std::chrono::duration<double>(Clock::now() - t0).count(), ThreadCpuSeconds() - c0,
          std::chrono::duration<double>(t1 - t0).count()};
}

void BM_HordeOverLean(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool twice = n <= 2000;
  rf::bench::LeanBox2dHorde baseline(n);
  GameHorde horde(n);
  std::unique_ptr<GameHorde> horde2 = twice ? std::make_unique<GameHorde>(2 * n) : nullptr;
  for (int i = 0; i < kWarmupSteps && horde.error.empty(); ++i) {
    baseline.Step();
    horde.Step();
    if (horde2) horde2->Step();
  }
  const std::string error = !horde.error.empty() ? horde.error : horde2 ? horde2->error : std::string();
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  BlockTime game, lean, game2;
  uint64_t allocs = 0;
  int64_t chasing = 0;
  for (auto _ : state) {
    const uint64_t a0 = rf::bench::AllocationCount();
    const BlockTime g = TimeBlock([&] { horde.Step(); });
    allocs += rf::bench::AllocationCount() - a0;
    chasing += horde.Chasing();
    lean += TimeBlock([&] { baseline.Step(); });
    if (horde2) game2 += TimeBlock([&] { horde2->Step(); });
    state.SetIterationTime(g.wall / kBlockSteps);
    game += g;
  }
  if (!horde.error.empty()) {
    state.SkipWithError(horde.error.c_str());
    return;
  }
  const double steps = static_cast<double>(state.iterations()) * kBlockSteps;
  state.counters["lean_us"] = lean.wall / steps * 1e6;
  state.counters["ratio"] = game.wall / lean.wall;
  state.counters["cpu_ratio"] = game.cpu / lean.cpu;
  if (horde2) {
    state.counters["twice_over_n"] = game2.wall / game.wall;
    state.counters["cpu_twice_over_n"] = game2.cpu / game.cpu;
  }
  state.counters["cold_first_step"] = game.first / (game.wall / kBlockSteps);
  state.counters["allocs_per_step"] = static_cast<double>(allocs) / steps;
  state.counters["chasing"] = static_cast<double>(chasing) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HordeOverLean)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(12)
    ->UseManualTime()->Unit(benchmark::kMicrosecond);

// 1,000 objects that do nothing per step: pictures, and every tenth a piece of static scenery.
void BM_EngineIdle(benchmark::State& state) {
  rf::Engine engine{rf::GameEngineDef()};
  nlohmann::json objects = nlohmann::json::array();
  objects.push_back({{"name", "Main Camera"}, {"behaviours", {{{"type", "ViewCamera"}}}}});
  for (int i = 0; i < 1000; ++i) {
    nlohmann::json behaviours = {{{"type", "SpriteRenderer"}, {"sprite", "Zombies/Zombie/Andar1"}}};
    if (i % 10 == 0) behaviours.push_back({{"type", "BoxCollider"}, {"size", Vec(1, 1)}});
    objects.push_back({{"name", "Idle " + std::to_string(i)},
                       {"position", Vec(static_cast<float>(i % 40) * 2.0f, static_cast<float>(i / 40) * 2.0f)},
                       {"behaviours", behaviours}});
  }
  std::string error;
  if (!engine.LoadSceneJson({{"objects", objects}}, "Idle", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 20; ++i) engine.Frame(kDt);
  const uint64_t steps0 = engine.fixedStepCount();
  const uint64_t allocs0 = rf::bench::AllocationCount();
  for (auto _ : state) engine.Frame(kDt);
  const double steps = static_cast<double>(state.iterations());
  state.counters["allocs_per_step"] = static_cast<double>(rf::bench::AllocationCount() - allocs0) / steps;
  state.counters["fixed_steps_per_frame"] = static_cast<double>(engine.fixedStepCount() - steps0) / steps;
}
BENCHMARK(BM_EngineIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
