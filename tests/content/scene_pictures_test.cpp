// The pictures a scene can show are read while it loads, so no frame of play stops to read a file:
// the first frames of every shipped scene, and the copies a level makes in play (bullets, blood,
// rockets, the pick-up of any item a zombie may drop), read no picture file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/engine_names.h"
#include "core/game_database.h"
#include "core/item.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer_sdl.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// A shipped scene entered past the opening, drawn into an off-screen target as a window would be.
struct DrawnScene {
  Engine engine{GameEngineDef()};
  std::unique_ptr<SdlRenderer> target;
  RenderSystem* render = engine.GetSystem<RenderSystem>();
  std::string error;
  int readByLoad = 0;

  explicit DrawnScene(const std::string& scene) {
    SetLogToStderr(false);
    engine.store().SetInt(keys::kPartidaBorrada, 1);
    engine.store().SetInt(keys::kTutorial, 1);
    engine.store().SetInt(keys::kFase1, 1);
    if (auto number = SceneNumber(scene)) engine.store().SetInt(keys::kFaseAJugar, *number);  // as the scene flow does
    target = SdlRenderer::Software(640, 360, &error);
    if (!target) return;
    render->SetPicturesOfEveryScene(GameItemPictures());
    render->SetRenderer(target.get());
    if (!engine.LoadSceneNow(scene, &error)) return;
    render->sprites().FinishReading();  // what the next frame does first
    readByLoad = render->sprites().FilesRead();
  }
  ~DrawnScene() {
    render->SetRenderer(nullptr);
    SetLogToStderr(true);
  }
  int readInPlay = 0;  // picture files read by the frames of this scene
  int ReadSinceLoad() const { return readInPlay; }
  // Up to `n` frames while the scene stays: some send the player on at once, and the frame that loads
  // the next scene reads that scene's pictures, not this one's.
  void Frames(int n) {
    const uint32_t serial = engine.sceneSerial();
    for (int i = 0; i < n && engine.sceneSerial() == serial; ++i) {
      const int before = render->sprites().FilesRead();
      engine.Frame(0.02f);
      if (engine.sceneSerial() == serial) readInPlay += render->sprites().FilesRead() - before;
    }
  }
};

std::vector<std::string> ShippedScenes() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(std::string(REFUGIO_ASSETS_DIR) + "/scenes"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ScenePictures, EveryShippedSceneReadsWhatItsFirstFramesShowWhileLoading) {
  const std::vector<std::string> scenes = ShippedScenes();
  ASSERT_FALSE(scenes.empty());
  for (const std::string& scene : scenes) {
    DrawnScene s(scene);
    ASSERT_TRUE(s.error.empty()) << scene << ": " << s.error;
    EXPECT_GT(s.readByLoad, 0) << scene;
    s.Frames(5);
    EXPECT_EQ(s.ReadSinceLoad(), 0) << scene << ": its first frames read picture files";
  }
}

TEST(ScenePictures, WhatALevelMakesInPlayWasReadWithTheLevel) {
  for (const char* scene : {"Carretera_3", "Urbanizacion_4"}) {
    DrawnScene s(scene);
    ASSERT_TRUE(s.error.empty()) << scene << ": " << s.error;
    s.Frames(2);
    const Vec2 at = s.engine.CameraView().center;
    std::vector<std::string> made = {"Bala", "Sangre1", "Misil"};
    for (const Item& item : GameDatabase().items()) made.push_back("Loot " + std::to_string(item.id));
    for (const std::string& name : made) {
      const int before = s.ReadSinceLoad();
      std::string err;
      const Template* t = s.engine.FindTemplate(name, &err);
      ASSERT_NE(t, nullptr) << err;
      ASSERT_NE(s.engine.Instantiate(*t, at, 0), nullptr) << name;
      s.Frames(1);
      EXPECT_EQ(s.ReadSinceLoad(), before) << scene << ": a copy of " << name << " read a picture file";
    }
  }
}

}  // namespace
}  // namespace rf
