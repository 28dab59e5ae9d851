// The bot in a level: keeps itself going (medicine, reload, loot underfoot), fights the nearest
// zombie it can see, equips better things between fights, and otherwise walks to loot and to the
// zombies still standing. Last of all (WaysMode) it walks to whatever opens the rest of the level.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <cstdio>
#include <cstdlib>

#include "app/autoplay/bot_mode.h"
#include "core/game_database.h"
#include "core/settings_keys.h"
#include "enemies/contador_zombies.h"
#include "items/inventory_equipo.h"
#include "items/inventory_link.h"
#include "items/slot_info.h"
#include "platform/input/input_script.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "player/disparar_arma_equipada.h"
#include "player/joystick_player.h"
#include "player/pickups.h"

namespace rf {
namespace {

constexpr int kHuntFrames = 90 * 50;  // a level's first minute and a half goes to clearing it
constexpr int kApproachFrames = 30;   // a walk towards a zombie is kept up this long
constexpr float kSureRange = 8.0f;    // farther than this a shot may miss: close in first
constexpr int kOnLootFrames = 100;    // standing on a pick-up this long without taking it: left lying

// Both axes non-zero: the survivor only turns and fires for such aims.
Vec2 OffAxis(Vec2 d) {
  d = d.Normalized();
  if (d.x == 0) d.x = 1e-3f;
  if (d.y == 0) d.y = 1e-3f;
  return d;
}

bool Seen(Engine& e, Vec2 from, GameObject& target) {
  Vec2 d = target.Position() - from;
  float dist = d.Length();
  if (dist < 1e-3f) return true;
  auto hit = Raycast(e, from, d, dist + 0.5f, bot::kSightMask);
  return hit && hit->object == &target;
}

// A clear line of fire: a bullet's width either side of the centre line reaches the target too.
bool ClearShot(Engine& e, Vec2 from, GameObject& target) {
  Vec2 d = target.Position() - from;
  float dist = d.Length();
  if (dist < 1.0f) return true;
  // The muzzle sits a little to the side of the body's centre.
  Vec2 side = Vec2{-d.y, d.x}.Normalized() * 0.12f;
  int clear = 0;
  for (Vec2 o : {side, -side}) {
    auto hit = Raycast(e, from + o, d, dist + 0.5f, bot::kWallMask);
    if (!hit || hit->distance >= dist - 0.45f) ++clear;
  }
  return clear > 0;
}

// A pick-up the survivor can take: cartridges and money always go in; anything else needs room in
// the backpack. A full backpack leaves the rest lying rather than standing over it for ever.
bool RoomFor(const GameObject& loot) {
  const int id = pickups::LootIdFromName(loot.name);
  const Item* item = GameDatabase().FindItemInDatabase(id);
  if (!item) return false;
  return item->typeBalas || item->typeMoney || BackpackPlaceFor(id, 1) >= 0;
}

// Inside the area whose zombies the level's task counts (the scene's first counting area).
bool InTaskArea(const GameObject& z) {
  ContadorZombies* counter = ContadorZombies::sharedInstance.get();
  auto* box = counter ? counter->object().Get<BoxCollider>() : nullptr;
  if (!box) return false;
  const Vec2 d = z.Position() - (counter->object().Position() + box->offset);
  return std::fabs(d.x) <= box->size.x / 2 && std::fabs(d.y) <= box->size.y / 2;
}

class LevelMode : public BotMode {
 public:
  bool Frame(Engine& engine, BotHands& hands) override;

 private:
  bool Housekeeping(Engine& engine, BotHands& hands, JoystickPlayer& jp, DispararArmaEquipada* gun);
  bool Fight(Engine& engine, BotHands& hands, GameObject& player, DispararArmaEquipada* gun);
  bool Explore(Engine& engine, BotHands& hands, Vec2 me);
  /// Picks a better weapon, an armour piece or a medicine in the backpack to equip; true when a drag
  /// is planned.
  bool PlanEquipment();
  /// Carries out the planned drag over a few frames; true while it is busy.
  bool StepEquipment(Engine& engine, BotHands& hands);

