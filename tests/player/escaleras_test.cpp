// The stairs: the survivor and the camera move to the other floor together.
#include <gtest/gtest.h>

#include "player/escaleras.h"
#include "support/json_scene_fixture.h"

namespace rf {
namespace {

using EscalerasTest = test::JsonSceneTest;

// The camera starts at depth -10 and the destination lies at -3, so a move that changed only x and
// y would be caught.
const char* kStairsScene = R"({"objects":[
  {"name":"cam","depth":-10,"behaviours":[{"type":"ViewCamera"}]},
  {"name":"destino","position":[40,5],"depth":-3},
  {"name":"stairs","behaviours":[{"type":"BoxCollider","isTrigger":true},{"type":"Escaleras","destino":"destino","camara":"cam","player":"player"}]},
  {"name":"player","tag":"Player"},{"name":"zombie","tag":"Enemy"},{"name":"bala","tag":"Bala"}]})";

TEST_F(EscalerasTest, StairsMoveCameraAndSurvivorTogetherAndIgnoreOthers) {
  Load(kStairsScene);
  Step();
  auto& stairs = *Obj("stairs").Get<Escaleras>();
  // Both calls go straight to the handler, with the tag as the only thing that sets these visitors
  // apart from the survivor.
  stairs.OnTriggerEnter(Obj("zombie"));
  stairs.OnTriggerEnter(Obj("bala"));
  EXPECT_FLOAT_EQ(Obj("zombie").Position().x, 0.0f);
  EXPECT_FLOAT_EQ(Obj("cam").Position().x, 0.0f);
  // A single entry must move both objects, since a camera left at x 0 would be 40 units from the
  // survivor.
  stairs.OnTriggerEnter(Obj("player"));
  EXPECT_FLOAT_EQ(Obj("cam").Position().x, 40.0f);
  EXPECT_FLOAT_EQ(Obj("cam").Depth(), -3.0f);
  EXPECT_FLOAT_EQ(Obj("player").Position().x, 40.0f);
  EXPECT_FLOAT_EQ(Obj("player").Position().y, 5.0f);
}

}  // namespace
}  // namespace rf
