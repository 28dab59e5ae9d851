// The levels of the scene table as shipped: every scene loads; every story trigger finds the
// timeline it reports to; in every level the survivor can walk from where he arrives to each area
// of the story task and to the way home, whose button calls that level's own return-home handler;
// no zombie waits where he arrives.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>

#include "core/scene_table.h"
#include "core/engine_names.h"
#include "enemies/spawn_zombies.h"
#include "enemies/zombie1_movement.h"
#include "flow/vuelta_a_casa.h"
#include "flow/zona_vuelta_casa.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "player/joystick_player.h"
#include "player/destructor_techo.h"
#include "player/escaleras.h"

namespace rf {
namespace {

struct QuietLog {
  QuietLog() {
    SetLogToStderr(false);
    SetLogCapture([](std::string_view) {});
  }
  ~QuietLog() {
    SetLogCapture(nullptr);
    SetLogToStderr(true);
  }
};

GameObject* FirstWith(Engine& e, std::string_view type) {
  for (GameObject* o : e.AllObjects())
    if (o->GetByTypeName(type)) return o;
  return nullptr;
}

std::vector<GameObject*> AllWith(Engine& e, std::string_view type) {
  std::vector<GameObject*> out;
  for (GameObject* o : e.AllObjects())
    if (o->GetByTypeName(type)) out.push_back(o);
  return out;
}

// Triggers that report to a timeline of their scene through its shared instance.
TEST(Levels, EveryStoryTriggerHasItsTimelineInItsScene) {
  struct Pair {
    const char* trigger;
    const char* timeline;
  };
  const Pair pairs[] = {{"TextoOficina1", "TextoCarretera3oficinaEntrar"},
                        {"TextoOficina2", "TextoCarretera3oficinaEntrar"},
                        {"TextoUrbanizacionCasa2", "TextoUrbanizacionCasa"},
                        {"TextoColegioSotano", "ContadorZombies"},
                        {"HablarMujerSupermercado", "ContadorZombies"}};
  for (const SceneEntry& s : kSceneTable) {
    Engine engine{GameEngineDef()};
    QuietLog quiet;
    std::string err;
    if (!engine.LoadSceneNow(s.name, &err)) continue;  // reported by the test above
    for (const Pair& p : pairs)
      if (FirstWith(engine, p.trigger)) {
        EXPECT_NE(FirstWith(engine, p.timeline), nullptr) << s.name << ": " << p.trigger << " without " << p.timeline;
      }
  }
}

// Where the survivor can walk: cells of half a unit clear of walls (layer 0), starting from his
// place. Doors that open when he walks up to them do not block; stairs carry on from their arrival.
class Reach {
 public:
  explicit Reach(Engine& e) : e_(e) {
    std::set<GameObject*> doors;
    for (GameObject* o : AllWith(e, "DestructorTecho"))
      if (GameObject* d = o->Get<DestructorTecho>()->puertaCerrada.get()) doors.insert(d);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (GameObject* w : e.FindAllWithTag("Pared")) {
      lo = {std::min(lo.x, w->Position().x), std::min(lo.y, w->Position().y)};
      hi = {std::max(hi.x, w->Position().x), std::max(hi.y, w->Position().y)};
    }
    lo_ = lo - Vec2{2, 2};
    w_ = int((hi.x - lo.x + 4) / kCell) + 1;
    h_ = int((hi.y - lo.y + 4) / kCell) + 1;
    free_.assign(size_t(w_ * h_), 0);
    seen_.assign(size_t(w_ * h_), 0);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        bool clear = true;
        for (GameObject* hit : OverlapCircle(e, Centre(x, y), 0.4f, 1u, false))
          if (!doors.count(hit)) clear = false;
        free_[size_t(y * w_ + x)] = clear;
      }
    for (GameObject* s : AllWith(e, "Escaleras")) stairs_.push_back(s);
  }

  void Flood(Vec2 from) {
    std::deque<int> q;
    auto push = [&](Vec2 p) {
      int c = Cell(p);
      if (c >= 0 && free_[size_t(c)] && !seen_[size_t(c)]) {
        seen_[size_t(c)] = 1;
        q.push_back(c);
      }
    };
    push(from);
    std::set<GameObject*> used;
    while (!q.empty()) {
      int c = q.front();
      q.pop_front();
      Vec2 p = Centre(c % w_, c / w_);
      for (GameObject* s : stairs_)
        if (!used.count(s) && Distance(p, s->Position()) < 0.75f)
          if (GameObject* to = s->Get<Escaleras>()->destino.get()) {
            used.insert(s);
            push(to->Position());
          }
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) push(p + Vec2{dx * kCell, dy * kCell});
    }
  }

  /// Some reached cell lies within `radius` of `p`.
  bool Reached(Vec2 p, float radius = 0.8f) const {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (seen_[size_t(y * w_ + x)] && Distance(Centre(x, y), p) <= radius) return true;
    return false;
  }

 private:
  static constexpr float kCell = 0.5f;
  Vec2 Centre(int x, int y) const { return lo_ + Vec2{(x + 0.5f) * kCell, (y + 0.5f) * kCell}; }
  int Cell(Vec2 p) const {
    int x = int(std::floor((p.x - lo_.x) / kCell)), y = int(std::floor((p.y - lo_.y) / kCell));
    return x < 0 || y < 0 || x >= w_ || y >= h_ ? -1 : y * w_ + x;
  }
  Engine& e_;
  Vec2 lo_;
  int w_ = 0, h_ = 0;
  std::vector<unsigned char> free_, seen_;
  std::vector<GameObject*> stairs_;
};

