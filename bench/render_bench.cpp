// Cost of a frame of 10,000 small sprites that lie mostly outside the view, against an empty
// frame, through the software renderer. Off-target sprites must cost next to nothing.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/log.h"
#include "core/engine_names.h"
#include "platform/render/renderer_sdl.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 10000;

struct Scene {
  std::unique_ptr<rf::SdlRenderer> renderer;
  rf::Sprite sprite;
  std::vector<rf::RectF> rects;
  std::vector<uint32_t> visible;
};

// 10,000 16-px sprites spread evenly over a world 20 × 20 screens large: about 25 on screen.
Scene MakeScene() {
  Scene s;
  std::string error;
  s.renderer = rf::SdlRenderer::Software(kWidth, kHeight, &error);
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, 200, 80, 40, 255));
  s.sprite = rf::Sprite::FromSurface(surf);
  s.visible.reserve(kSprites);
  const int perRow = 100;
  const float stepX = kWidth * 20.0f / perRow, stepY = kHeight * 20.0f / (kSprites / perRow);
  for (int i = 0; i < kSprites; ++i) {
    s.rects.push_back({(i % perRow) * stepX - kWidth * 10.0f, (i / perRow) * stepY - kHeight * 10.0f, 16, 16});
  }
  return s;
}

void EmptyFrame(Scene& s) {
  s.renderer->BeginFrame({20, 20, 20, 255});
  s.renderer->EndFrame();
}

// Culls the batch against the view, then draws what is left.
void SpriteFrame(Scene& s) {
  s.renderer->BeginFrame({20, 20, 20, 255});
  rf::PointF size = s.renderer->OutputSize();
  s.visible.clear();
  rf::CullToView(s.rects, {0.0f, 0.0f, size.x, size.y}, s.visible);
  for (uint32_t i : s.visible) s.renderer->DrawSprite(s.sprite, s.rects[i], 0.0f);
  s.renderer->EndFrame();
}

// Hands every sprite to DrawSprite and lets it reject the off-target ones.
void UnculledSpriteFrame(Scene& s) {
  s.renderer->BeginFrame({20, 20, 20, 255});
  for (const rf::RectF& r : s.rects) s.renderer->DrawSprite(s.sprite, r, 0.0f);
  s.renderer->EndFrame();
}

