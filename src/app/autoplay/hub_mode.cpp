// The bot in the house: it opens the ammunition boxes and money it carries, puts its spare weapons and armour in the chest (buying the chest first
// when the money is there), buys a better gun or ammunition for the one it carries, and then takes
// the map border that leads on.
#include <algorithm>
#include <string>

#include "app/autoplay/bot_mode.h"
#include "core/game_database.h"
#include "core/settings_keys.h"
#include "hud/escaparate_tienda.h"
#include "items/cofre_loot_casa.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "player/survivor_link.h"

namespace rf {
namespace {

constexpr int kErrandFrames = 1500;  // an errand that takes longer than 30 s is given up
constexpr int kAmmoBoxes = 3;        // ammunition boxes bought per visit

float Dps(const Item* w) { return w && w->typeWeapon ? w->stats.damage / std::max(0.05f, w->stats.cadenciaDisparo) : 0.0f; }

const Item* CarriedWeapon() {
  auto r = inventory::ContentsOf(slots::kWeapon);
  return GameDatabase().FindItemInDatabase(r ? r->itemId : kDefaultWeaponId);
}

// A weapon or armour piece in the backpack: what the chest is for.
int SurplusSlot() {
  for (int i = 0; i <= slots::kBackpackLast; ++i) {
    auto r = inventory::ContentsOf(i);
    const Item* item = r ? GameDatabase().FindItemInDatabase(r->itemId) : nullptr;
    if (item && (item->typeWeapon || item->IsArmour())) return i;
  }
  return -1;
}

// An ammunition box or money item in the backpack: opened with the slot's details control.
int BoxSlot() {
  for (int i = 0; i <= slots::kBackpackLast; ++i) {
    auto r = inventory::ContentsOf(i);
    const Item* item = r ? GameDatabase().FindItemInDatabase(r->itemId) : nullptr;
    if (item && (item->typeBalas || item->typeMoney)) return i;
  }
  return -1;
}

bool PressCall(Engine& e, BotHands& hands, std::string_view op, int arg) {
  std::vector<UiButton*> buttons;
  e.ButtonsCalling(op, buttons);
  for (UiButton* b : buttons)
    for (const ControlCall& c : b->onClick())
      if (c.op == op && c.arg == arg) return hands.ByPad() ? hands.Press(e, *b) : b->OnPress();
  return false;
}

bool PressBuy(Engine& e, BotHands& hands, int id) { return PressCall(e, hands, "ComprarObjetoTienda", id); }

constexpr const char* kWeaponPages[] = {"armas1", "armas2", "armas3", "armas4"};
constexpr const char* kWeaponPageOps[] = {"AbrirTiendaArmas", "AbrirTiendaArmasPag2", "AbrirTiendaArmasPag3",
                                          "AbrirTiendaArmasPag4"};

// What to buy with `money`: a gun clearly better than the one carried (whose cartridges the survivor
// has), else a box of cartridges for the carried one. `page` is the weapon page (0-3) or -1 for the
// ammunition page; id -1: nothing.
std::pair<int, int> Purchase(int money, int boxesBought) {
  const CatalogoTienda& cat = CatalogoTienda::DelJuego();
  const Database& db = GameDatabase();
  const Item* carried = CarriedWeapon();
  int want = -1, page = -1;
  float best = Dps(carried) * 1.2f;
  for (int p = 0; p < 4; ++p) {
    auto it = cat.paginas.find(kWeaponPages[p]);
    if (it == cat.paginas.end()) continue;
    for (int id : it->second) {
      const Item* w = db.FindItemInDatabase(id);
      auto ammo = w ? survivor::AmmoTotal(w->stats.tipoMunicion) : std::nullopt;
      if (!w || w->stats.cost > money || w->stats.tipoMunicion == 20 || !ammo || *ammo <= 0 || Dps(w) <= best) continue;
      best = Dps(w);
      want = id;
      page = p;
    }
  }
  if (want >= 0 || !carried || boxesBought >= kAmmoBoxes) return {want, page};
  auto it = cat.paginas.find("municion");
  if (it != cat.paginas.end())
    for (int id : it->second)
      if (const Item* a = db.FindItemInDatabase(id);
          a && a->stats.tipoMunicion == carried->stats.tipoMunicion && a->stats.cost <= money)
        return {id, -1};
  return {-1, -1};
}

// The stations stand against the house's north wall: their use area is reached from the room below.
bool WalkInFront(Engine& engine, BotHands& hands, Vec2 me, GameObject& station) {
  hands.WalkTowards(engine, me, station.Position() + Vec2{0, -1.4f});
  return true;
}

class HubMode : public BotMode {
 public:
  void SceneChanged() override { errand_ = step_ = frames_ = boxes_ = page_ = 0; }

