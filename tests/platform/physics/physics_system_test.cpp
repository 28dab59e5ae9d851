// Contacts and ray casts through scene objects: hooks reach the behaviours of both objects, a
// collider switched off reports leave, child colliders ride on their parent's body.
#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/physics/physics_components.h"

namespace rf {
namespace {

// Counts the contact hooks it receives and keeps the tag, not the name, of the object last entered
// or struck. Trigger and collision entries share lastOther, so a test should read it after the
// contact it means.
class ContactProbe : public Behaviour {
 public:
  int enter = 0, stay = 0, leave = 0, hit = 0;
  std::string lastOther;
  void OnTriggerEnter(GameObject& o) override { ++enter; lastOther = o.tag; }
  void OnTriggerStay(GameObject&) override { ++stay; }
  void OnTriggerLeave(GameObject&) override { ++leave; }
  void OnCollisionEnter(GameObject& o) override { ++hit; lastOther = o.tag; }
};
// Registration lets the scene texts below create the probe by its type name.
RF_REGISTER_BEHAVIOUR(ContactProbe)

struct PhysicsSystemTest : ::testing::Test {
  Engine engine;
  void Load(const char* text) {
    std::string err;
    ASSERT_TRUE(engine.LoadSceneJson(nlohmann::json::parse(text), "T", &err)) << err;
  }
};

TEST_F(PhysicsSystemTest, TriggerEnterStayAndLeaveWhenTheColliderIsSwitchedOff) {
  // The area spans -0.5 to 1.5 in x, so the player at the origin is inside from the first frame.
  // The area has no Rigidbody, yet its probe must hear the contact too.
  Load(R"({"objects":[
    {"name":"player","tag":"Player","layer":9,"behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider","radius":0.5},{"type":"ContactProbe"}]},
    {"name":"area","position":[0.5,0],"behaviours":[{"type":"BoxCollider","isTrigger":true,"size":[2,2]},{"type":"ContactProbe"}]}]})");
  for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
  auto* area = engine.Find("area")->Get<ContactProbe>();
  auto* player = engine.Find("player")->Get<ContactProbe>();
  EXPECT_EQ(area->enter, 1);
  EXPECT_EQ(player->enter, 1);
  EXPECT_EQ(area->lastOther, "Player");
  EXPECT_GE(area->stay, 1);
  // The object stays alive and in place; switching off its collider alone must end the contact at
  // the next frame.
  engine.Find("player")->Get<CircleCollider>()->SetEnabled(false);
  engine.Frame(0.02f);
  EXPECT_EQ(area->leave, 1);
  int stays = area->stay;
  engine.Frame(0.02f);
  EXPECT_EQ(area->stay, stays);
}

TEST_F(PhysicsSystemTest, MovedBodyStopsAtAWallAndReportsTheCollision) {
  Load(R"({"objects":[
    {"name":"ball","behaviours":[{"type":"Rigidbody","constraints":"rotationLocked"},{"type":"CircleCollider","radius":0.5},{"type":"ContactProbe"}]},
    {"name":"wall","tag":"Pared","position":[3,0],"behaviours":[{"type":"BoxCollider","size":[1,10]}]}]})");
  GameObject* ball = engine.Find("ball");
  auto* rb = ball->Get<Rigidbody>();
  for (int i = 0; i < 60; ++i) {
    // The target is taken from the present position, so a blocked ball is not asked to jump
    // through the wall. Unblocked, 60 moves of 0.1 would reach x = 6.
    rb->MovePosition(ball->Position() + Vec2{0.1f, 0});
    engine.Frame(0.02f);
  }
  // The wall's face is at 3 - 0.5 = 2.5, so a ball of radius 0.5 rests with its centre near 2.0.
  EXPECT_LT(ball->Position().x, 2.05f);
  EXPECT_GT(ball->Position().x, 1.8f);
  EXPECT_EQ(ball->Get<ContactProbe>()->hit, 1);
  EXPECT_EQ(ball->Get<ContactProbe>()->lastOther, "Pared");
}

