/*
 * Drives a PhysicsWorld through its public calls and checks what comes back as contact events,
 * body positions and query results. A typical test builds bodies and colliders, issues commands,
 * calls Step, and then reads Events(), which holds the events of the last step alone, so each step
 * must be read before the next. The large random test rebuilds the same scene in a bare Box2D
 * world and uses that as the reference for ray casts and overlaps. The closing tests compare two
 * readings of a heap counter around a run of steps, and check that Box2D's profile timer stays at
 * zero.
 */
#include "platform/physics/physics.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace rf {
namespace {

// The step counts and distances worked out in the tests rest on this length: 20 units per second
// is 0.4 units per step, and 5 units per second is 0.1.
constexpr float kDt = 0.02f;

// The return after the switch serves values outside the six kinds, so a bad event shows up as "?"
// in a failure text.
const char* KindName(ContactKind k) {
  switch (k) {
    case ContactKind::TriggerEnter: return "TriggerEnter";
    case ContactKind::TriggerStay: return "TriggerStay";
    case ContactKind::TriggerExit: return "TriggerExit";
    case ContactKind::CollisionEnter: return "CollisionEnter";
    case ContactKind::CollisionStay: return "CollisionStay";
    case ContactKind::CollisionExit: return "CollisionExit";
  }
  return "?";
}

// Events of the last step as "Kind:userA-userB" with the user pair sorted, for readable failures.
std::vector<std::string> Describe(const PhysicsWorld& w) {
  // Sorting the user pair hides which side the world calls A: users 3 and 1 give "1-3" either way.
  // The order of the events themselves is kept, so tests that don't care about it sort the result
  // on their own.
  std::vector<std::string> out;
  for (const ContactEvent& e : w.Events()) {
    const uint64_t lo = std::min(e.userA, e.userB), hi = std::max(e.userA, e.userB);
    out.push_back(std::string(KindName(e.kind)) + ":" + std::to_string(lo) + "-" + std::to_string(hi));
  }
  return out;
}

using Strings = std::vector<std::string>;

// GoogleTest builds a fresh fixture for each test, so the world starts empty and no bodies, layer
// settings or events carry over from one test to another.
struct PhysicsTest : ::testing::Test {
  PhysicsWorld world;

  // The user number is what appears in the described events, so bodies in one test need distinct
  // numbers to be told apart. Fields not set here keep the defaults of BodyDef.
  BodyId Body(BodyType type, Vec2 pos, uint64_t user, Constraints c = Constraints::Free) {
    BodyDef d;
    d.type = type;
    d.position = pos;
    d.user = user;
    d.constraints = c;
    return world.CreateBody(d);
  }
  ColliderId Circle(BodyId b, float r, int layer = 0, bool trigger = false) {
    CircleDef d;
    d.radius = r;
    d.layer = layer;
    d.isTrigger = trigger;
    return world.AddCircle(b, d);
  }
  // The size is the full width and height: {2, 2} on a body at x = 5 covers 4 to 6.
  ColliderId Box(BodyId b, Vec2 size, int layer = 0, bool trigger = false) {
    BoxDef d;
    d.size = size;
    d.layer = layer;
    d.isTrigger = trigger;
    return world.AddBox(b, d);
  }
  // The step must come first, because Describe reads the events that this step produced.
  Strings StepAndDescribe() {
    world.Step(kDt);
    return Describe(world);
  }
};

// --- triggers --------------------------------------------------------------------------------

TEST_F(PhysicsTest, TriggerEnterStayExitSequence) {
  const BodyId area = Body(BodyType::Static, {5, 0}, 1);
  Box(area, {2, 2}, 0, true);
  const BodyId mover = Body(BodyType::Dynamic, {0, 0}, 2);
  Circle(mover, 0.25f);

  // The area covers x from 4 to 6 and the mover reaches only to 0.25, so the first step is silent.
  EXPECT_EQ(StepAndDescribe(), Strings{});
  // A teleport changes what overlaps, but the event comes with the next step. Each step gives one
  // event for the pair: the enter step has no stay, and the exit takes the place of a stay.
  world.SetTransform(mover, {5, 0}, 0);
  EXPECT_EQ(StepAndDescribe(), Strings{"TriggerEnter:1-2"});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(StepAndDescribe(), Strings{"TriggerStay:1-2"});
  world.SetTransform(mover, {0, 0}, 0);
  EXPECT_EQ(StepAndDescribe(), Strings{"TriggerExit:1-2"});
  EXPECT_EQ(StepAndDescribe(), Strings{});
}

TEST_F(PhysicsTest, WalkingThroughAnAreaEntersOnceStaysWhileInsideExitsOnce) {
  const BodyId area = Body(BodyType::Static, {5, 0}, 1);
  Box(area, {2, 2}, 0, true);
  const BodyId mover = Body(BodyType::Dynamic, {0, 0}, 2);
  Circle(mover, 0.25f);
  int enterStep = -1, exitStep = -1, stays = 0;
  for (int i = 0; i < 200; ++i) {
    // The target is set anew from the current position, so the mover gains 0.05 per step. Over 200
    // steps it travels about 10 units, well past the point near 6.25 where it leaves the area.
    world.MovePosition(mover, world.Position(mover) + Vec2{0.05f, 0});
    world.Step(kDt);
    for (const ContactEvent& e : world.Events()) {
      ASSERT_TRUE(e.kind == ContactKind::TriggerEnter || e.kind == ContactKind::TriggerStay ||
                  e.kind == ContactKind::TriggerExit);
      if (e.kind == ContactKind::TriggerEnter) {
        EXPECT_EQ(enterStep, -1);
        enterStep = i;
      } else if (e.kind == ContactKind::TriggerExit) {
        EXPECT_EQ(exitStep, -1);
        exitStep = i;
      } else {
        // A stay may come neither in the step of the enter nor after the exit.
        EXPECT_GT(i, enterStep);
        EXPECT_EQ(exitStep, -1);
        ++stays;
      }
    }
  }
  ASSERT_GE(enterStep, 0);
  ASSERT_GT(exitStep, enterStep);
  // Neither the enter step nor the exit step carries a stay. An enter in step 75 and an exit in
  // step 125 would leave 49 stays, which is 125 - 75 - 1.
  EXPECT_EQ(stays, exitStep - enterStep - 1);
  EXPECT_NEAR(exitStep - enterStep, 2.5f / 0.05f, 2);  // box width + diameter, at 0.05 per step
}

TEST_F(PhysicsTest, SwitchingAColliderOffExitsEveryAreaAndOnAgainReenters) {
  const BodyId areaA = Body(BodyType::Static, {0, 0}, 1);
  Box(areaA, {4, 4}, 0, true);
  const BodyId areaB = Body(BodyType::Static, {1, 0}, 2);
  Circle(areaB, 2.0f, 0, true);
  // At x = 0.5 the body lies inside both areas: the box covers -2 to 2, and the circle around x =
  // 1 reaches from -1 to 3.
  const BodyId zombie = Body(BodyType::Dynamic, {0.5f, 0}, 3);
  const ColliderId body = Circle(zombie, 0.3f);

  EXPECT_EQ(StepAndDescribe().size(), 2u);  // both enters
  world.SetColliderEnabled(body, false);
  EXPECT_FALSE(world.IsColliderEnabled(body));
  Strings events = StepAndDescribe();
  // Both exits fall in the same step and their order is not under test here, hence the sort.
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (Strings{"TriggerExit:1-3", "TriggerExit:2-3"}));
  EXPECT_EQ(StepAndDescribe(), Strings{});
  // The ray runs through the switched-off body, and triggers are left out, which removes the two
  // areas. A hit could therefore come only from the disabled collider.
  EXPECT_FALSE(world.RayCast({-5, 0}, {1, 0}, 10, 1u << 0, false).has_value());