  int equipAge_ = 0;
  int equipStep_ = 0;
  int dragFrom_ = -1, dragTo_ = -1;
  Handle lastTarget_;
  int sameTarget_ = 0;
  std::unordered_set<Handle> leftLying_;  // pick-ups given up on
  int onLootFrames_ = 0;                  // frames spent standing on the nearest pick-up
  Handle approach_;        // the zombie walked towards for a clear shot
  int approachFrames_ = 0;  // frames that walk still has
  std::vector<GameObject*> enemies_, tagged_, chosen_;  // the frame's look-ups, kept from frame to frame
};

bool LevelMode::Frame(Engine& engine, BotHands& hands) {
  JoystickPlayer* jp = JoystickPlayer::sharedInstance.get();
  if (!jp || !hands.Survivor()) return false;
  GameObject& player = jp->object();
  DispararArmaEquipada* gun = DispararArmaEquipada::sharedInstance.get();
  const Vec2 me = player.Position();
  const Vec2 lastMove = engine.input().move;
  engine.input() = {};
  if (hands.Unstick(engine, me, lastMove)) return true;
  hands.RefreshGrid(engine, me);

  if (StepEquipment(engine, hands)) return true;
  if (Housekeeping(engine, hands, *jp, gun)) return true;
  if (Fight(engine, hands, player, gun)) return true;
  // Between fights: a better gun or a medicine from the backpack.
  if (++equipAge_ > 100) {
    equipAge_ = 0;
    if (PlanEquipment()) return true;
  }
  return Explore(engine, hands, me);
}

// Housekeeping a player does between shots: medicine when hurt, a reload, the loot underfoot.
bool LevelMode::Housekeeping(Engine& engine, BotHands& hands, JoystickPlayer& jp, DispararArmaEquipada* gun) {
  if (!hands.ready() || !gun) return false;
  // The medicine control is there with the slot empty too, and pressing it then does nothing: the
  // press would take the hand every time it comes back, and the loot underfoot would never be taken.
  const bool medicine = inventory::EquippedMedicineUnits().value_or(0) > 0;
  if (medicine && jp.vidaPlayer < 0.45f * std::max(1.0f, jp.maxVidaPlayer) &&
      hands.PressControlCalling(engine, "UsarMedicinaEquipada"))
    return true;
  if (gun->cargador <= 0 && gun->currentAmmunition > 0 && hands.PressControlCalling(engine, "Recargar")) return true;
  GameObject* underfoot = jp.lootObject.get();
  return underfoot && RoomFor(*underfoot) && hands.PressControlCalling(engine, "RecogerObjeto");
}

// The nearest zombie in sight: aim, fire, keep some distance.
bool LevelMode::Fight(Engine& engine, BotHands& hands, GameObject& player, DispararArmaEquipada* gun) {
  const Vec2 me = player.Position();
  GameObject* target = nullptr;
  float best = std::numeric_limits<float>::max();
  engine.FindAllWithTag("Enemy", enemies_);
  for (GameObject* z : enemies_) {
    // Corpses keep their tag; a switched-off collider marks them.
    if (auto* c = z->Get<Collider>(); c && !c->enabled()) continue;
    float d = Distance(z->Position(), me);
    // One seen across something that cannot be passed and out of sure range: not worth the walk.
    if (d > 6.0f && hands.GivenUp(z->Position())) continue;
    if (d < best && d < 10.5f && Seen(engine, me, *z)) {
      best = d;
      target = z;
    }
  }
  // Nothing left to shoot with: leave the fight for the loot (another gun, cartridges).
  if (gun && gun->cargador <= 0 && gun->currentAmmunition <= 0) target = nullptr;
  // A zombie walked towards (for a clear shot, or to close in) stays the goal for a moment, even when
  // a step on hides it: otherwise it and the next goal take turns every frame and the survivor rocks
  // in place.
  const bool clear = target && ClearShot(engine, me, *target);
  const bool inRange = target && clear && best <= kSureRange;
  if (approachFrames_ > 0) {
    --approachFrames_;
    GameObject* was = engine.Get(approach_);
    auto* body = was ? was->Get<Collider>() : nullptr;
    if (was && (!body || body->enabled()) && (!target || (target == was && !inRange))) {
      hands.WalkTowards(engine, me, was->Position());
      return true;
    }
    approachFrames_ = 0;
  }
  if (target && !inRange) {
    approach_ = target->handle();
    approachFrames_ = kApproachFrames;
    hands.WalkTowards(engine, me, target->Position());
    return true;
  }
  // Firing at one target for long without result: the angle is bad, get closer for a moment.
  if (target && target->handle() == lastTarget_) ++sameTarget_;
  else sameTarget_ = 0;
  lastTarget_ = target ? target->handle() : Handle{};
  if (!target) return false;
  if (sameTarget_ > 200) {
    if (sameTarget_ > 260) sameTarget_ = 0;
    hands.WalkTowards(engine, me, target->Position());
    return true;
  }
  // Lead a moving target by the bullet's flight time (bullets fly at about 20 units a second).
  Vec2 lead;
  if (auto* rb = target->Get<Rigidbody>()) lead = rb->Velocity() * (best / 20.0f);
  Vec2 d = target->Position() + lead - me;
  // Turn first by a light touch on the walking stick, then pull the trigger: the aim then stays
  // steady on the target instead of sweeping the shots across it.
  float want = std::atan2(d.y, d.x) * 57.29578f;
  float diff = std::fabs(std::remainder(want - player.Rotation(), 360.0f));
  if (diff > 6.0f) {
    engine.input().move = OffAxis(d) * 0.05f;
    return true;
  }
  engine.input().aim = OffAxis(d);
  if (best < 2.2f) engine.input().move = OffAxis(-d);  // back off while firing
  else if (best > 6.0f) hands.WalkTowards(engine, me, target->Position());
  return true;
}

// Loot lying about, then the zombies still standing, by the way there. In a level with a story,
// the zombies are cleared for a while and afterwards only those near the way.
bool LevelMode::Explore(Engine& engine, BotHands& hands, Vec2 me) {
  engine.FindAllWithTag("Loot", tagged_);
  std::vector<GameObject*>& loot = chosen_;
  loot.clear();
  for (GameObject* l : tagged_)
    if (RoomFor(*l) && !leftLying_.count(l->handle())) loot.push_back(l);
  GameObject* near = hands.NearestReachable(loot, 14.0f);
  // Standing on a pick-up that is not taken (another one under it holds the take control, and that
  // one does not fit): leave it lying rather than stand there for ever.
  if (near && Distance(near->Position(), me) < 0.5f) {
    if (++onLootFrames_ > kOnLootFrames) {
      leftLying_.insert(near->handle());
      onLootFrames_ = 0;
    }
  } else {
    onLootFrames_ = 0;
  }
  if (near) {
    hands.WalkTowards(engine, me, near->Position());
    return true;
  }
  if (VisitContainers(engine, hands, me)) return true;
  engine.FindAllWithTag("Enemy", enemies_);
  std::vector<GameObject*>& living = chosen_;
  living.clear();
  for (GameObject* z : enemies_)
    if (auto* c = z->Get<Collider>(); !c || c->enabled()) living.push_back(z);
  const bool story = LevelHasStory(engine);
  const bool taskDone = engine.store().GetInt(keys::kVariableFase) == 1;
  // The task waits for its area to be empty (the woman, the basement): those zombies are hunted
  // wherever they stand, as a player told "zombies remain" goes looking for them.
  if (story && !taskDone) {
    std::vector<GameObject*> inArea;
    for (GameObject* z : living)
      if (InTaskArea(*z)) inArea.push_back(z);
    if (GameObject* z = hands.NearestReachable(inArea, 1e6f)) {
      hands.WalkTowards(engine, me, z->Position());
      return true;
    }
    // None within reach (the basement, under the stairs): by the stairs or the door nearest to them.
    GameObject* nearest = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (GameObject* z : inArea)
      if (float d = Distance(z->Position(), me); d < bestD && !hands.GivenUp(z->Position())) {
        bestD = d;
        nearest = z;
      }
    if (nearest && hands.GoTo(engine, me, *nearest)) return true;
  }
  const float huntRange = story && (taskDone || hands.sceneFrames() > kHuntFrames) ? 5.0f : 1e6f;
  if (GameObject* z = hands.NearestReachable(living, huntRange)) {
    hands.WalkTowards(engine, me, z->Position());
    return true;
  }
  return false;
}

// Nothing in reach: the doors, roofs and traps that open the rest of the level.
class WaysMode : public BotMode {
 public:
  bool Frame(Engine& engine, BotHands& hands) override {
    GameObject* player = hands.Survivor();
    if (!player) return false;
    const Vec2 me = player->Position();
    engine.ObjectsWith({"TrampaZombie", "DestructorTecho"}, found_);
    ways_.clear();
    for (GameObject* o : found_)
      if (o->ActiveInHierarchy() && Distance(o->Position(), me) > 0.6f) ways_.push_back(o);
    if (GameObject* w = hands.NearestReachable(ways_, 1e6f)) hands.WalkTowards(engine, me, w->Position());
    return true;
  }

