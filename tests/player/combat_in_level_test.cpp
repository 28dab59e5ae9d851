// The survivor's fights as a player meets them, in a shipped level (the road) with its own survivor,
// gun, rocket and fences: where the first shot of a new aim goes, his own rocket against a wall, and
// the grace after a revival.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "platform/physics/physics_components.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "player/disparar_arma_equipada.h"
#include "player/joystick_player.h"

namespace rf {
namespace {

constexpr int kPistol = 10, kRpg = 23;

struct CombatInLevel : ::testing::Test {
  std::unique_ptr<Engine> engine;
  std::vector<std::string> log;

  void SetUp() override {
    SetLogToStderr(false);
    SetLogCapture([this](std::string_view l) { log.emplace_back(l); });
    engine = std::make_unique<Engine>(GameEngineDef());
  }
  void TearDown() override {
    engine.reset();
    SetLogCapture(nullptr);
    SetLogToStderr(true);
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Frame(engine->fixedStep());
  }
  /// The road as a saved game enters it, weapon `weapon` equipped with plenty of its cartridges, and
  /// its zombies gone so only what the test sets up can hurt.
  void EnterRoad(int weapon) {
    SettingsStore& s = engine->store();
    s.SetInt(keys::kPartidaBorrada, 1);
    s.SetInt(keys::kTutorial, 1);
    s.SetInt(keys::kArmaEquipadaActual, weapon);
    s.SetInt(keys::kBalas9, 200);
    s.SetInt(keys::kBalasMisil, 20);
    std::string err;
    ASSERT_TRUE(engine->LoadSceneNow("Carretera_3", &err)) << err;
    Step(2);
    for (GameObject* z : engine->FindAllWithTag("Enemy")) engine->Destroy(z);
    Step();
    ASSERT_TRUE(player() && gun());
    gun()->InformarArmaEquipada(weapon);
    player()->InformarArmaEquipada(weapon);
  }
  JoystickPlayer* player() { return JoystickPlayer::sharedInstance.get(); }
  DispararArmaEquipada* gun() { return DispararArmaEquipada::sharedInstance.get(); }
  GameObject& survivor() { return player()->object(); }
  /// Puts the survivor at `at` facing `deg`, standing still, and lets the body settle there.
  void Place(Vec2 at, float deg) {
    engine->input() = {};
    survivor().SetPosition(at);
    survivor().SetRotation(deg);
    Step(2);
  }
  std::vector<GameObject*> Named(std::string_view name) {
    std::vector<GameObject*> out;
    for (GameObject* o : engine->AllObjects())
      if (o->name == name && !o->IsDestroyed() && o->ActiveInHierarchy()) out.push_back(o);
    return out;
  }
  /// A long straight fence of the road (a wall piece at least 6 units long and at most 1 thick):
  /// its centre, the unit direction across it, and its half thickness.
  struct Fence {
    Vec2 centre, across;
    float half = 0;
  };
  Fence AFence() {
    for (GameObject* w : engine->FindAllWithTag("Pared")) {
      auto* box = w->Get<BoxCollider>();
      if (!box || !w->ActiveInHierarchy()) continue;
      const Vec2 size = box->size;
      const Vec2 c = w->Position() + box->offset;
      if (size.x >= 6 && size.y <= 1) return {c, {0, 1}, size.y / 2};
      if (size.y >= 6 && size.x <= 1) return {c, {1, 0}, size.x / 2};
    }
    ADD_FAILURE() << "the road has no long fence";
    return {};
  }
};

// Facing +x, the aim pushed to -x: the survivor turns before the gun fires, in the same step, so
// the very first bullet already flies along the new aim.
TEST_F(CombatInLevel, TheFirstShotOfANewAimFliesAlongIt) {
  EnterRoad(kPistol);
  const Vec2 at = survivor().Position();
  for (Vec2 aim : {Vec2{-1.0f, 0.01f}, Vec2{0.01f, 1.0f}, Vec2{0.7f, -0.7f}}) {
    SCOPED_TRACE("aim " + std::to_string(aim.x) + "," + std::to_string(aim.y));
    Place(at, 0.0f);
    Step(20);  // the gun's cadence has long run out: the next pull fires at once
    const size_t before = Named("Bala").size();
    engine->input().aim = aim;
    Step();
    engine->input() = {};
    std::vector<GameObject*> bullets = Named("Bala");
    ASSERT_EQ(bullets.size(), before + 1) << "one shot";
    GameObject* shot = bullets.back();
    const Vec2 flight = Vec2{0, 1}.Rotated(shot->Rotation());
    const Vec2 want = aim.Normalized();
    EXPECT_GT(flight.x * want.x + flight.y * want.y, 0.99f)
        << "the bullet flies along " << flight.x << "," << flight.y;
    for (GameObject* b : bullets) engine->Destroy(b);
    Step();
  }
}

// A rocket fired into a fence hurts its shooter once by its damage when he stands inside the blast,
// whether he stands back or is pressed against the fence (the blast point then almost touches him).
TEST_F(CombatInLevel, HisOwnRocketHurtsTheSurvivorNextToTheFenceHeFiresInto) {
  EnterRoad(kRpg);
  const Fence fence = AFence();
  for (float gap : {1.2f, 0.5f, 0.02f}) {
    SCOPED_TRACE("standing " + std::to_string(gap) + " from the fence");
    // On the fence's -across side, facing it.
    const Vec2 at = fence.centre - fence.across * (fence.half + 0.4f + gap);
    const float facing = std::atan2(fence.across.y, fence.across.x) * 57.29578f;
    Place(at, facing);
    player()->vidaPlayer = 100;
    log.clear();
    Step(40);  // the launcher's cadence runs out
    engine->input().aim = {fence.across.x + 0.001f, fence.across.y + 0.001f};
    int steps = 0;
    auto exploded = [&] {
      for (const std::string& l : log)
        if (l == "explosiono") return true;
      return false;
    };
    while (!exploded() && steps++ < 200) Step();
    engine->input() = {};
    ASSERT_TRUE(exploded());
    Step(40);  // the blast plays out
    EXPECT_FLOAT_EQ(player()->vidaPlayer, 70.0f) << "the rocket's damage, once";
    for (GameObject* m : Named("Misil")) engine->Destroy(m);
    Step();
  }
}

// Killed inside a pack and revived (here with money; the advert's reward calls the same revival),
// the survivor gets a moment to get away: the pack is pushed back, nothing hurts him for the grace,
// he blinks while it lasts, and afterwards the zombies bite again.
TEST_F(CombatInLevel, ARevivedSurvivorGetsAGraceAndThePackIsPushedBack) {
  engine->store().SetInt(keys::kDinero, 1000);
  EnterRoad(kPistol);
  std::string err;
  const Template* zombie = engine->FindTemplate("Zombie", &err);
  ASSERT_NE(zombie, nullptr) << err;
  const Vec2 at = survivor().Position();
  std::vector<GameObject*> pack;
  for (Vec2 d : {Vec2{1.2f, 0}, Vec2{-1.2f, 0}, Vec2{0, 1.2f}, Vec2{0, -1.2f}})
    pack.push_back(engine->Instantiate(*zombie, at + d, 0));
  auto shown = [&](const char* name) {
    GameObject* o = engine->FindIncludingInactive(name);
    return o && o->ActiveInHierarchy();
  };
  for (int i = 0; i < 3000 && !shown("PantallaMuerte"); ++i) Step();
  ASSERT_TRUE(shown("PantallaMuerte")) << "the pack kills him";
  ASSERT_TRUE(engine->Press("BotonPagarRevivir"));
  ASSERT_FLOAT_EQ(player()->vidaPlayer, 100.0f);

  auto nearest = [&] {
    float d = 1e9f;
    for (GameObject* z : pack) d = std::min(d, Distance(z->Position(), survivor().Position()));
    return d;
  };
  bool blinked = false;
  const int graceSteps = int(JoystickPlayer::kReviveGrace / engine->fixedStep());
  for (int i = 0; i < graceSteps - 1; ++i) {
    Step();
    blinked |= survivor().Get<SpriteRenderer>()->color.a < 1.0f;
    if (i == 25) {
      EXPECT_GT(nearest(), 2.5f) << "half a second after the revival the pack stands back";
    }
  }
  EXPECT_FLOAT_EQ(player()->vidaPlayer, 100.0f) << "nothing hurt him during the grace";
  EXPECT_TRUE(blinked);
  Step(2);
  EXPECT_EQ(survivor().Get<SpriteRenderer>()->color.a, 1.0f) << "the grace is over";
  for (int i = 0; i < 500 && player()->vidaPlayer >= 100.0f; ++i) Step();
  EXPECT_LT(player()->vidaPlayer, 100.0f) << "after the grace the zombies bite again";
}

}  // namespace
}  // namespace rf
