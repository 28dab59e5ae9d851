// The bot playing the first level headless, as `refugio --headless --autoplay --scene SampleScene`
// does: the level as shipped, against the same level with copies of the shipped "Zombie" template
// added until it holds 300 (spread over the floor the survivor can walk to, at least 10 units from
// him). A frame is the bot's look at the scene and its presses, then one engine frame of one fixed
// step, with nothing drawn.
//
// BM_BotLevelCrowdedOverShipped: both levels run in alternating blocks of 20 frames within every
// repetition (after 100 frames of warm-up each), so load from elsewhere lands on both alike.
// The time is the crowded level's frame. Counters: `speed_ratio` (frames per second with 300 zombies
// over those with the shipped ones; the frame's cost should not grow with what is off screen),
// `fps_shipped`, `fps_crowded`, `zombies_shipped`, `zombies_crowded`.
//
// BM_BotShareOfFrame/<scene>: the bot playing a scene as shipped (the first level, the house), each
// frame's bot look and engine frame timed apart. The time is a whole frame. Counters: `bot_share`
// (the bot's part of the frame's processor time; target at most a quarter), `bot_us` and `engine_us`
// per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/nav_grid.h"
#include "core/engine_names.h"
#include "enemies/zombie1_movement.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/template.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLevel = "SampleScene";
constexpr int kCrowd = 300;
constexpr int kWarmupFrames = 100;
constexpr int kBlockFrames = 20;
constexpr float kDt = 0.02f;
constexpr uint32_t kWallMask = 1u << 0;

int CountZombies(rf::Engine& engine) {
  int n = 0;
  for (rf::GameObject* o : engine.AllObjects()) n += o->Get<rf::Zombie1Movement>() != nullptr;
  return n;
}

struct BotLevel {
  rf::Engine engine{[] {
    rf::EngineDef def = rf::GameEngineDef();
    def.seed = 7;
    return def;
  }()};
  rf::AutoplayBot bot;
  int zombies = 0;
  std::string error;

  explicit BotLevel(int wanted, const char* scene = kLevel) {
    if (!engine.LoadSceneNow(scene, &error)) return;
    engine.Frame(kDt);  // the scene's objects start
    zombies = CountZombies(engine);
    if (wanted > zombies) AddZombies(wanted - zombies);
    zombies = CountZombies(engine);
  }

  void AddZombies(int n) {
    rf::GameObject* player = engine.Find("Player");
    const std::optional<rf::Engine::Bounds> bounds = engine.SceneBounds();
    const rf::Template* zombie = engine.FindTemplate("Zombie", &error);
    if (!player || !bounds || !zombie) {
      if (error.empty()) error = "the level has no survivor or no map";
      return;
    }
    const rf::Vec2 me = player->Position();
    rf::NavGrid grid;
    grid.Build(engine, bounds->min, bounds->max, 1.0f, 0.5f);
    grid.Flood(me);
    std::vector<rf::Vec2> places;
    for (float y = bounds->min.y + 0.5f; y < bounds->max.y; y += 1.0f)
      for (float x = bounds->min.x + 0.5f; x < bounds->max.x; x += 1.0f)
        if (rf::Distance(rf::Vec2{x, y}, me) >= 10.0f && grid.StepsTo({x, y}) < 1000000 &&
            rf::OverlapCircle(engine, {x, y}, 0.5f, kWallMask, false).empty())
          places.push_back({x, y});
    if (places.empty()) {
      error = "no floor to put zombies on";
      return;
    }
    rf::Random random(11);
    for (int i = 0; i < n; ++i) {
      const rf::Vec2 at = places[size_t(random.RangeInclusive(0, int(places.size()) - 1))];
      engine.Instantiate(*zombie, at, 0.0f);
    }
  }

  void Frame() {
    bot.Frame(engine);
    engine.Frame(kDt);
  }
};

void BM_BotLevelCrowdedOverShipped(benchmark::State& state) {
  auto shipped = std::make_unique<BotLevel>(0);
  auto crowded = std::make_unique<BotLevel>(kCrowd);
  for (BotLevel* l : {shipped.get(), crowded.get()})
    if (!l->error.empty()) {
      state.SkipWithError(l->error.c_str());
      return;
    }
  for (int i = 0; i < kWarmupFrames; ++i) {
    shipped->Frame();
    crowded->Frame();
  }
  double shippedSeconds = 0, crowdedSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kBlockFrames; ++i) shipped->Frame();
    const auto t1 = Clock::now();
    for (int i = 0; i < kBlockFrames; ++i) crowded->Frame();
    const auto t2 = Clock::now();
    shippedSeconds += std::chrono::duration<double>(t1 - t0).count();
    const double c = std::chrono::duration<double>(t2 - t1).count();
    crowdedSeconds += c;
    state.SetIterationTime(c / kBlockFrames);
  }
  const double frames = double(state.iterations()) * kBlockFrames;
  state.counters["fps_shipped"] = frames / shippedSeconds;
  state.counters["fps_crowded"] = frames / crowdedSeconds;
  state.counters["speed_ratio"] = shippedSeconds / crowdedSeconds;
  state.counters["zombies_shipped"] = shipped->zombies;
  state.counters["zombies_crowded"] = crowded->zombies;
}
BENCHMARK(BM_BotLevelCrowdedOverShipped)->Iterations(30)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The processor time this thread has used, in seconds: on a shared machine it does not count the
// time the thread waited for a core.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

void BM_BotShareOfFrame(benchmark::State& state, const char* scene) {
  BotLevel level(0, scene);
  if (!level.error.empty()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  for (int i = 0; i < kWarmupFrames; ++i) level.Frame();
  double botSeconds = 0, engineSeconds = 0;
  for (auto _ : state) {
    double wall = 0;
    for (int i = 0; i < kBlockFrames; ++i) {
      const auto w0 = Clock::now();
      const double t0 = ThreadSeconds();
      level.bot.Frame(level.engine);
      const double t1 = ThreadSeconds();
      level.engine.Frame(kDt);
      const double t2 = ThreadSeconds();
      wall += std::chrono::duration<double>(Clock::now() - w0).count();
      botSeconds += t1 - t0;
      engineSeconds += t2 - t1;
    }
    state.SetIterationTime(wall / kBlockFrames);
  }
  const double frames = double(state.iterations()) * kBlockFrames;
  state.counters["bot_share"] = botSeconds / std::max(1e-12, botSeconds + engineSeconds);
  state.counters["bot_us"] = 1e6 * botSeconds / frames;
  state.counters["engine_us"] = 1e6 * engineSeconds / frames;
}
BENCHMARK_CAPTURE(BM_BotShareOfFrame, SampleScene, "SampleScene")
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BotShareOfFrame, Casa2, "Casa2")->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
