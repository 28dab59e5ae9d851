/*
 * Runs the bot's errands outside combat as small state machines that advance one action per frame.
 * Frame resets everything on a new scene, sits out wait_, then empties an open loot view before
 * anything else; after that it goes to House in "Casa2" and to Containers elsewhere. House moves
 * through chest, shop and border by phase_, with step_ as the place within an errand. Each errand
 * reads inventory, money and catalogue afresh on every call, so a drag or purchase shows up in the
 * next decision. Walking and pressing go through the caller's Hands.
 */
#include "app/autoplay/autoplay_hub.h"

#include <algorithm>
#include <limits>

#include "core/game_database.h"
#include "core/settings_keys.h"
#include "hud/escaparate_tienda.h"
#include "items/abrir_inventario_cofre.h"
#include "items/cofre_loot_casa.h"
#include "items/inventory_link.h"
#include "items/slot_info.h"
#include "platform/input/input_script.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "player/survivor_link.h"

namespace rf {
namespace {

constexpr int kPhaseFrames = 1500;  // give up a house errand that takes longer than this (30 s)

// Goes through all objects because names can repeat: one active match is enough, even if another
// of that name is inactive.
bool ShownNamed(Engine& e, std::string_view name) {
  for (GameObject* o : e.AllObjects())
    if (o->name == name && o->ActiveInHierarchy()) return true;
  return false;
}

// The first backpack slot that takes the record's item (an unfilled stack, else an empty slot).
int BackpackPlaceFor(const SlotInfo& r) {
  const Item* item = GameDatabase().FindItemInDatabase(r.itemId);
  // Only a stack with room for the whole amount counts: 40 of 50 takes 10 more, but 11 go to an
  // empty slot. An item unknown to the database can only take an empty slot.
  for (int i = 0; i <= slots::kBackpackLast; ++i) {
    auto b = inventory::Record(i);
    if (b && !b->isEmpty && item && item->isStackable && b->itemId == r.itemId && b->amount + r.amount <= b->maxAmount)
      return i;
  }
  for (int i = 0; i <= slots::kBackpackLast; ++i)
    if (auto b = inventory::Record(i); b && b->isEmpty) return i;
  return -1;
}

bool Drag(int from, int to) {
  // Without a registered handler the drag counts as refused.
  auto& drag = SlotDragHandler();
  return drag && drag(from, to);
}

// Damage divided by the firing interval, which is held to at least 0.05 so that a zero cannot
// divide: damage 10 at 0.02 scores 200, not 500. Null and non-weapons score 0.
float Dps(const Item* w) { return w && w->typeWeapon ? w->stats.damage / std::max(0.05f, w->stats.cadenciaDisparo) : 0.0f; }

const Item* EquippedWeapon() {
  auto r = inventory::Record(slots::kWeapon);
  // An empty weapon slot stands for the default weapon, so shop offers are still measured against
  // something.
  return GameDatabase().FindItemInDatabase(r && !r->isEmpty ? r->itemId : kDefaultWeaponId);
}

bool PressBuy(Engine& e, int id) {
  for (GameObject* o : e.AllObjects()) {
    if (!o->ActiveInHierarchy()) continue;
    UiButton* b = o->Get<UiButton>();
    if (!b) continue;
    // The buy buttons share one operation and differ only in their argument, so pressing by
    // operation alone could buy the wrong item.
    for (const ControlCall& c : b->onClick)
      if (c.op == "ComprarObjetoTienda" && c.arg == id) return b->OnPress();
  }
  return false;
}

}  // namespace

bool AutoplayHub::Frame(Engine& engine, Vec2 me, bool fighting, const Hands& hands) {
  if (engine.activeSceneName() != scene_) {
    scene_ = engine.activeSceneName();
    visited_.clear();
    phase_ = step_ = wait_ = bought_ = frames_ = 0;
  }
  // Gives the last press or drag a few frames to take effect; returning true keeps other modes'
  // code from acting meanwhile.
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  if (LootView(engine, hands)) return true;
  if (scene_ == "Casa2") return House(engine, me, hands);
  return !fighting && Containers(engine, me, hands);
}

bool AutoplayHub::LootView(Engine& engine, const Hands& hands) {
  // The shop shows the same close button, so its panel has to be ruled out or it would be emptied
  // like a container.
  if (!ShownNamed(engine, "botonCerrarLoot") || ShownNamed(engine, "panelTiendaCasa")) return false;
  for (int slot = slots::kLootFirst; slot <= slots::kLootLast; ++slot) {
    auto r = inventory::Record(slot);
    if (!r || r->isEmpty) continue;
    const int to = BackpackPlaceFor(*r);
    // An item that does not fit, or whose drag is refused, is skipped and the next slot tried. The
    // view closes once a pass moves nothing.
    if (to >= 0 && Drag(slot, to)) {
      wait_ = 2;
      return true;
    }
  }
  hands.press("CerrarContenedorLoot");
  wait_ = 5;
  return true;
}

bool AutoplayHub::Containers(Engine& engine, Vec2 me, const Hands& hands) {
  AbrirInventarioCofre* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (GameObject* o : engine.AllObjects()) {
    auto* c = o->ActiveInHierarchy() ? o->Get<AbrirInventarioCofre>() : nullptr;
    if (!c || visited_.count(c->idCajaLoot)) continue;
    const float d = Distance(o->Position(), me);
    // The path test comes last, so it is asked only for containers that would beat the nearest so
    // far.
    if (d < best && d < 14.0f && hands.reachable(o->Position())) {
      best = d;
      nearest = c;
    }
  }
  if (!nearest) return false;
  GameObject* button = nearest->botonUsar.get();
  if (nearest->abierto && button && button->ActiveInHierarchy()) {
    // Marked before the press and whatever its result, so a container that fails to open is not
    // tried again in this scene.
    visited_.insert(nearest->idCajaLoot);
    hands.press("AbrirContenedorLoot");
    wait_ = 3;
    return true;
  }
  hands.walkTo(nearest->object().Position());
  return true;
}

bool AutoplayHub::House(Engine& engine, Vec2 me, const Hands& hands) {
  // A stuck chest or shop errand gives way to the next phase; the border is the last and has no
  // limit. Frames spent in wait_ do not count.
  if (++frames_ > kPhaseFrames && phase_ < 2) {
    ++phase_;
    step_ = frames_ = 0;
  }
  switch (phase_) {
    case 0: return Chest(engine, me, hands);
    case 1: return Shop(engine, me, hands);
    default: return Border(engine, me, hands);
  }
}

bool AutoplayHub::Chest(Engine& engine, Vec2 me, const Hands& hands) {
  CofreLootCasa* chest = CofreLootCasa::sharedInstance.get();
  const int money = engine.store().GetInt(keys::kDinero);
  auto next = [&] {
    phase_ = 1;
    step_ = frames_ = 0;
    return true;
  };
  // A locked chest the money cannot open is passed over: at a price of 500, 499 goes straight to
  // the shop.
  if (!chest || (!chest->desbloqueado && money < chest->precioDesbloqueo)) return next();
  // Surplus: weapons and armour carried in the backpack.
  auto surplus = [] {
    for (int i = 0; i <= slots::kBackpackLast; ++i) {
      auto r = inventory::Record(i);
      const Item* item = r && !r->isEmpty ? GameDatabase().FindItemInDatabase(r->itemId) : nullptr;
      if (item && (item->typeWeapon || item->IsArmour())) return i;
    }
    return -1;
  };
  if (step_ == 0 && surplus() < 0) return next();
  if (step_ == 0) {
    // Buying and opening take separate turns: after the purchase step_ stays 0, and a later call
    // finds the chest unlocked and opens it. While neither control can be pressed, the bot walks
    // closer.
    if (!chest->desbloqueado && hands.press("ComprarCofre")) {
      wait_ = 3;
      return true;
    }
    if (chest->desbloqueado && hands.press("AbrirPanelCofreCasa")) {
      step_ = 1;
      wait_ = 3;
      return true;
    }
    hands.walkTo(chest->object().Position() + Vec2{0, -1.2f});
    return true;
  }
  const int from = surplus();
  int to = -1;
  for (int n = slots::kChestFirst; n < slots::kChestFirst + 20 && to < 0; ++n)
    if (auto r = inventory::Record(n); r && r->isEmpty) to = n;
  // One item per call. No surplus left, no empty slot among the 20 looked at, or a refused drag
  // all end the errand, so it cannot repeat a failing move.
  if (from >= 0 && to >= 0 && Drag(from, to)) {
    wait_ = 2;
    return true;
  }
  hands.press("CerrarPanelCofreCasa");
  wait_ = 5;
  return next();
}

bool AutoplayHub::Shop(Engine& engine, Vec2 me, const Hands& hands) {
  GameObject* counter = nullptr;
  for (GameObject* o : engine.AllObjects())
    if (o->GetByTypeName("Tienda")) counter = o;
  auto done = [&] {
    phase_ = 2;
    step_ = frames_ = 0;
    return true;
  };
  if (!counter) return done();
  const int money = engine.store().GetInt(keys::kDinero);
  const CatalogoTienda& cat = CatalogoTienda::DelJuego();
  const Database& db = GameDatabase();
  // What to buy: a gun clearly better than the one carried, else ammunition for it.
  const Item* carried = EquippedWeapon();
  int want = -1;
  const char* pageOp = nullptr;
  static const char* kPages[] = {"armas1", "armas2", "armas3", "armas4"};
  static const char* kPageOps[] = {"AbrirTiendaArmas", "AbrirTiendaArmasPag2", "AbrirTiendaArmasPag3", "AbrirTiendaArmasPag4"};
  // A gun must beat the carried one by more than a fifth: against 100 it needs over 120. Each gun
  // accepted raises the bar, so the best of all four pages remains.
  float bestDps = Dps(carried) * 1.2f;
  for (int p = 0; p < 4; ++p) {
    auto it = cat.paginas.find(kPages[p]);
    if (it == cat.paginas.end()) continue;
    for (int id : it->second) {
      const Item* w = db.FindItemInDatabase(id);
      auto ammo = w ? survivor::AmmoTotal(w->stats.tipoMunicion) : std::nullopt;
      // Guns that cost too much or have no ammunition in hand are left out, as is ammunition type
      // 20.
      if (!w || w->stats.cost > money || w->stats.tipoMunicion == 20 || !ammo || *ammo <= 0) continue;
      if (Dps(w) > bestDps) {
        bestDps = Dps(w);
        want = id;
        pageOp = kPageOps[p];
      }
    }
  }
  // Ammunition is considered only when no gun is worth buying; the first affordable box of the
  // carried weapon's type is taken.
  if (want < 0 && bought_ < 3 && carried) {
    auto it = cat.paginas.find("municion");
    if (it != cat.paginas.end())
      for (int id : it->second) {
        const Item* a = db.FindItemInDatabase(id);
        if (a && a->stats.tipoMunicion == carried->stats.tipoMunicion && a->stats.cost <= money) {
          want = id;
          pageOp = "AbrirTiendaMunicion";
          break;
        }
      }
  }
  switch (step_) {
    case 0:
      if (want < 0) return done();
      if (hands.press("AbrirTiendaCasa")) {
        step_ = 1;
        page_ = 0;
        wait_ = 3;
        return true;
      }
      hands.walkTo(counter->Position() + Vec2{0, -1.2f});
      return true;
    case 1: {
      // The choice is worked out again each call and may have vanished. pageOp is then null and
      // must not reach the string_view below.
      if (want < 0) {
        step_ = 3;
        return true;
      }
      // Weapon pages open one after the other from the first, as a player leafs through them.
      const std::string_view target(pageOp);
      const bool weapons = target.rfind("AbrirTiendaArmas", 0) == 0;
      const char* op = weapons ? kPageOps[page_] : pageOp;
      hands.press(op);
      // For a gun on the third page this presses pages one, two and three in three turns, then
      // goes on to buy. Ammunition has a single page and needs one press.
      if (!weapons || target == op) step_ = 2;
      else ++page_;
      wait_ = 2;
      return true;
    }
    case 2:
      if (want >= 0 && PressBuy(engine, want)) ++bought_;
      hands.press("CerrarPanelCompraCompletada");
      // Ammunition: up to three boxes; a gun: one.
      step_ = want >= 0 && std::string_view(pageOp) == "AbrirTiendaMunicion" && bought_ < 3 ? 2 : 3;
      wait_ = 3;
      return true;
    default:
      // Whichever of these panels is not open has no active control, and its press simply returns
      // false.
      hands.press("CerrarPanelMochilaLlena");
      hands.press("CerrarPanelDineroInsuficiente");
      hands.press("CerrarContenedorLoot");  // the corner close control, which closes the shop
      wait_ = 5;
      return done();
  }
}

bool AutoplayHub::Border(Engine& engine, Vec2 me, const Hands& hands) {
  // Tried before walking, so the level is left as soon as the control is active. With neither
  // control nor border, false hands the frame back to the rest of the bot.
  if (hands.press("SiguienteNivel")) {
    wait_ = 10;
    return true;
  }
  for (GameObject* o : engine.AllObjects())
    if (o->GetByTypeName("BordeMapa") && o->ActiveInHierarchy()) {
      hands.walkTo(o->Position());
      return true;
    }
  return false;
}

}  // namespace rf