TEST_F(PhysicsSystemTest, RaycastHonoursTheLayerMaskAndReturnsTheFirstHit) {
  Load(R"({"objects":[
    {"name":"zombie","layer":8,"behaviours":[{"type":"CircleCollider","radius":0.5}]},
    {"name":"wall","layer":0,"position":[4,0],"behaviours":[{"type":"BoxCollider","size":[1,1]}]},
    {"name":"player","layer":9,"position":[6,0],"behaviours":[{"type":"CircleCollider","radius":0.5}]},
    {"name":"near","layer":9,"position":[0,3],"behaviours":[{"type":"CircleCollider","radius":0.5}]}]})");
  // Bits 0 and 9 let the wall and both layer 9 objects through and leave out layer 8.
  const uint32_t mask = (1u << 0) | (1u << 9);
  // The wall's near face is at 4 - 0.5 = 3.5, which is 2.5 from the start; the player at x = 6 is
  // hidden behind it.
  auto hit = Raycast(engine, {1, 0}, {1, 0}, 11, mask);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name, "wall");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3);
  auto up = Raycast(engine, {0, 0.6f}, {0, 1}, 11, mask);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->object->name, "near");
  // The circle's lower edge is at y = 2.5, 1.9 above the start, so a reach of 1.0 falls short.
  EXPECT_FALSE(Raycast(engine, {0, 0.6f}, {0, 1}, 1.0f, mask));  // beyond reach
}

TEST_F(PhysicsSystemTest, ChildTriggerRidesOnTheParentBody) {
  // The child's circle leads the player by 1.3 and the loot's edge is at 4.8, so they meet near x
  // = 3.5. The player's own circle would not get there before x = 4.5, which is why the limit of
  // 3.9 tells the two apart. The probe sits on the parent, so the child's contact has to be passed
  // up to it.
  Load(R"({"objects":[
    {"name":"player","tag":"Player","behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider","radius":0.3},{"type":"ContactProbe"}],
     "children":[{"name":"reach","position":[1,0],"behaviours":[{"type":"CircleCollider","radius":0.3,"isTrigger":true}]}]},
    {"name":"loot","tag":"Loot","position":[5,0],"behaviours":[{"type":"CircleCollider","radius":0.2,"isTrigger":true}]}]})");
  GameObject* p = engine.Find("player");
  for (int i = 0; i < 40 && p->Get<ContactProbe>()->enter == 0; ++i) {
    p->Get<Rigidbody>()->MovePosition(p->Position() + Vec2{0.1f, 0});
    engine.Frame(0.02f);
  }
  EXPECT_EQ(p->Get<ContactProbe>()->lastOther, "Loot");
  EXPECT_LT(p->Position().x, 3.9f);  // the child's reach met the loot first
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST_F(PhysicsSystemTest, AnObjectDestroyedInsideATriggerAreaGivesTheOtherSideItsLeave) {
  Load(R"({"objects":[
    {"name":"player","tag":"Player","behaviours":[{"type":"Rigidbody"},{"type":"CircleCollider","radius":0.5,"isTrigger":true},{"type":"ContactProbe"}]},
    {"name":"loot","tag":"Loot","position":[0.3,0],"behaviours":[{"type":"CircleCollider","radius":0.2,"isTrigger":true}]}]})");
  for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
  auto* probe = engine.Find("player")->Get<ContactProbe>();
  // Without exactly one enter the leave count below would prove nothing.
  ASSERT_EQ(probe->enter, 1);
  // Both colliders are triggers here and still form a pair. The player does not move, so the leave
  // can come only from the loot's end.
  engine.Destroy(engine.Find("loot"));
  engine.Frame(0.02f);
  EXPECT_EQ(probe->leave, 1);
  for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
  EXPECT_EQ(probe->leave, 1) << "once only";
}

}  // namespace
}  // namespace rf