  world.SetColliderEnabled(body, true);
  events = StepAndDescribe();
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (Strings{"TriggerEnter:1-3", "TriggerEnter:2-3"}));

  // Off and on again between two steps: the pair ends and begins anew.
  world.SetColliderEnabled(body, false);
  world.SetColliderEnabled(body, true);
  events = StepAndDescribe();
  ASSERT_EQ(events.size(), 4u);
  // rfind with position 0 asks whether the text starts with the word. Both exits must come before
  // both enters, so a listener that counts overlaps never sees a pair enter twice in a row.
  EXPECT_EQ(events[0].rfind("TriggerExit", 0), 0u);
  EXPECT_EQ(events[1].rfind("TriggerExit", 0), 0u);
  EXPECT_EQ(events[2].rfind("TriggerEnter", 0), 0u);
  EXPECT_EQ(events[3].rfind("TriggerEnter", 0), 0u);
}

TEST_F(PhysicsTest, ColliderCreatedOffStaysSilentUntilSwitchedOn) {
  const BodyId area = Body(BodyType::Static, {0, 0}, 1);
  Box(area, {4, 4}, 0, true);
  const BodyId b = Body(BodyType::Dynamic, {0, 0}, 2);
  CircleDef d;
  d.radius = 0.3f;
  // Being off from creation must act like being switched off later: no enter while off, then a
  // normal enter in the first step after it is switched on.
  d.enabled = false;
  const ColliderId c = world.AddCircle(b, d);
  EXPECT_EQ(StepAndDescribe(), Strings{});
  world.SetColliderEnabled(c, true);
  EXPECT_EQ(StepAndDescribe(), Strings{"TriggerEnter:1-2"});
}

TEST_F(PhysicsTest, DestroyingABodyEndsItsPairsAtTheNextStep) {
  const BodyId area = Body(BodyType::Static, {0, 0}, 1);
  const ColliderId areaCollider = Box(area, {4, 4}, 0, true);
  const BodyId a = Body(BodyType::Dynamic, {0, 0}, 2);
  const ColliderId aCollider = Circle(a, 0.3f);
  const BodyId b = Body(BodyType::Dynamic, {0.5f, 0}, 3);
  Circle(b, 0.3f);
  world.Step(kDt);
  world.Step(kDt);  // a and b now touch

  // No step runs between the destruction and the id checks, so both the body's id and its
  // collider's id must turn invalid at once, while the exit events wait for the next step.
  world.DestroyBody(a);
  EXPECT_FALSE(world.IsValid(a));
  EXPECT_FALSE(world.IsValid(aCollider));
  world.Step(kDt);
  Strings exits;
  for (const ContactEvent& e : world.Events()) {
    if (e.kind == ContactKind::TriggerExit || e.kind == ContactKind::CollisionExit) {
      // Which side of the event holds the destroyed body is not fixed, so the test finds it by its
      // user number and reads the other fields to match.
      const bool aIsA = e.userA == 2;
      EXPECT_EQ(aIsA ? e.colliderA : e.colliderB, aCollider);  // the stale id, for the engine's mapping
      if (e.kind == ContactKind::TriggerExit) {
        EXPECT_EQ(aIsA ? e.colliderB : e.colliderA, areaCollider);
      }
    }
  }
  Strings events = Describe(world);
  ASSERT_GE(events.size(), 2u);
  // Only the first two entries are sorted. Sorting the whole list would hide whether the exits
  // really precede the stay of the pair that remains.
  std::sort(events.begin(), events.begin() + 2);  // the exits come first
  EXPECT_EQ(events[0], "CollisionExit:2-3");
  EXPECT_EQ(events[1], "TriggerExit:1-2");
  EXPECT_EQ(std::count(events.begin(), events.end(), "TriggerStay:1-3"), 1);

  // The slot is reused under a new generation; the old id stays invalid.
  const BodyId c = Body(BodyType::Dynamic, {20, 0}, 4);
  // The new body takes the freed index while the old id stays invalid, so an id must be matched by
  // more than its index. Calls with the stale id must not reach the new body, and User answers 0
  // for it.
  EXPECT_EQ(c.index, a.index);
  EXPECT_FALSE(world.IsValid(a));
  EXPECT_EQ(world.User(a), 0u);
  world.MovePosition(a, {1, 1});  // ignored
  world.DestroyBody(a);           // ignored
  EXPECT_TRUE(world.IsValid(c));
}