  bool Frame(Engine& engine, BotHands& hands) override {
    if (engine.activeSceneName() != "Casa2") return false;
    GameObject* player = hands.Survivor();
    if (!player) return false;
    const Vec2 me = player->Position();
    if (errand_ < 4 && ++frames_ > kErrandFrames) Next();
    if (!hands.ready()) return true;
    if (errand_ == 0 || errand_ == 3) return OpenBoxes(engine, hands);
    if (errand_ == 1) return Chest(engine, hands, me);
    if (errand_ == 2) return Shop(engine, hands, me);
    for (GameObject* o : engine.AllObjects())
      if (o->ActiveInHierarchy() && o->GetByTypeName("BordeMapa")) return hands.GoTo(engine, me, *o);
    return false;
  }

 private:
  bool Next() {
    ++errand_;
    step_ = frames_ = page_ = 0;
    return true;
  }

  bool OpenBoxes(Engine& engine, BotHands& hands) {
    const int slot = BoxSlot();
    if (step_ == 0) {
      if (slot < 0) return Next();
      step_ = hands.PressControlCalling(engine, "AbrirMenuMochila") ? 1 : 0;
      if (step_ == 0) return Next();
      return true;
    }
    if (slot >= 0 && PressCall(engine, hands, "MostrarEspecificaciones", slot)) {
      hands.Cooldown(3);
      return true;
    }
    hands.PressControlCalling(engine, "CerrarMenuMochila");
    return Next();
  }

  bool Chest(Engine& engine, BotHands& hands, Vec2 me) {
    CofreLootCasa* chest = CofreLootCasa::sharedInstance.get();
    const int money = engine.store().GetInt(keys::kDinero);
    if (!chest || (!chest->desbloqueado && money < chest->precioDesbloqueo)) return Next();
    if (step_ == 0) {
      if (SurplusSlot() < 0) return Next();
      if (!chest->desbloqueado && hands.PressControlCalling(engine, "ComprarCofre")) return true;
      if (chest->desbloqueado && hands.PressControlCalling(engine, "AbrirPanelCofreCasa")) {
        step_ = 1;
        return true;
      }
      return WalkInFront(engine, hands, me, chest->object());
    }
    int to = -1;
    for (int n = slots::kChestFirst; n < slots::kChestFirst + 20 && to < 0; ++n)
      if (!inventory::ContentsOf(n)) to = n;
    if (const int from = SurplusSlot(); from >= 0 && to >= 0 && hands.MoveSlot(from, to)) {
      hands.Cooldown(3);
      return true;
    }
    hands.PressControlCalling(engine, "CerrarPanelCofreCasa");
    return Next();
  }

  bool Shop(Engine& engine, BotHands& hands, Vec2 me) {
    GameObject* counter = nullptr;
    for (GameObject* o : engine.AllObjects())
      if (o->ActiveInHierarchy() && o->GetByTypeName("Tienda")) counter = o;
    if (!counter) return Next();
    auto [want, page] = Purchase(engine.store().GetInt(keys::kDinero), boxes_);
    switch (step_) {
      case 0:
        if (want < 0) return Next();
        if (hands.PressControlCalling(engine, "AbrirTiendaCasa")) {
          step_ = 1;
          return true;
        }
        return WalkInFront(engine, hands, me, *counter);
      case 1:  // the page that sells it; weapon pages are leafed through from the first
        if (want < 0) {
          step_ = 3;
          return true;
        }
        hands.PressControlCalling(engine, page < 0 ? "AbrirTiendaMunicion" : kWeaponPageOps[page_]);
        if (page < 0 || page_ >= page) step_ = 2;
        else ++page_;
        return true;
      case 2:
        if (want >= 0 && PressBuy(engine, hands, want) && page < 0) ++boxes_;
        hands.PressControlCalling(engine, "CerrarPanelCompraCompletada");
        if (want < 0 || page >= 0 || boxes_ >= kAmmoBoxes) step_ = 3;
        return true;
      default:
        hands.PressControlCalling(engine, "CerrarPanelMochilaLlena");
        hands.PressControlCalling(engine, "CerrarPanelDineroInsuficiente");
        hands.PressControlCalling(engine, "CerrarContenedorLoot");  // the corner control closes the shop
        return Next();
    }
  }

  int errand_ = 0;  // 0 boxes and money, 1 the chest, 2 the shop, 3 what was bought, then the map border
  int step_ = 0;
  int frames_ = 0;
  int boxes_ = 0;
  int page_ = 0;
};

}  // namespace

std::unique_ptr<BotMode> MakeHubMode() { return std::make_unique<HubMode>(); }

}  // namespace rf
