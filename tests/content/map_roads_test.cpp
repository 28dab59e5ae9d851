// Roads in the shipped levels: where a level closes a road, it does so with road barriers
// ("Mundo/Barrera*"), never with a garden fence, a hedge or a house wall drawn across the asphalt.
// Cars and other props that block the way may stand on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/engine_names.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "platform/physics/physics_components.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"

namespace rf {
namespace {

namespace fs = std::filesystem;
const std::string kAssets = REFUGIO_ASSETS_DIR;

struct Box {
  Vec2 min, max;
};

// The world area a picture or box of `size` covers on an upright (or quarter-turned) object.
Box AreaOf(const GameObject& o, Vec2 size) {
  const bool turned = std::abs(std::remainder(o.Rotation(), 180.0f)) > 45.0f;
  const Vec2 half = turned ? Vec2{size.y, size.x} * 0.5f : size * 0.5f;
  return {o.Position() - half, o.Position() + half};
}

float Overlap(const Box& a, const Box& b) {
  const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return w > 0 && h > 0 ? w * h : 0.0f;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The pictures of what bounds a garden, a yard or a house.
bool IsFenceHedgeOrWall(const std::string& sprite) {
  for (const char* p : {"Mundo/Valla", "Mundo/Seto", "Mundo/Pared"})
    if (StartsWith(sprite, p)) return true;
  return false;
}

TEST(Content, NoFenceHedgeOrWallCrossesARoad) {
  int roadsSeen = 0;
  for (const auto& e : fs::directory_iterator(kAssets + "/scenes")) {
    const std::string scene = e.path().stem().string();
    Engine engine{GameEngineDef()};
    if (auto number = SceneNumber(scene)) engine.store().SetInt(keys::kFaseAJugar, *number);
    SetLogToStderr(false);
    std::string err;
    const bool loaded = engine.LoadSceneNow(scene, &err);
    SetLogToStderr(true);
    ASSERT_TRUE(loaded) << scene << ": " << err;
    // The road: the floor tiles drawn as asphalt. The walls: every static box tagged as one.
    std::vector<Box> road;
    std::vector<GameObject*> walls;
    for (GameObject* o : engine.AllObjects()) {
      auto* pic = o->Get<SpriteRenderer>();
      if (pic && StartsWith(pic->sprite, "Mundo/Suelo/Asfalto")) road.push_back(AreaOf(*o, pic->size));
      if (o->tag == "Pared" && o->Get<BoxCollider>()) walls.push_back(o);
    }
    roadsSeen += int(road.size());
    for (GameObject* w : walls) {
      auto* pic = w->Get<SpriteRenderer>();
      if (!pic || !IsFenceHedgeOrWall(pic->sprite)) continue;
      const Box area = AreaOf(*w, w->Get<BoxCollider>()->size);
      for (const Box& r : road)
        if (Overlap(area, r) > 0.05f) {
          ADD_FAILURE() << "scene " << scene << ": the wall '" << w->name << "' (" << pic->sprite
                        << ") at (" << w->Position().x << ", " << w->Position().y << ") crosses the road";
          break;
        }
    }
  }
  EXPECT_GT(roadsSeen, 0) << "no road found: the asphalt pictures were renamed";
}

}  // namespace
}  // namespace rf