// Box2D makes no contact between two bodies when neither is dynamic, yet the world must still
// report a kinematic trigger meeting static and kinematic colliders.
TEST_F(PhysicsTest, KinematicTriggerMeetsStaticAndKinematicColliders) {
  const BodyId wall = Body(BodyType::Static, {3, 0}, 1);
  Box(wall, {1, 4});
  const BodyId other = Body(BodyType::Kinematic, {6, 0}, 3);
  Circle(other, 0.5f);
  BodyDef d;
  d.type = BodyType::Kinematic;
  d.velocity = {20, 0};  // 0.4 units per step
  d.user = 2;
  const BodyId bullet = world.CreateBody(d);
  Circle(bullet, 0.1f, 0, true);
  Strings all;
  // 25 steps of 0.4 carry the bullet about 10 units, beyond the second circle, so both pairs also
  // end within the loop.
  for (int i = 0; i < 25; ++i) {
    for (const std::string& s : StepAndDescribe()) all.push_back(s);
  }
  // Start-of-step x: 0.4 k. Overlaps the wall (2.5..3.5, 0.01 skin) at 2.4 .. 3.6, the circle at 5.6 .. 6.4.
  const Strings expected{"TriggerEnter:1-2", "TriggerStay:1-2", "TriggerStay:1-2", "TriggerStay:1-2",
                         "TriggerExit:1-2",  "TriggerEnter:2-3", "TriggerStay:2-3", "TriggerStay:2-3",
                         "TriggerExit:2-3"};
  // Positions 2.4, 2.8, 3.2 and 3.6 touch the wall, giving one enter and three stays, with the
  // exit at 4.0. Positions 5.6, 6.0 and 6.4 touch the circle, giving one enter and two stays, with
  // the exit at 6.8.
  EXPECT_EQ(all, expected);
}

// --- collisions ------------------------------------------------------------------------------

TEST_F(PhysicsTest, TwoDynamicBodiesCollideEnterThenStay) {
  const BodyId a = Body(BodyType::Dynamic, {0, 0}, 1);
  Circle(a, 0.5f);
  const BodyId b = Body(BodyType::Dynamic, {3, 0}, 2);
  Circle(b, 0.5f);
  Strings all;
  for (int i = 0; i < 80; ++i) {
    // Contact response changes the velocities, so they are set again before each step to keep the
    // bodies pressed together. The gap of 2 closes by 0.08 per step, so contact begins after about
    // 25 steps and leaves some 55 steps of events.
    world.SetVelocity(a, {2, 0});
    world.SetVelocity(b, {-2, 0});
    for (const std::string& s : StepAndDescribe()) all.push_back(s);
  }
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front(), "CollisionEnter:1-2");
  EXPECT_EQ(std::count(all.begin(), all.end(), "CollisionEnter:1-2"), 1);
  // With one enter at the front and stays for all the rest, the pair can't have flickered through
  // an exit while being pushed.
  EXPECT_EQ(std::count(all.begin(), all.end(), "CollisionStay:1-2"), static_cast<long>(all.size()) - 1);
  EXPECT_GT(all.size(), 30u);
}

TEST_F(PhysicsTest, BodyPushedAgainstAStaticWallStops) {
  const BodyId wall = Body(BodyType::Static, {3, 0}, 1);
  Box(wall, {1, 10});  // face at x = 2.5
  const BodyId mover = Body(BodyType::Dynamic, {0, 0}, 2);
  Circle(mover, 0.5f);
  bool touched = false;
  for (int i = 0; i < 150; ++i) {
    world.MovePosition(mover, world.Position(mover) + Vec2{0.05f, 0});
    world.Step(kDt);
    // Waiting for a stay rather than an enter shows that the contact lasts beyond its first step.
    for (const ContactEvent& e : world.Events()) touched |= e.kind == ContactKind::CollisionStay;
  }
  EXPECT_TRUE(touched);
  // The circle's radius of 0.5 puts its centre at 2.0 when it meets the face at 2.5. The bound
  // allows one commanded step of 0.05 beyond that; unblocked, the body would have gone 7.5 units.
  EXPECT_LT(world.Position(mover).x, 2.0f + 0.05f);
  EXPECT_GT(world.Position(mover).x, 1.9f);
  EXPECT_NEAR(world.Position(mover).y, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, LayerCollisionTable) {
  EXPECT_TRUE(world.LayersCollide(3, 4));
  world.SetLayersCollide(3, 4, false);
  // The pair is read back in reverse order, since the table must be symmetric.
  EXPECT_FALSE(world.LayersCollide(4, 3));
  EXPECT_TRUE(world.LayersCollide(3, 3));
  // Layers run from 0 to 31, and a layer outside that range reads as not colliding.
  EXPECT_FALSE(world.LayersCollide(3, 32));

  const BodyId area = Body(BodyType::Static, {0, 0}, 1);
  Box(area, {4, 4}, 3, true);
  const BodyId ghost = Body(BodyType::Dynamic, {0, 0}, 2);
  Circle(ghost, 0.3f, 4);
  const BodyId solid = Body(BodyType::Dynamic, {0.3f, 0}, 3);
  Circle(solid, 0.3f, 3);
  EXPECT_EQ(StepAndDescribe(), Strings{"TriggerEnter:1-3"});  // layer 4 neither triggers nor collides
  // The two circles are 0.3 apart with radii adding up to 0.6, so a collision would have pushed
  // the ghost. Exact equality shows that no response was applied at all.
  EXPECT_EQ(world.Position(ghost).x, 0.0f);                     // and is not pushed

  world.SetLayersCollide(3, 4, true);
  // Nothing was moved in between, so the change of the table alone must start pairs that already
  // overlap, while the pair of area and solid goes on with a stay.
  Strings events = StepAndDescribe();
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (Strings{"CollisionEnter:2-3", "TriggerEnter:1-2", "TriggerStay:1-3"}));

  world.SetLayersCollide(4, 3, false);  // existing pairs end
  events = StepAndDescribe();
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (Strings{"CollisionExit:2-3", "TriggerExit:1-2", "TriggerStay:1-3"}));
}

