/*
 * Opens and closes the backpack screen, tying its visibility to the engine's time scale: 0 while
 * it is up, 1 once it is closed. The same screen serves as a base for other views, which hide its
 * equipment side through OpenWithoutEquipment or ShowSlots and bring it back afterwards.
 * ShowForFirstFrame and AfterFirstFrame form a pair linked by one flag.
 */
#include "hud/backpack_overlay.h"

#include "hud/guis.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {

void BackpackOverlay::Describe(TypeBuilder<GUIS, BackpackOverlay>& t) {
  t.Field("menuMochila", &BackpackOverlay::menuMochila)
      .Field("mochilaObject", &BackpackOverlay::mochilaObject)
      .Field("panelSlots", &BackpackOverlay::panelSlots)
      .Field("money", &BackpackOverlay::money)
      .Field("panelBalas", &BackpackOverlay::panelBalas)
      .Field("maniqui", &BackpackOverlay::maniqui)
      .Field("botonCerrarLoot", &BackpackOverlay::botonCerrarLoot)
      .Field("botonCerrarMochila", &BackpackOverlay::botonCerrarMochila)
      .Field("cuadroLetrasArma", &BackpackOverlay::cuadroLetrasArma)
      .Op("AbrirMenuMochila", &BackpackOverlay::Toggle)
      .Op("CerrarMenuMochila", &BackpackOverlay::Close);
}

void BackpackOverlay::ShowForFirstFrame() {
  Show(mochilaObject, true);
  Inicializado = true;
}

// The flag makes this a one-shot: calls without a preceding ShowForFirstFrame return at once, so
// the view is not hidden again later.
void BackpackOverlay::AfterFirstFrame() {
  if (!Inicializado) return;
  Show(mochilaObject, false);
  Inicializado = false;
}

// Reads the screen's own active state rather than a flag, so a screen opened by another view also
// counts as open and is closed here.
void BackpackOverlay::Toggle() {
  GameObject* menu = menuMochila.get();
  if (menu && menu->activeSelf()) {
    menu->SetActive(false);
    engine().timeScale = 1.0f;
    return;
  }
  Show(menuMochila, true);
  engine().timeScale = 0.0f;
  ShowSpareIfHeld();
  gui().hud.HidePopUps();
}

void BackpackOverlay::Close() {
  Show(menuMochila, false);
  engine().timeScale = 1.0f;
}

void BackpackOverlay::ShowSpareIfHeld() {
  ShowSlots(slots::kSpare1, slots::kSpare1, inventory::ContentsOf(slots::kSpare1).has_value());
}

// Both ends are included, so passing the same number twice addresses a single slot. The slot
// number doubles as the child index, which makes the panel's child order binding; a missing child
// is skipped.
void BackpackOverlay::ShowSlots(int first, int last, bool on) {
  GameObject* panel = panelSlots.get();
  if (!panel) return;
  for (int n = first; n <= last; ++n)
    if (GameObject* s = panel->Child(size_t(n))) s->SetActive(on);
}

void BackpackOverlay::OpenWithoutEquipment() {
  Show(menuMochila, true);
  engine().timeScale = 0.0f;
  ShowSlots(slots::kHelmet, slots::kWeapon, false);
  gui().hud.HidePopUps();
  for (const ObjectRef* o : {&money, &panelBalas, &maniqui}) Show(*o, false);
  Show(botonCerrarLoot, true);
  Show(botonCerrarMochila, false);
  Show(cuadroLetrasArma, false);
}

void BackpackOverlay::RestoreEquipment() {
  // The spare slot is left out of this list because its visibility depends on its contents, which
  // the next call checks.
  for (int n : {slots::kHelmet, slots::kVest, slots::kGloves, slots::kBoots, slots::kMedicine, slots::kWeapon})
    ShowSlots(n, n, true);
  ShowSpareIfHeld();
  for (const ObjectRef* o : {&money, &panelBalas, &maniqui}) Show(*o, true);
  Show(botonCerrarLoot, false);
  Show(botonCerrarMochila, true);
  Show(cuadroLetrasArma, true);
}

}  // namespace rf