TEST(Levels, EveryLevelHasAReachableTaskAndAWayHome) {
  struct Level {
    int scene;
    std::vector<const char*> task;  // the areas of the story task
    const char* handler;            // the level's return-home handler and its operation
    const char* op;
  };
  const Level levels[] = {
      {kSceneSupermarket, {"HablarMujerSupermercado"}, "VueltaACasaSuper1", "VolverACasaSuper1"},
      {kSceneRoad, {"TextoCarretera3oficinaEntrar", "TextoOficina1", "TextoOficina2"}, "VueltaACasaCarretera",
       "VolverACasaSuper1"},
      {kSceneHousingEstate, {"TextoUrbanizacionCasa", "TextoUrbanizacionCasa2"}, "VueltaCasaUrba", "VolverACasaSuper1"},
      {kSceneSchool, {"TextoColegioSotano"}, "VueltaCasaColegio", "VolverACasaColegio"},
  };
  const char* handlers[] = {"VueltaACasaSuper1", "VueltaACasaCarretera", "VueltaCasaUrba", "VueltaCasaColegio"};
  for (const Level& l : levels) {
    const std::string name(*SceneName(l.scene));
    SCOPED_TRACE(name);
    Engine engine{GameEngineDef()};
    QuietLog quiet;
    std::string err;
    ASSERT_TRUE(engine.LoadSceneNow(name, &err)) << err;
    engine.Frame(engine.fixedStep());
    GameObject* player = engine.FindIncludingInactive("Player");
    ASSERT_NE(player, nullptr);
    Reach reach(engine);
    reach.Flood(player->Position());
    for (const char* area : l.task) {
      GameObject* o = FirstWith(engine, area);
      ASSERT_NE(o, nullptr) << area;
      EXPECT_TRUE(reach.Reached(o->Position())) << area << " at " << o->Position().x << ", " << o->Position().y;
    }
    // The way home: a reachable zone whose button calls this level's handler, and no other level's.
    GameObject* zone = FirstWith(engine, "ZonaVueltaCasa");
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(reach.Reached(zone->Position(), 1.5f));
    GameObject* button = zone->Get<ZonaVueltaCasa>()->boton.get();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->Get<UiButton>(), nullptr);
    bool calls = false;
    for (const ControlCall& c : button->Get<UiButton>()->onClick())
      calls = calls || (c.target.get() && c.target.get()->GetByTypeName(l.handler) && c.op == l.op);
    EXPECT_TRUE(calls) << "the way home does not call " << l.handler << "." << l.op;
    for (const char* h : handlers)
      if (std::string_view(h) != l.handler) {
        EXPECT_EQ(FirstWith(engine, h), nullptr) << h << " belongs to another level";
      }
  }
}

// The first level hides its controls while its opening lines play (16 s): no zombie may reach the
// survivor meanwhile, whatever way the random wandering goes.
TEST(Levels, NoZombieReachesTheSurvivorWhileTheFirstLevelsOpeningLinesPlay) {
  for (uint64_t seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u}) {
    SCOPED_TRACE(seed);
    EngineDef def = GameEngineDef();
    def.seed = seed;
    Engine engine(def);
    QuietLog quiet;
    std::string err;
    ASSERT_TRUE(engine.LoadSceneNow("SampleScene", &err)) << err;
    engine.RunSeconds(17.0f);
    ASSERT_TRUE(JoystickPlayer::sharedInstance);
    EXPECT_EQ(JoystickPlayer::sharedInstance->vidaPlayer, JoystickPlayer::sharedInstance->maxVidaPlayer);
  }
}

// Where the survivor arrives in a level (his start, and the far end of every stairs) no zombie waits
// within a few units, walls or not, and none stands within a zombie's sight of it with nothing in
// between; no spawner either. Every level and every visit, the zombies of hidden groups and traps
// included (a trap that opens beside an arrival is as unfair).
TEST(Levels, NoZombieWaitsNearOrWithinSightOfWhereTheSurvivorArrives) {
  constexpr float kAtLeast = 6.0f;                                  // whatever stands between
  constexpr float kSight = Zombie1Movement::visionRadius * 11.0f;   // when nothing does
  for (const SceneEntry& s : kSceneTable) {
    SCOPED_TRACE(s.name);
    Engine engine{GameEngineDef()};
    QuietLog quiet;
    std::string err;
    ASSERT_TRUE(engine.LoadSceneNow(s.name, &err)) << err;
    engine.Frame(engine.fixedStep());  // the bodies in place
    struct Point {
      std::string what;
      Vec2 at;
    };
    std::vector<Point> arrivals, threats;
    for (GameObject* o : engine.AllObjects()) {
      if (o->Get<JoystickPlayer>()) arrivals.push_back({"the start", o->Position()});
      if (auto* stairs = o->Get<Escaleras>())
        if (GameObject* to = stairs->destino.get()) arrivals.push_back({"the arrival of " + o->name, to->Position()});
      if (o->Get<Zombie1Movement>()) threats.push_back({"zombie '" + o->name + "'", o->Position()});
      if (o->Get<SpawnZombies>()) threats.push_back({"spawner '" + o->name + "'", o->Position()});
    }
    if (threats.empty()) continue;  // the house
    ASSERT_FALSE(arrivals.empty());
    for (const Point& a : arrivals)
      for (const Point& t : threats) {
        const float d = Distance(a.at, t.at);
        const bool walled = d > 0 && Raycast(engine, a.at, t.at - a.at, d, 1u).has_value();
        EXPECT_TRUE(d >= kAtLeast && (walled || d >= kSight))
            << t.what << " at (" << t.at.x << ", " << t.at.y << ") is " << d << " units from " << a.what << " at ("
            << a.at.x << ", " << a.at.y << ")" << (walled ? " behind a wall" : " in plain sight");
      }
  }
}

}  // namespace
}  // namespace rf