// --- moves and constraints -------------------------------------------------------------------

TEST_F(PhysicsTest, MovePositionAndRotationReachTheTargetInOneStep) {
  struct Case {
    Vec2 delta;
    float turnDeg;
    float damping = 0;  // linear and angular: a walker's damping must not shorten its commanded moves
  };
  // In its default settings Box2D limits a body to 2 units and 90 degrees per step. The move by
  // {5, 5} with a turn of 170, and the turn of 400, lie beyond that and must still arrive in one
  // step.
  const Case cases[] = {{{0.05f, 0}, 0},     {{-0.3f, 0.2f}, 10}, {{1.5f, -1.0f}, -45}, {{5, 5}, 170},
                        {{0, 0}, 400},       {{0.08f, 0}, 0, 10}, {{-0.03f, 0.04f}, 12, 8}};
  for (const Case& c : cases) {
    PhysicsWorld w;
    BodyDef d;
    d.position = {1, 2};
    d.angleDeg = 30;
    d.linearDamping = d.angularDamping = c.damping;
    const BodyId b = w.CreateBody(d);
    CircleDef cd;
    cd.radius = 0.3f;
    w.AddCircle(b, cd);
    // This velocity is set before the moves so the test can tell whether a commanded step hands it
    // back unchanged.
    w.SetVelocity(b, {0.5f, 0});
    w.MovePosition(b, d.position + c.delta);
    w.MoveRotation(b, 30 + c.turnDeg);
    w.Step(kDt);
    SCOPED_TRACE(testing::Message() << "delta " << c.delta.x << "," << c.delta.y << " turn " << c.turnDeg
                                    << " damping " << c.damping);
    EXPECT_NEAR(w.Position(b).x, 1 + c.delta.x, 1e-5f);
    EXPECT_NEAR(w.Position(b).y, 2 + c.delta.y, 1e-5f);
    // The angle is not wrapped: a turn of 400 from 30 must read back as 430.
    EXPECT_NEAR(w.RotationDeg(b), 30 + c.turnDeg, 1e-3f);
    EXPECT_NEAR(w.Velocity(b).x, 0.5f, 1e-6f);  // the previous velocity is given back
    w.Step(kDt);                               // and the command does not repeat; damping is back
    // The second step uses Box2D's damping, v / (1 + dt * damping). With damping 10 the speed
    // becomes 0.5 / 1.2, about 0.417, so the body moves about 0.0083 further.
    EXPECT_NEAR(w.Position(b).x, 1 + c.delta.x + 0.5f / (1 + kDt * c.damping) * kDt, 1e-5f);
  }
}

TEST_F(PhysicsTest, MovesOfKinematicAndStaticBodies) {
  const BodyId k = Body(BodyType::Kinematic, {0, 0}, 1);
  Circle(k, 0.3f);
  const BodyId s = Body(BodyType::Static, {5, 0}, 2);
  Box(s, {1, 1});
  world.MovePosition(k, {0.4f, 0.1f});
  world.MovePosition(s, {5, 3});
  world.MoveRotation(s, 90);
  world.Step(kDt);
  EXPECT_NEAR(world.Position(k).x, 0.4f, 1e-5f);
  EXPECT_NEAR(world.Position(k).y, 0.1f, 1e-5f);
  // The static body must land exactly on its target, while the kinematic one is allowed a small
  // rounding error.
  EXPECT_EQ(world.Position(s), (Vec2{5, 3}));
  EXPECT_NEAR(world.RotationDeg(s), 90, 1e-4f);
  // The static body's queries follow it.
  EXPECT_TRUE(world.RayCast({5, 0}, {0, 1}, 5, kAllLayers).has_value());
}

TEST_F(PhysicsTest, FrozenBodyIgnoresCommandsAndPushes) {
  const BodyId frozen = Body(BodyType::Dynamic, {2, 0}, 1, Constraints::Frozen);
  Circle(frozen, 0.5f);
  const BodyId pusher = Body(BodyType::Dynamic, {0, 0}, 2);
  Circle(pusher, 0.5f);
  // The commands are repeated before each step, so neither a stored target nor a leftover velocity
  // may build up in the frozen body over 100 steps. Its position and angle are then compared
  // exactly.
  for (int i = 0; i < 100; ++i) {
    world.MovePosition(frozen, {2, 5});
    world.MoveRotation(frozen, 90);
    world.SetVelocity(frozen, {0, -3});
    world.MovePosition(pusher, world.Position(pusher) + Vec2{0.05f, 0});
    world.Step(kDt);
  }
  EXPECT_EQ(world.Position(frozen), (Vec2{2, 0}));
  EXPECT_EQ(world.RotationDeg(frozen), 0.0f);
  // Both radii are 0.5, so the pusher's centre meets the frozen body at 1.0, and 0.05 is one
  // commanded step of leeway.
  EXPECT_LT(world.Position(pusher).x, 1.05f);  // blocked like by a wall

  // A teleport still moves it; released, it can be pushed again.
  world.SetTransform(frozen, {2, 1}, 0);
  EXPECT_EQ(world.Position(frozen), (Vec2{2, 1}));
  world.SetTransform(frozen, {2, 0}, 0);
  world.SetConstraints(frozen, Constraints::Free);
  for (int i = 0; i < 20; ++i) {
    world.MovePosition(pusher, world.Position(pusher) + Vec2{0.05f, 0});
    world.Step(kDt);
  }
  EXPECT_GT(world.Position(frozen).x, 2.3f);
}

