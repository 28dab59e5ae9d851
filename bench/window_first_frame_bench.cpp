// Entering a scene as the player does, cold (scene_entry.h: a fresh engine, the content's files out of
// the page cache), into a real 1280 x 720 window (vsync off): the load reads every picture the scene
// can show and the first frame makes their textures, draws the floor's chunks and lays out the texts.
// The window stays open between repetitions, as the game's does between scenes.
//   time        load + first frame (target <= 100 ms)
//   load_ms     the load alone (its pictures read)
//   frame_ms    the first frame alone (its present included)
//   second_ms   the frame after it, for scale
//   pictures    picture files read;  textures  textures made by the load and the first frame
// Named BM_SceneFirstFrame/<scene>/<renderer>; skipped without a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <string>

#include "scene_entry.h"
#include "window_target.h"

namespace {

void SceneFirstFrame(benchmark::State& state, const std::string& scene, const char* driver) {
  rf::bench::WindowTarget win;
  if (!win.OpenOrSkip(state, 1280, 720, driver)) return;
  rf::bench::RunSceneEntries(state, scene, *win.renderer);
}

[[maybe_unused]] const bool kRegistered = rf::bench::RegisterForEveryScene([](const std::string& n) {
  rf::bench::RegisterPerRenderer("BM_SceneFirstFrame/" + n, 5,
                                 [n](benchmark::State& s, const char* driver) { SceneFirstFrame(s, n, driver); });
});

}  // namespace
