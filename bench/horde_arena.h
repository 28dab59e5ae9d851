#pragma once
// The horde arena shared by the physics and game benchmarks: a walled square with pillars, N zombie
// start points from a fixed seed, the player's circular path, and the bare Box2D horde that every
// horde figure is measured against.
//
// Box2dHorde is the physics figures' workload: N circles (radius 0.3); every step each casts one sight ray of
// length 11 toward the player against walls and player (layers 0 and 9), filtered by category in a
// plain b2World::RayCast callback, and takes one commanded move (a velocity); then the world steps
// 0.02 s with 8 velocity and 3 position iterations.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace rf::bench {

constexpr float kHordeDt = 0.02f;
constexpr float kHordeSightLength = 11.0f;
constexpr int kHordeWallLayer = 0, kHordeZombieLayer = 8, kHordePlayerLayer = 9;
constexpr uint32_t kHordeSightMask = (1u << kHordeWallLayer) | (1u << kHordePlayerLayer);  // 513

struct ArenaBox {
  float x, y, hx, hy;  // centre and half sizes, world units
};

/// The same arena for every world, from a fixed seed. The side grows with sqrt(n), so the density of
/// zombies is about the same for every n.
struct HordeArena {
  float half = 0;  ///< arena half side
  std::vector<ArenaBox> walls;
  std::vector<b2Vec2> zombies;

  explicit HordeArena(int n) {
    half = std::sqrt(static_cast<float>(n)) * 0.8f + 4.0f;
    const float t = 0.5f;
    walls = {{0, half + t, half + t, t}, {0, -half - t, half + t, t},
             {half + t, 0, t, half + t}, {-half - t, 0, t, half + t}};
    for (float x = -half + 6; x < half - 3; x += 8) {  // pillars that block sight
      for (float y = -half + 6; y < half - 3; y += 8) walls.push_back({x, y, 0.75f, 0.75f});
    }
    uint32_t s = 12345;
    auto next = [&s] {
      s = s * 1664525u + 1013904223u;
      return static_cast<float>(s >> 8) / 16777216.0f;
    };
    for (int i = 0; i < n; ++i) zombies.push_back({(next() * 2 - 1) * (half - 1), (next() * 2 - 1) * (half - 1)});
  }
};

/// Wander direction of zombie i at a step: changes every 50 steps, fixed by a hash.
inline b2Vec2 WanderDirection(int i, int step) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(step / 50) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  const float a = static_cast<float>(h & 0xFFFF) / 65536.0f * 2 * b2_pi;
  return {std::cos(a), std::sin(a)};
}

/// Where the player is at a step: a circle of radius 3 about the arena's centre.
inline b2Vec2 PlayerPosition(int step) {
  const float a = static_cast<float>(step) * kHordeDt * 0.5f;
  return {3.0f * std::cos(a), 3.0f * std::sin(a)};
}

/// The bodies and the walk of a bare Box2D horde.
struct BareHordeShape {
  float zombieRadius = 0, zombieDamping = 0, playerRadius = 0, playerDamping = 0;
  float speed = 0;        ///< units per second: the wander, or the chase when `chase` is set
  bool chase = false;     ///< walk at the player when it is seen; else wander
  float wanderSpeed = 0;  ///< with `chase`, a zombie that does not see the player wanders at this (0: stands)
  /// Cast the sight rays in a second world that holds only the walls and the player, as a game would
  /// keep its sight targets apart from the crowd, instead of the one broad-phase tree of every body.
  bool leanSight = false;
};