TEST_F(PhysicsTest, RotationLockedBodyIsNotTurnedByContactsButByCommands) {
  const BodyId locked = Body(BodyType::Dynamic, {0, 0}, 1, Constraints::RotationLocked);
  Box(locked, {2, 0.5f});
  const BodyId hammer = Body(BodyType::Dynamic, {0.9f, 3}, 2);
  Circle(hammer, 0.2f);
  // The hammer spans x from 0.7 to 1.1 and the box ends at 1, so the blow lands near the tip. It
  // starts 2.55 above the box and moves 0.1 per step, which leaves more than half of the 60 steps
  // for pushing.
  for (int i = 0; i < 60; ++i) {
    world.SetVelocity(hammer, {0, -5});  // strikes one end, off centre
    world.Step(kDt);
  }
  EXPECT_EQ(world.RotationDeg(locked), 0.0f);
  world.MoveRotation(locked, 20);
  world.Step(kDt);
  EXPECT_NEAR(world.RotationDeg(locked), 20, 1e-3f);
}

// --- ray casts -------------------------------------------------------------------------------

struct RayTest : PhysicsTest {
  // Bit n of a mask selects layer n, so layers 0 and 9 give 1 + 512 = 513.
  static constexpr uint32_t kSight = 513;  // walls (0) + player (9)
};

TEST_F(RayTest, WallOnLayerZeroHidesThePlayerAndOtherLayersAreIgnored) {
  const BodyId player = Body(BodyType::Dynamic, {8, 0}, 9);
  Circle(player, 0.5f, 9);
  const BodyId zombie = Body(BodyType::Dynamic, {2, 0}, 8);  // in front, layer 8: not in the mask
  Circle(zombie, 0.5f, 8);
  const BodyId self = Body(BodyType::Dynamic, {0, 0}, 7);  // the caster's own collider, layer 8
  Circle(self, 0.3f, 8);

  // The direction is not of unit length. The world normalises it, so the length of 11 is in world
  // units, and the fraction is the hit distance over that length: 7.5 / 11, about 0.68.
  auto hit = world.RayCast({0, 0}, {8, 0}, 11, kSight);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 9u);
  EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
  EXPECT_NEAR(hit->point.x, 7.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f);
  EXPECT_NEAR(hit->fraction, 7.5f / 11, 1e-5f);

  const BodyId wall = Body(BodyType::Static, {5, 0}, 1);
  const ColliderId wallCollider = Box(wall, {1, 4}, 0);
  hit = world.RayCast({0, 0}, {8, 0}, 11, kSight);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wallCollider);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);  // boxes carry a 0.01 skin

  EXPECT_EQ(world.RayCast({0, 0}, {8, 0}, 11, 1u << 8)->user, 7u);  // layer 8 asked for: its own collider
  // Starting at 0.5 puts the origin outside the caster's circle of radius 0.3, so the ray goes on
  // to the next body on layer 8.
  EXPECT_EQ(world.RayCast({0.5f, 0}, {8, 0}, 11, 1u << 8)->user, 8u);
  EXPECT_FALSE(world.RayCast({0, 0}, {8, 0}, 11, 1u << 5));
  EXPECT_FALSE(world.RayCast({0, 0}, {8, 0}, 4.4f, kSight));        // too short
  world.SetColliderEnabled(wallCollider, false);
  EXPECT_EQ(world.RayCast({0, 0}, {8, 0}, 11, kSight)->user, 9u);
  EXPECT_FALSE(world.RayCast({0, 0}, {-1, 0}, 11, kSight));          // behind
}

TEST_F(RayTest, FirstHitAmongSeveralTriggersAndStartInside) {
  // The circles stand at x = 7, 5 and 3 with users 10, 11 and 12. The nearest is created last, so
  // an answer that followed creation order rather than distance would be wrong.
  for (int i = 0; i < 3; ++i) {
    const BodyId b = Body(BodyType::Static, {7.0f - 2 * i, 0}, 10 + i);
    Circle(b, 0.5f);
  }
  const BodyId sensor = Body(BodyType::Static, {1.5f, 0}, 20);
  Circle(sensor, 0.5f, 0, true);
  EXPECT_EQ(world.RayCast({0, 0}, {1, 0}, 20, kAllLayers)->user, 20u);
  auto hit = world.RayCast({0, 0}, {1, 0}, 20, kAllLayers, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 12u);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);

  hit = world.RayCast({5, 0.1f}, {1, 0}, 20, kAllLayers);  // starts inside the middle circle
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 11u);
  // A ray that starts inside a collider reports distance 0 and a normal pointing against the ray,
  // not one taken from the surface.
  EXPECT_EQ(hit->distance, 0.0f);
  EXPECT_EQ(hit->normal, (Vec2{-1, 0}));

  // With this option off, a collider that holds the origin is not reported, and this world has no
  // other one to hit.
  PhysicsWorld noStart(WorldDef{.queriesStartInColliders = false});
  BodyDef d;
  d.type = BodyType::Static;
  d.position = {5, 0};
  CircleDef cd;
  cd.radius = 0.5f;
  noStart.AddCircle(noStart.CreateBody(d), cd);
  EXPECT_FALSE(noStart.RayCast({5, 0.1f}, {1, 0}, 20, kAllLayers));

  // Degenerate rays hit nothing.
  EXPECT_FALSE(world.RayCast({0, 0}, {0, 0}, 20, kAllLayers));
  EXPECT_FALSE(world.RayCast({0, 0}, {1, 0}, 0, kAllLayers));
  EXPECT_FALSE(world.RayCast({0, 0}, {1, 0}, 20, 0));
}