void BM_EmptyFrame(benchmark::State& state) {
  Scene s = MakeScene();
  for (auto _ : state) EmptyFrame(s);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_MostlyOffscreenSprites(benchmark::State& state) {
  Scene s = MakeScene();
  for (auto _ : state) SpriteFrame(s);
  s.renderer->ResetStats();
  SpriteFrame(s);
  state.counters["drawn"] = s.renderer->Stats().sprites - s.renderer->Stats().spritesCulled;
}
BENCHMARK(BM_MostlyOffscreenSprites)->Unit(benchmark::kMicrosecond);

void BM_MostlyOffscreenSpritesUnculled(benchmark::State& state) {
  Scene s = MakeScene();
  for (auto _ : state) UnculledSpriteFrame(s);
}
BENCHMARK(BM_MostlyOffscreenSpritesUnculled)->Unit(benchmark::kMicrosecond);

// Both frames alternately in one run; "ratio" is sprite-frame time / empty-frame time
// (target ≤ 1.1).
void BM_SpritesOverEmptyRatio(benchmark::State& state) {
  Scene s = MakeScene();
  using Clock = std::chrono::steady_clock;
  Clock::duration empty{}, sprites{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    EmptyFrame(s);
    auto t1 = Clock::now();
    SpriteFrame(s);
    auto t2 = Clock::now();
    empty += t1 - t0;
    sprites += t2 - t1;
  }
  state.counters["ratio"] = static_cast<double>(sprites.count()) / static_cast<double>(empty.count());
}
BENCHMARK(BM_SpritesOverEmptyRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

// The same through the engine: 10,000 blood decals as scene objects with SpriteRenderers, spread
// over a world 20 x 20 views large (about 25 in view), against a scene with only the camera. The
// render system's frame (visibility pass, drawing, present) on a software surface:
//   ratio       decal frame / empty frame (target <= 1.1); includes the pixels of the decals in view
//   offViewCost decal frame / a frame with only the decals that lie in view: what the 9,975 decals
//               out of view cost
//   engineRatio the whole engine frame, for reference (it also walks every object's behaviours for
//               the step and frame hooks).
#include "platform/scene/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace {

struct EngineScene {
  std::unique_ptr<rf::Engine> engine;
  std::unique_ptr<rf::SdlRenderer> renderer;
  rf::RenderSystem* render = nullptr;
};

// Only decals inside this world rectangle are made when `inViewOnly` is set (the camera's view).
bool InView(rf::Vec2 p) { return std::fabs(p.x) < 8.9f + 0.2f && std::fabs(p.y) < 5.0f + 0.2f; }

EngineScene MakeEngineScene(int decals, bool inViewOnly = false) {
  EngineScene s;
  s.engine = std::make_unique<rf::Engine>(rf::GameEngineDef());
  std::string err;
  nlohmann::json doc = {{"objects", nlohmann::json::array()}};
  doc["objects"].push_back({{"name", "Cam"}, {"behaviours", {{{"type", "ViewCamera"}, {"size", 5}}}}});
  s.engine->LoadSceneJson(doc, "Bench", &err);
  const int perRow = 100;
  const float worldW = 20 * 17.78f, worldH = 20 * 10.0f;
  for (int i = 0; i < decals; ++i) {
    rf::Vec2 at{(i % perRow) * worldW / perRow - worldW / 2, (i / perRow) * worldH / (decals / perRow) - worldH / 2};
    if (inViewOnly && !InView(at)) continue;
    rf::GameObject* o = s.engine->CreateObject("Sangre");
    auto* sr = o->Add<rf::SpriteRenderer>();
    sr->sprite = "Efectos/Sangre" + std::to_string(1 + i % 7);
    sr->size = {0.25f, 0.25f};
    o->local.depth = 5;
    o->SetPosition(at);
  }
  s.renderer = rf::SdlRenderer::Software(kWidth, kHeight, &err);
  s.render = s.engine->GetSystem<rf::RenderSystem>();
  s.render->SetRenderer(s.renderer.get());
  s.engine->Frame(0.02f);  // load the sprites, settle the grid
  return s;
}

void BM_EngineDecalsOverEmptyRatio(benchmark::State& state) {
  rf::SetLogToStderr(false);
  EngineScene empty = MakeEngineScene(0);
  EngineScene decals = MakeEngineScene(kSprites);
  EngineScene seen = MakeEngineScene(kSprites, true);
  using Clock = std::chrono::steady_clock;
  Clock::duration e{}, d{}, v{}, ee{}, ed{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    empty.render->Frame(0.02f);
    auto t1 = Clock::now();
    decals.render->Frame(0.02f);
    auto t2 = Clock::now();
    seen.render->Frame(0.02f);
    auto t3 = Clock::now();
    e += t1 - t0;
    d += t2 - t1;
    v += t3 - t2;
  }
  for (int i = 0; i < 50; ++i) {
    auto t0 = Clock::now();
    empty.engine->Frame(0.02f);
    auto t1 = Clock::now();
    decals.engine->Frame(0.02f);
    auto t2 = Clock::now();
    ee += t1 - t0;
    ed += t2 - t1;
  }
  state.counters["ratio"] = static_cast<double>(d.count()) / static_cast<double>(e.count());
  state.counters["offViewCost"] = static_cast<double>(d.count()) / static_cast<double>(v.count());
  state.counters["inViewScene"] = seen.render->visibilityStats().visible;
  state.counters["engineRatio"] = static_cast<double>(ed.count()) / static_cast<double>(ee.count());
  state.counters["drawn"] = decals.render->visibilityStats().visible;
  state.counters["tested"] = decals.render->visibilityStats().candidates;
  empty.render->SetRenderer(nullptr);
  decals.render->SetRenderer(nullptr);
  seen.render->SetRenderer(nullptr);
}
BENCHMARK(BM_EngineDecalsOverEmptyRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

// Blood decals as the game makes them: copies of the shipped templates "Sangre1" .. "Sangre7" at
// random rotations, scattered over a 60 x 60 area about the camera (about one in twenty lies in the
// view), against the same scene without them. Both engines render to software surfaces and run whole
// frames (one fixed step, behaviours, visibility, drawing, present) alternately within the run.
// Counter ratio: the engine frame with N decals over the frame without.
namespace {

EngineScene MakeRealDecalScene(int decals) {
  EngineScene s;
  s.engine = std::make_unique<rf::Engine>(rf::GameEngineDef());
  std::string err;
  nlohmann::json doc = {{"objects", nlohmann::json::array()}};
  doc["objects"].push_back({{"name", "Main Camera"}, {"behaviours", {{{"type", "ViewCamera"}, {"size", 5}}}}});
  s.engine->LoadSceneJson(doc, "Bench", &err);
  std::vector<const rf::Template*> blood;
  for (int i = 1; i <= 7; ++i)
    if (const rf::Template* t = s.engine->FindTemplate("Sangre" + std::to_string(i), &err)) blood.push_back(t);
  uint32_t seed = 777;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < decals && !blood.empty(); ++i) {
    const rf::Vec2 at{(next() * 2 - 1) * 30.0f, (next() * 2 - 1) * 30.0f};
    s.engine->Instantiate(*blood[static_cast<size_t>(i) % blood.size()], at, next() * 360.0f);
  }
  s.renderer = rf::SdlRenderer::Software(kWidth, kHeight, &err);
  s.render = s.engine->GetSystem<rf::RenderSystem>();
  s.render->SetRenderer(s.renderer.get());
  for (int i = 0; i < 3; ++i) s.engine->Frame(0.02f);  // loads the sprites, settles the grid
  return s;
}

void BM_DecalsRealOverEmpty(benchmark::State& state) {
  rf::SetLogToStderr(false);
  EngineScene empty = MakeRealDecalScene(0);
  EngineScene decals = MakeRealDecalScene(static_cast<int>(state.range(0)));
  using Clock = std::chrono::steady_clock;
  Clock::duration e{}, d{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    empty.engine->Frame(0.02f);
    const auto t1 = Clock::now();
    decals.engine->Frame(0.02f);
    const auto t2 = Clock::now();
    e += t1 - t0;
    d += t2 - t1;
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  state.counters["ratio"] = static_cast<double>(d.count()) / static_cast<double>(e.count());
  state.counters["empty_us"] =
      std::chrono::duration<double, std::micro>(e).count() / static_cast<double>(state.iterations());
  state.counters["drawn"] = decals.render->visibilityStats().visible;
  empty.render->SetRenderer(nullptr);
  decals.render->SetRenderer(nullptr);
}
BENCHMARK(BM_DecalsRealOverEmpty)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(40)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// The first level as the player sees it at 1920 x 1080 on SDL's software renderer: the scene
// "SampleScene" (map, interface, survivor, zombies) with the survivor walking up and down so the
// view scrolls over new chunks (kept alive, so the frames stay those of play), whole engine frames
// (fixed steps, behaviours, visibility, drawing, present) into a 1920 x 1080 software surface.
// Argument: frames played before timing: 60 times frames under the opening lines (a dark veil over the
// whole screen), 900 frames of play after them. The time is the frame; counters frame_ms (target
// <= 16.7), sprites drawn one by one per frame, pre-rendered chunks drawn.
#include "player/survivor_link.h"

namespace {

void BM_FirstLevelFrame1080(benchmark::State& state) {
  rf::SetLogToStderr(false);
  EngineScene s;
  s.engine = std::make_unique<rf::Engine>(rf::GameEngineDef());
  std::string err;
  if (!s.engine->LoadSceneNow("SampleScene", &err)) {
    state.SkipWithError(("SampleScene: " + err).c_str());
    return;
  }
  s.renderer = rf::SdlRenderer::Software(1920, 1080, &err);
  s.render = s.engine->GetSystem<rf::RenderSystem>();
  s.render->SetRenderer(s.renderer.get());
  int frame = 0;
  auto step = [&] {
    rf::survivor::SetHealth(1.0e9f, 1.0e9f);
    s.engine->input().move = {0.0f, (frame / 150) % 2 == 0 ? 1.0f : -1.0f};
    s.engine->Frame(0.02f);
    ++frame;
  };
  for (int i = 0; i < state.range(0); ++i) step();
  using Clock = std::chrono::steady_clock;
  Clock::duration total{};
  s.renderer->ResetStats();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    step();
    const auto t1 = Clock::now();
    total += t1 - t0;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double frames = double(state.iterations());
  state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(total).count() / frames;
  state.counters["sprites_per_frame"] =
      double(s.renderer->Stats().sprites - s.renderer->Stats().spritesCulled) / std::max(1.0, frames);
  state.counters["chunks_drawn"] = s.render->baked().stats().chunksDrawn;
  s.render->SetRenderer(nullptr);
}
BENCHMARK(BM_FirstLevelFrame1080)->Arg(60)->Arg(900)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