/// A bare Box2D horde in the arena. Every step the player takes its place on its path, each zombie
/// casts its sight ray toward it (walls and player, filtered by category in a plain RayCast
/// callback) and takes one commanded move; then the world steps 0.02 s with 8 velocity and 3
/// position iterations. Not copyable (bodies point into the world).
class BareBox2dHorde {
 public:
  BareBox2dHorde(int n, const BareHordeShape& shape) : n_(n), shape_(shape) {
    const HordeArena arena(n);
    auto fixture = [](b2Body* b, const b2Shape& s, int layer) {
      b2FixtureDef fd;
      fd.shape = &s;
      fd.density = 1;
      fd.friction = 0.4f;
      fd.filter.categoryBits = static_cast<uint16_t>(1u << layer);
      b->CreateFixture(&fd);
    };
    for (const ArenaBox& w : arena.walls) {
      b2BodyDef bd;
      bd.position.Set(w.x, w.y);
      b2PolygonShape box;
      box.SetAsBox(w.hx, w.hy);
      fixture(world_.CreateBody(&bd), box, kHordeWallLayer);
      if (shape.leanSight) fixture(sightWorld_.CreateBody(&bd), box, kHordeWallLayer);
    }
    b2CircleShape zombieShape;
    zombieShape.m_radius = shape.zombieRadius;
    for (const b2Vec2& p : arena.zombies) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position = p;
      bd.linearDamping = shape.zombieDamping;
      b2Body* b = world_.CreateBody(&bd);
      fixture(b, zombieShape, kHordeZombieLayer);
      zombies_.push_back(b);
    }
    b2BodyDef pd;
    pd.type = b2_dynamicBody;
    pd.position = PlayerPosition(0);
    pd.linearDamping = shape.playerDamping;
    player_ = world_.CreateBody(&pd);
    b2CircleShape playerShape;
    playerShape.m_radius = shape.playerRadius;
    fixture(player_, playerShape, kHordePlayerLayer);
    if (shape.leanSight) {
      b2BodyDef sd;
      sd.type = b2_kinematicBody;
      sd.position = pd.position;
      sightPlayer_ = sightWorld_.CreateBody(&sd);
      fixture(sightPlayer_, playerShape, kHordePlayerLayer);
    }
  }
  BareBox2dHorde(const BareBox2dHorde&) = delete;
  BareBox2dHorde& operator=(const BareBox2dHorde&) = delete;

  /// One step: rays and moves of every zombie, then the world step.
  void Step() {
    const b2Vec2 target = PlayerPosition(step_ + 1);
    player_->SetLinearVelocity((1.0f / kHordeDt) * (target - player_->GetPosition()));
    const b2Vec2 pp = player_->GetPosition();
    b2World& sight = shape_.leanSight ? sightWorld_ : world_;
    b2Body* seenBody = shape_.leanSight ? sightPlayer_ : player_;
    if (sightPlayer_) sightPlayer_->SetTransform(pp, 0);
    for (int i = 0; i < n_; ++i) {
      b2Body* z = zombies_[static_cast<size_t>(i)];
      const b2Vec2 zp = z->GetPosition();
      b2Vec2 dir = pp - zp;
      bool sees = false;
      if (dir.Normalize() > 0) {
        ClosestMasked cb;
        cb.mask = static_cast<uint16_t>(kHordeSightMask);
        sight.RayCast(&cb, zp, zp + kHordeSightLength * dir);
        sees = cb.hit && cb.hit->GetBody() == seenBody;
        seen_ += sees;
      }
      if (!shape_.chase) {
        z->SetLinearVelocity(shape_.speed * WanderDirection(i, step_));
      } else if (sees) {
        z->SetLinearVelocity(shape_.speed * dir);
      } else {
        z->SetLinearVelocity(shape_.wanderSpeed * WanderDirection(i, step_));
      }
    }
    world_.Step(kHordeDt, 8, 3);
    ++step_;
  }
  int steps() const { return step_; }
  /// Rays so far whose first hit was the player.
  int64_t seen() const { return seen_; }

 private:
  struct ClosestMasked final : b2RayCastCallback {
    uint16_t mask = 0;
    b2Fixture* hit = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
      if ((f->GetFilterData().categoryBits & mask) == 0) return -1.0f;
      hit = f;
      return fraction;
    }
  };

  int n_;
  BareHordeShape shape_;
  b2World world_{b2Vec2(0, 0)};
  b2World sightWorld_{b2Vec2(0, 0)};  ///< walls and player only, with `leanSight`; never stepped
  std::vector<b2Body*> zombies_;
  b2Body* player_ = nullptr;
  b2Body* sightPlayer_ = nullptr;  ///< the player's copy in the sight world
  int step_ = 0;
  int64_t seen_ = 0;
};

/// The baseline of the physics figures: circles of radius 0.3 that wander at 1.2 units per second
/// (no damping), and a player of radius 0.5.
class Box2dHorde : public BareBox2dHorde {
 public:
  static constexpr float kZombieRadius = 0.3f;
  static constexpr float kSpeed = 1.2f;
  explicit Box2dHorde(int n) : BareBox2dHorde(n, {kZombieRadius, 0, 0.5f, 0, kSpeed, false}) {}
};

/// The lean horde that the game's horde is measured against: the Zombie template's body (radius 0.4,
/// density 1, linear damping 8, layer 8) and the player stand-in's (radius 0.4, damping 10, layer 9);
/// a zombie that sees the player walks straight at it at the template's chase speed (2.2 units per
/// second) and wanders at its wander speed (0.8) otherwise, as the game's zombies do, so the crowd
/// stays awake. Sight rays go to a tree of walls and player only: the plainest way to do the same
/// work, where a ray never visits a zombie.
class LeanBox2dHorde : public BareBox2dHorde {
 public:
  static constexpr float kZombieRadius = 0.4f;
  static constexpr float kSpeed = 2.2f;
  static constexpr float kWanderSpeed = 0.8f;
  explicit LeanBox2dHorde(int n)
      : BareBox2dHorde(n, {kZombieRadius, 8, 0.4f, 10, kSpeed, true, kWanderSpeed, true}) {}
};

}  // namespace rf::bench