// The per-layer query trees must answer exactly like Box2D's own ray cast over all fixtures,
// filtered by layer, on scenes that moved: dynamic and kinematic bodies moved by commands, static
// ones (long walls among them, which the trees hold in pieces) teleported, switched off and on.
TEST_F(RayTest, MatchesAPlainMaskedRayCastOnRandomScenes) {
  // The seed is fixed, so the scene and ray numbers in a failure trace point to the same case on
  // each run.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> coord(-20, 20), unit(0, 1);
  for (int scene = 0; scene < 8; ++scene) {
    PhysicsWorld w;
    // Keeps what is needed to rebuild a collider in the reference world. Its position in the
    // vector also serves as the user data of the Box2D fixture, which leads a reference hit back
    // to its entry.
    struct Made {
      BodyId body;
      ColliderId collider;
      bool circle;
      float radius;
      Vec2 size, offset;
      float angleDeg;  // the body's, as last given (the world's read-back is rounded)
      int layer;
      bool trigger;
    };
    std::vector<Made> made;
    for (int i = 0; i < 150; ++i) {
      Made m{};
      BodyDef bd;
      const float kind = unit(rng);
      const bool isStatic = kind < 0.35f;
      bd.type = isStatic ? BodyType::Static : kind < 0.45f ? BodyType::Kinematic : BodyType::Dynamic;
      bd.position = {coord(rng), coord(rng)};
      bd.angleDeg = m.angleDeg = isStatic ? unit(rng) * 360 : 0;
      // Bodies that are not static keep angle 0 and are rotation locked. Contacts then cannot turn
      // them, and the recorded angle stays true for the rebuild.
      bd.constraints = isStatic ? Constraints::Free : Constraints::RotationLocked;
      m.body = w.CreateBody(bd);
      m.circle = !isStatic || unit(rng) < 0.4f;
      const bool longWall = isStatic && !m.circle && unit(rng) < 0.4f;
      // Layers 0 to 11 match the twelve bits of the random masks used below.
      m.layer = static_cast<int>(unit(rng) * 12);
      m.trigger = unit(rng) < 0.2f;
      m.offset = unit(rng) < 0.3f ? Vec2{unit(rng) - 0.5f, unit(rng) - 0.5f} : Vec2{};
      if (m.circle) {
        CircleDef d;
        d.radius = m.radius = 0.2f + unit(rng);
        d.layer = m.layer;
        d.isTrigger = m.trigger;
        d.offset = m.offset;
        m.collider = w.AddCircle(m.body, d);
      } else {
        BoxDef d;
        d.size = m.size = longWall ? Vec2{4 + 30 * unit(rng), 0.3f + unit(rng)}
                                   : Vec2{0.3f + 3 * unit(rng), 0.3f + 3 * unit(rng)};
        d.layer = m.layer;
        d.isTrigger = m.trigger;
        d.offset = m.offset;
        m.collider = w.AddBox(m.body, d);
      }
      made.push_back(m);
    }
    // Move things about so the trees must follow.
    for (int step = 0; step < 40; ++step) {
      for (size_t i = 0; i < made.size(); ++i) {
        Made& m = made[i];
        // Moving bodies drift a little in each step. Adding the step number to the index picks
        // different static bodies from step to step, and the recorded angle is renewed whenever a
        // teleport sets a new one.
        if (w.Type(m.body) != BodyType::Static) {
          w.MovePosition(m.body, w.Position(m.body) + Vec2{unit(rng) - 0.45f, unit(rng) - 0.5f} * 0.2f);
        } else if ((i + static_cast<size_t>(step)) % 23 == 0) {
          w.MovePosition(m.body, {coord(rng), coord(rng)});
        } else if ((i + static_cast<size_t>(step)) % 29 == 0) {
          m.angleDeg = unit(rng) * 360;
          w.SetTransform(m.body, w.Position(m.body) + Vec2{unit(rng), unit(rng)}, m.angleDeg);
        }
      }
      w.Step(kDt);
      if (step == 20) {
        for (size_t i = 0; i < made.size(); i += 11) w.SetColliderEnabled(made[i].collider, false);
      } else if (step == 30) {
        // This brings back every second one of those switched off: 0, 22 and 44 return, while 11,
        // 33 and 55 stay off.
        for (size_t i = 0; i < made.size(); i += 22) w.SetColliderEnabled(made[i].collider, true);
      }
    }
    // No step follows this switch, so the queries must leave these colliders out at once.
    for (size_t i = 0; i < made.size(); i += 17) w.SetColliderEnabled(made[i].collider, false);

    // The same scene in a bare Box2D world.
    b2World raw(b2Vec2(0, 0));
    std::vector<b2Fixture*> rawFixtures(made.size(), nullptr);
    for (size_t i = 0; i < made.size(); ++i) {
      const Made& m = made[i];
      // A disabled collider gets no fixture. Its null entry is what the reference loops below use
      // to skip it.
      if (!w.IsColliderEnabled(m.collider)) continue;
      // The body type is left at Box2D's default, static, because this world is never stepped and
      // only the shapes' places matter.
      b2BodyDef bd;
      bd.position.Set(w.Position(m.body).x, w.Position(m.body).y);
      bd.angle = m.angleDeg * (b2_pi / 180.0f);
      b2Body* body = raw.CreateBody(&bd);
      b2CircleShape circle;
      b2PolygonShape box;
      b2FixtureDef fd;
      if (m.circle) {
        circle.m_radius = m.radius;
        circle.m_p.Set(m.offset.x, m.offset.y);
        fd.shape = &circle;
      } else {
        // SetAsBox takes half extents, hence the factor 0.5.
        box.SetAsBox(m.size.x * 0.5f, m.size.y * 0.5f, b2Vec2(m.offset.x, m.offset.y), 0.0f);
        fd.shape = &box;
      }
      fd.isSensor = m.trigger;
      fd.userData.pointer = i;
      // CreateFixture copies the shape, so the local circle and box may go out of scope after it.
      rawFixtures[i] = body->CreateFixture(&fd);
    }
    struct Closest : b2RayCastCallback {
      const std::vector<Made>* made;
      uint32_t mask;
      bool triggers;
      size_t best = SIZE_MAX;
      float fraction = 1;
      float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float frac) override {
        const size_t i = f->GetUserData().pointer;
        const Made& m = (*made)[i];
        // Box2D reads -1 as "ignore this fixture and go on". Returning the fraction below cuts the
        // ray at the hit, so later reports can only be as near or nearer.
        if (!((mask >> m.layer) & 1u) || (!triggers && m.trigger)) return -1;
        // Fixtures come in no set order, so equal fractions are settled by the lower collider
        // index. Without that rule, two surfaces hit at the same distance would give an unstable
        // reference.
        if (best == SIZE_MAX || frac < fraction ||
            (frac == fraction && m.collider.index < (*made)[best].collider.index)) {
          best = i;
          fraction = frac;
        }
        return frac;
      }
    };
    int hits = 0, startsInside = 0;
    for (int r = 0; r < 400; ++r) {
      const Vec2 origin{coord(rng), coord(rng)};
      const float angle = unit(rng) * 2 * b2_pi;
      const Vec2 dir{std::cos(angle), std::sin(angle)};
      const float length = 1 + 15 * unit(rng);
      const uint32_t mask = r % 4 == 0 ? kAllLayers : static_cast<uint32_t>(rng()) & 0xFFFu;
      const bool triggers = r % 3 != 0;
      // Reference: start-inside first, lowest index wins; then the closest hit.
      size_t expected = SIZE_MAX;
      // This stays 0 when the origin lies inside a collider, as the world reports such a hit at
      // fraction 0.
      float expectedFraction = 0;
      for (size_t i = 0; i < made.size() && expected == SIZE_MAX; ++i) {
        const Made& m = made[i];
        if (!rawFixtures[i] || !((mask >> m.layer) & 1u) || (!triggers && m.trigger)) continue;
        if (rawFixtures[i]->TestPoint(b2Vec2(origin.x, origin.y))) expected = i;
      }
      startsInside += expected != SIZE_MAX;
      if (expected == SIZE_MAX) {
        Closest cb;
        cb.made = &made;
        cb.mask = mask;
        cb.triggers = triggers;
        const Vec2 end = origin + dir.Normalized() * length;  // as the world normalises it
        raw.RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
        expected = cb.best;
        expectedFraction = cb.fraction;
      }
      const auto hit = w.RayCast(origin, dir, length, mask, triggers);
      SCOPED_TRACE(testing::Message() << "scene " << scene << " ray " << r);
      // An assert rather than an expect, because without a reference hit the index below would be
      // SIZE_MAX and read outside the vector.
      ASSERT_EQ(hit.has_value(), expected != SIZE_MAX);
      if (!hit) continue;
      ++hits;
      EXPECT_EQ(hit->collider, made[expected].collider);
      EXPECT_FLOAT_EQ(hit->fraction, expectedFraction);
    }
    // These floors keep the comparison from passing on scenes where nearly all rays miss or none
    // starts inside a collider.
    EXPECT_GT(hits, 50);
    EXPECT_GT(startsInside, 5);  // rays that start inside a collider

    // Overlap queries: every masked collider once (a wall in pieces too), in index order.
    std::vector<OverlapHit> found;
    for (int q = 0; q < 100; ++q) {
      const Vec2 center{coord(rng), coord(rng)};
      const float radius = 0.5f + 4 * unit(rng);
      const uint32_t mask = q % 4 == 0 ? kAllLayers : static_cast<uint32_t>(rng()) & 0xFFFu;
      const bool triggers = q % 3 != 0;
      b2CircleShape circle;
      circle.m_radius = radius;
      const b2Transform at(b2Vec2(center.x, center.y), b2Rot(0));
      std::vector<uint32_t> expected;
      for (size_t i = 0; i < made.size(); ++i) {
        const Made& m = made[i];
        if (!rawFixtures[i] || !((mask >> m.layer) & 1u) || (!triggers && m.trigger)) continue;
        // The reference tests the real shapes, not their bounding boxes, so a collider whose box
        // alone meets the circle must not be reported.
        if (b2TestOverlap(&circle, 0, rawFixtures[i]->GetShape(), 0, at, rawFixtures[i]->GetBody()->GetTransform()))
          expected.push_back(m.collider.index);
      }
      std::sort(expected.begin(), expected.end());
      w.OverlapCircle(center, radius, mask, found, triggers);
      std::vector<uint32_t> got;
      // The result is not sorted here, so the comparison also catches a wrong order or a collider
      // listed twice.
      for (const OverlapHit& h : found) got.push_back(h.collider.index);
      SCOPED_TRACE(testing::Message() << "scene " << scene << " overlap " << q);
      EXPECT_EQ(got, expected);
    }
  }
}

