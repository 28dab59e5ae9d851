// The camera that follows the survivor.
#include <gtest/gtest.h>

#include "player/camera_follow.h"
#include "support/json_scene_fixture.h"

namespace rf {
namespace {

using CameraFollowTest = test::JsonSceneTest;

TEST_F(CameraFollowTest, CameraClosesThirtyPercentOfTheGapPerStep) {
  Load(R"({"objects":[{"name":"player","position":[10,0]},
    {"name":"cam","depth":-10,"behaviours":[{"type":"ViewCamera"},{"type":"CameraFollow","follow":"player"}]}]})");
  Step();
  EXPECT_NEAR(Obj("player").Position().x - Obj("cam").Position().x, 7.0f, 1e-4);
  Step();
  EXPECT_NEAR(Obj("player").Position().x - Obj("cam").Position().x, 4.9f, 1e-4);
  EXPECT_FLOAT_EQ(Obj("cam").Depth(), -10.0f);
  EXPECT_FLOAT_EQ(Obj("cam").Rotation(), 0.0f);
}

}  // namespace
}  // namespace rf
