// The bot and the level's loot containers: between fights it walks into each container it has not
// opened yet, opens the loot view and carries off whatever fits into the backpack.
#include <limits>
#include <set>
#include <vector>

#include "app/autoplay/bot_mode.h"
#include "core/game_database.h"
#include "items/abrir_inventario_cofre.h"
#include "items/inventory_link.h"
#include "platform/input/input_script.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {
namespace {

// The containers of the scene of that serial (listed once: a level places them all as it loads)
// and those opened there.
struct Opened {
  uint64_t scene = 0;
  std::vector<Ref<AbrirInventarioCofre>> containers;
  std::set<int> ids;
};
Opened& OpenedHere(Engine& engine) {
  static Opened opened;
  if (opened.scene != engine.sceneSerial()) {
    opened = {engine.sceneSerial(), {}, {}};
    for (GameObject* o : engine.AllObjects())
      if (auto* c = o->Get<AbrirInventarioCofre>()) opened.containers.emplace_back(c);
  }
  return opened;
}

}  // namespace

bool ShownNamed(Engine& engine, std::string_view name) {
  static std::vector<GameObject*> named;  // asked several times a frame: kept, not made anew
  engine.ObjectsNamed(name, named);
  for (GameObject* o : named)
    if (o->ActiveInHierarchy()) return true;
  return false;
}

int BackpackPlaceFor(int itemId, int amount) {
  const Item* item = GameDatabase().FindItemInDatabase(itemId);
  for (int i = 0; i <= slots::kBackpackLast; ++i) {
    auto b = inventory::ContentsOf(i);
    if (b && item && item->isStackable && b->itemId == itemId && b->amount + amount <= slots::kStackLimit) return i;
  }
  for (int i = 0; i <= slots::kBackpackLast; ++i)
    if (!inventory::ContentsOf(i)) return i;
  return -1;
}

bool DragSlot(int from, int to) {
  auto& drag = SlotDragHandler();
  const auto before = inventory::ContentsOf(from);
  if (!drag || !drag(from, to)) return false;
  // A drop that landed on something drawn over the slot (a caption) puts the picture back.
  const auto after = inventory::ContentsOf(from);
  return before.has_value() != after.has_value() ||
         (before && (before->itemId != after->itemId || before->amount != after->amount));
}

bool VisitContainers(Engine& engine, BotHands& hands, Vec2 me) {
  Opened& opened = OpenedHere(engine);
  AbrirInventarioCofre* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const Ref<AbrirInventarioCofre>& ref : opened.containers) {
    AbrirInventarioCofre* c = ref.get();
    if (!c || !c->object().ActiveInHierarchy() || opened.ids.count(c->idCajaLoot)) continue;
    const float d = Distance(c->object().Position(), me);
    if (d < best && d < 16.0f) {
      best = d;
      nearest = c;
    }
  }
  if (!nearest || !hands.NearestReachable({&nearest->object()}, 16.0f)) return false;
  GameObject* button = nearest->botonUsar.get();
  if (nearest->abierto && button && button->ActiveInHierarchy()) {
    if (!hands.ready()) return true;
    opened.ids.insert(nearest->idCajaLoot);
    hands.PressControlCalling(engine, "AbrirContenedorLoot");
    return true;
  }
  hands.WalkTowards(engine, me, nearest->object().Position());
  return true;
}

namespace {

// The loot view, while it is open: one item a few frames into the backpack, then close it.
class LootViewMode : public BotMode {
 public:
  bool Frame(Engine& engine, BotHands& hands) override {
    if (!ShownNamed(engine, "botonCerrarLoot") || ShownNamed(engine, "panelTiendaCasa")) return false;
    engine.input() = {};
    if (!hands.ready()) return true;
    for (int slot = slots::kLootFirst; slot <= slots::kLootLast; ++slot) {
      auto r = inventory::ContentsOf(slot);
      if (!r) continue;
      const int to = BackpackPlaceFor(r->itemId, r->amount);
      if (to >= 0 && hands.MoveSlot(slot, to)) {
        hands.Cooldown(3);
        return true;
      }
    }
    hands.PressControlCalling(engine, "CerrarContenedorLoot");
    return true;
  }
};

}  // namespace

std::unique_ptr<BotMode> MakeLootViewMode() { return std::make_unique<LootViewMode>(); }

}  // namespace rf