TEST_F(RayTest, OverlapCircleFindsMaskedCollidersInIndexOrder) {
  const BodyId a = Body(BodyType::Static, {1, 0}, 1);
  Circle(a, 0.5f, 0);
  const BodyId b = Body(BodyType::Dynamic, {-1, 0}, 2);
  Box(b, {1, 1}, 9);
  const BodyId c = Body(BodyType::Dynamic, {0, 1}, 3);
  Circle(c, 0.5f, 8, true);
  const BodyId far = Body(BodyType::Static, {5, 5}, 4);
  Circle(far, 0.5f, 0);
  // The vector starts with two unrelated entries. A size of 3 after the query shows that the old
  // content is replaced, not added to.
  std::vector<OverlapHit> found{{}, {}};
  world.OverlapCircle({0, 0}, 1.0f, kAllLayers, found);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].user, 1u);
  EXPECT_EQ(found[1].user, 2u);
  EXPECT_EQ(found[2].user, 3u);
  // Layers 0 and 9 leave out the trigger on layer 8. The last query drops the same collider by
  // excluding triggers instead.
  world.OverlapCircle({0, 0}, 1.0f, 513, found);
  EXPECT_EQ(found.size(), 2u);
  world.OverlapCircle({0, 0}, 1.0f, kAllLayers, found, false);
  EXPECT_EQ(found.size(), 2u);
}

// --- bad input and determinism ---------------------------------------------------------------