 private:
  std::vector<GameObject*> found_, ways_;  // kept from frame to frame
};

bool LevelMode::PlanEquipment() {
  InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
  DispararArmaEquipada* gun = DispararArmaEquipada::sharedInstance.get();
  if (!inv || !gun || inv->slotInfoList.size() < 27) return false;
  const Database& db = GameDatabase();
  auto dps = [&](const Item* w) {
    if (!w || !w->typeWeapon || w->stats.tipoMunicion == 20) return 0.0f;  // launchers are for crowds
    int* ammo = gun->MunicionDe(w->stats.tipoMunicion);
    if (!ammo || *ammo <= 0) return 0.0f;
    return w->stats.damage / std::max(0.05f, w->stats.cadenciaDisparo);
  };
  const SlotInfo* equipped = inv->Record(slots::kWeapon);
  float best = dps(db.FindItemInDatabase(equipped && !equipped->isEmpty ? equipped->itemId : 10));
  int from = -1, to = -1;
  for (int i = 0; i <= slots::kBackpackLast; ++i) {
    const SlotInfo* r = inv->Record(i);
    if (!r || r->isEmpty) continue;
    const Item* item = db.FindItemInDatabase(r->itemId);
    if (float d = dps(item); d > best * 1.1f) {
      best = d;
      from = i;
      to = slots::kWeapon;
    }
  }
  // Armour into its empty slot.
  for (int i = 0; i <= slots::kBackpackLast && from < 0; ++i) {
    const SlotInfo* r = inv->Record(i);
    const Item* item = r && !r->isEmpty ? db.FindItemInDatabase(r->itemId) : nullptr;
    if (!item) continue;
    int slot = item->typeCasco     ? slots::kHelmet
               : item->typeChaleco ? slots::kVest
               : item->typeGuantes ? slots::kGloves
               : item->typeBotas   ? slots::kBoots
                                   : -1;
    if (const SlotInfo* worn = slot >= 0 ? inv->Record(slot) : nullptr; worn && worn->isEmpty) {
      from = i;
      to = slot;
    }
  }
  const SlotInfo* medicine = inv->Record(slots::kMedicine);
  if (from < 0 && medicine && medicine->isEmpty)
    for (int i = 0; i <= slots::kBackpackLast && from < 0; ++i)
      if (const SlotInfo* r = inv->Record(i); r && !r->isEmpty)
        if (const Item* item = db.FindItemInDatabase(r->itemId); item && item->typeHealth) {
          from = i;
          to = slots::kMedicine;
        }
  if (from < 0) return false;
  dragFrom_ = from;
  dragTo_ = to;
  equipStep_ = 1;
  return true;
}

bool LevelMode::StepEquipment(Engine& engine, BotHands& hands) {
  // Open the backpack, drag the picture, close it: one step per frame, as a player's hand would.
  switch (equipStep_) {
    case 1:
      equipStep_ = hands.PressControlCalling(engine, "AbrirMenuMochila") ? 2 : 0;
      return true;
    case 2:
      if (auto& drag = SlotDragHandler(); drag) drag(dragFrom_, dragTo_);
      equipStep_ = 3;
      return true;
    case 3:
      hands.PressControlCalling(engine, "CerrarMenuMochila");
      equipStep_ = 0;
      return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<BotMode> MakeLevelMode() { return std::make_unique<LevelMode>(); }
std::unique_ptr<BotMode> MakeWaysMode() { return std::make_unique<WaysMode>(); }

}  // namespace rf