TEST_F(PhysicsTest, BadDefinitionsAreRefused) {
  const BodyId b = Body(BodyType::Dynamic, {0, 0}, 1);
  CircleDef circle;
  circle.radius = 0;
  EXPECT_TRUE(world.AddCircle(b, circle).IsNull());
  circle.radius = 1;
  circle.layer = 32;
  EXPECT_TRUE(world.AddCircle(b, circle).IsNull());
  // The layer is set back to a valid one so that the null body is the only reason left for
  // refusal.
  circle.layer = 0;
  EXPECT_TRUE(world.AddCircle(BodyId{}, circle).IsNull());
  BoxDef box;
  box.size = {1, -1};
  EXPECT_TRUE(world.AddBox(b, box).IsNull());
  BodyDef bd;
  bd.position = {std::nanf(""), 0};
  EXPECT_TRUE(world.CreateBody(bd).IsNull());
  world.Step(0);  // refused, no crash
  // A negative layer must be ignored without touching another pair of the table.
  world.SetLayersCollide(-1, 3, false);
  EXPECT_TRUE(world.LayersCollide(0, 3));
}

TEST_F(PhysicsTest, EventsAreDeterministic) {
  // Each call builds its own world and restarts the generator from the same seed, so two runs
  // receive the same commands. The logs are compared in order, which makes the order of events
  // within a step part of the promise.
  auto run = [] {
    PhysicsWorld w;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-5, 5);
    std::vector<BodyId> bodies;
    for (int i = 0; i < 40; ++i) {
      BodyDef d;
      // Values in braces are evaluated from left to right, so x and y take their random numbers in
      // a fixed order.
      d.position = {coord(rng), coord(rng)};
      d.user = static_cast<uint64_t>(i);
      d.type = i % 5 == 0 ? BodyType::Static : BodyType::Dynamic;
      bodies.push_back(w.CreateBody(d));
      CircleDef c;
      c.radius = 0.4f;
      c.isTrigger = i % 3 == 0;
      w.AddCircle(bodies.back(), c);
    }
    std::vector<std::string> log;
    for (int s = 0; s < 60; ++s) {
      for (const BodyId b : bodies) w.MovePosition(b, w.Position(b) + Vec2{coord(rng), coord(rng)} * 0.01f);
      w.Step(kDt);
      for (const std::string& e : Describe(w)) log.push_back(e);
    }
    return log;
  };
  const std::vector<std::string> first = run();
  EXPECT_GT(first.size(), 100u);
  EXPECT_EQ(first, run());
}

// --- memory ----------------------------------------------------------------------------------

// A crowd of touching bodies is one island too large for Box2D's fixed solver stack, so its
// scratch memory comes from the heap on every step; the blocks must be reused, not taken anew.
TEST_F(PhysicsTest, ACrowdStopsTakingHeapMemoryOnceItsNeedsStopGrowing) {
  std::vector<BodyId> crowd;
  for (int i = 0; i < 400; ++i) {
    // A grid of 20 by 20 with a spacing of 0.55 and a diameter of 0.6 makes neighbours overlap by
    // 0.05, which links the whole crowd from the start.
    crowd.push_back(Body(BodyType::Dynamic, {float(i % 20) * 0.55f, float(i / 20) * 0.55f}, uint64_t(i + 1)));
    Circle(crowd.back(), 0.3f);
  }
  const Vec2 centre{5.2f, 5.2f};
  auto step = [&] {
    // Each body is drawn 1 percent of its way towards the middle, which keeps the crowd pressed
    // together while it settles.
    for (BodyId b : crowd) world.MovePosition(b, world.Position(b) + (centre - world.Position(b)) * 0.01f);
    world.Step(kDt);
  };
  // The first 150 steps let the buffers grow to their full size. The counter is read only after
  // that, and the next 60 steps must leave it unchanged.
  for (int i = 0; i < 150; ++i) step();
  const uint64_t before = PhysicsHeapAllocations();
  for (int i = 0; i < 60; ++i) step();
  EXPECT_EQ(PhysicsHeapAllocations(), before);
}

// Contacts come from a pool the world fills as bodies come: when the pairs of a crowd reach a new
// high (here all at once, colliders close enough for contacts but not touching, so no island grows),
// no block is taken from the heap for them.
TEST_F(PhysicsTest, ContactsReachingANewHighTakeNoHeapMemory) {
  std::vector<ColliderId> rows;
  // Rows of 60 circles: about 1,200 contacts, far more blocks than the heap keeps from earlier worlds.
  for (int i = 0; i < 1200; ++i) {
    // Neighbours in a row are 0.7 apart with a diameter of 0.6, so a gap of 0.1 remains. That
    // gives 59 pairs in each of 20 rows, 1,180 in all, while the rows are too far apart to add
    // more.
    const BodyId b = Body(BodyType::Dynamic, {float(i % 60) * 0.7f, float(i / 60) * 1.5f}, uint64_t(i + 1));
    rows.push_back(Circle(b, 0.3f, 1));
  }
  // The layer must be cut off from itself before the first step. Otherwise the contacts would
  // arise during the warm-up and the later reading would prove nothing.
  world.SetLayersCollide(1, 1, false);
  world.Step(kDt);  // the broad phase's buffers take their size; no contacts between the rows yet
  world.Step(kDt);
  const uint64_t before = PhysicsHeapAllocations();
  world.SetLayersCollide(1, 1, true);  // the contacts all come at once
  world.Step(kDt);
  world.Step(kDt);
  EXPECT_EQ(PhysicsHeapAllocations(), before);
}

// --- the library's profiling timer ----------------------------------------------------------

// Box2D's timer is replaced by one that reads no clock (the library would read it several times for
// every island of every step). Should the replacement stop being linked in, time would show here.
TEST(PhysicsTimer, TheLibrarysProfileTimerReadsNoClock) {
  b2Timer timer;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
  // The loop lets 3 milliseconds of real time pass, so a timer that read a clock would show more
  // than zero.
  while (std::chrono::steady_clock::now() < until) {
  }
  EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
  b2World world({0, 0});
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  for (int i = 0; i < 50; ++i) {
    def.position = {float(i % 10), float(i / 10)};
    world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
  }
  // A real step checks that the library's own profiling also goes through the replaced timer, not
  // just the one created directly above.
  world.Step(0.02f, 8, 3);
  EXPECT_EQ(world.GetProfile().step, 0.0f);
}

}  // namespace
}  // namespace rf
