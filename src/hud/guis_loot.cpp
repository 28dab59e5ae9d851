// The interface controller's loot view and house chest view: the backpack screen with the loot slots
// or one of the two chest pages where the equipment usually is.
#include "hud/guis.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {

// Slot numbers are child positions in panelSlots and both ends are included, so equal ends switch
// a single slot. Numbers without a child are skipped. `first` must not be negative, as it is cast
// to size_t.
void GUIS::MostrarSlots(int first, int last, bool on) {
  GameObject* panel = panelSlots.get();
  if (!panel) return;
  for (int n = first; n <= last; ++n)
    if (GameObject* s = panel->Child(size_t(n))) s->SetActive(on);
}

void GUIS::AbrirContenedorLoot() {
  Show(menuMochila, true);
  engine().timeScale = 0.0f;
  // Hidden as a range but shown again from a list of names in the closing methods, so a slot added
  // inside the range must be added to those lists too.
  MostrarSlots(slots::kHelmet, slots::kWeapon, false);
  for (const ObjectRef* o : {&cantidadDamageOCuracionObj, &cantidadRecogidaObj, &simboloMasCuracion,
                             &simboloMenosDamage, &panelDolorRojo, &money, &panelBalas, &maniqui})
    Show(*o, false);
  // The loot close control takes the place of the backpack's. The shop borrows the same control,
  // and hud::CloseLootView decides which of the two views to close.
  Show(botonCerrarLoot, true);
  Show(botonCerrarMochila, false);
  Show(cuadroLetrasArma, false);
  MostrarSlots(slots::kLootFirst, slots::kLootLast, true);
  for (const ObjectRef* o : {&cuadroSlotsLoot_1, &cuadroSlotsLoot_2, &tituloMochila}) Show(*o, true);
}

// Puts the backpack back to its ordinary layout before hiding it, because AbrirMenuMochila only
// shows menuMochila and relies on finding that layout. The damage, healing and pick-up popups
// hidden on opening are not brought back.
void GUIS::CerrarContenedorLoot() {
  for (int n : {slots::kHelmet, slots::kVest, slots::kGloves, slots::kBoots, slots::kMedicine, slots::kWeapon})
    MostrarSlots(n, n, true);
  for (const ObjectRef* o : {&money, &panelBalas, &maniqui}) Show(*o, true);
  Show(botonCerrarLoot, false);
  Show(botonCerrarMochila, true);
  Show(cuadroLetrasArma, true);
  MostrarSlots(slots::kLootFirst, slots::kLootLast, false);
  for (const ObjectRef* o : {&cuadroSlotsLoot_1, &cuadroSlotsLoot_2, &tituloMochila, &menuMochila}) Show(*o, false);
  engine().timeScale = 1.0f;
}

void GUIS::AbrirPanelCofreCasa() {
  // The last slot of page 1 is included, so that page holds 20 slots, kChestFirst to kChestFirst +
  // 19. Page 2 runs from + 20 to the last slot. Both page methods repeat these numbers and must
  // change with them.
  constexpr int kPage1Last = slots::kChestFirst + 19;
  Show(menuMochila, true);
  Show(botonCerrarCofreCasa, true);
  MostrarSlots(slots::kChestFirst, kPage1Last, true);
  for (const ObjectRef* o : {&botonPaginaAnterior, &botonPaginaSiguiente, &pagina1}) Show(*o, true);
  MostrarSlots(slots::kHelmet, slots::kWeapon, false);
  for (const ObjectRef* o : {&money, &panelBalas, &maniqui, &botonCerrarMochila, &panelArmaMedicina, &pagina2})
    Show(*o, false);
  MostrarSlots(kPage1Last + 1, slots::kCount - 1, false);
  engine().timeScale = 0.0f;
}

// Only the slots and the page mark change; both page buttons stay shown, so pressing this again on
// page 2 has no further effect.
void GUIS::SegundaPaginaCofreCasa() {
  MostrarSlots(slots::kChestFirst + 20, slots::kCount - 1, true);
  Show(pagina2, true);
  MostrarSlots(slots::kChestFirst, slots::kChestFirst + 19, false);
  Show(pagina1, false);
}

void GUIS::PrimeraPaginaCofreCasa() {
  MostrarSlots(slots::kChestFirst, slots::kChestFirst + 19, true);
  Show(pagina1, true);
  MostrarSlots(slots::kChestFirst + 20, slots::kCount - 1, false);
  Show(pagina2, false);
}

void GUIS::CerrarPanelCofreCasa() {
  for (int n : {slots::kHelmet, slots::kVest, slots::kGloves, slots::kBoots, slots::kMedicine, slots::kWeapon})
    MostrarSlots(n, n, true);
  for (const ObjectRef* o : {&panelBalas, &money, &maniqui, &botonCerrarMochila, &panelArmaMedicina}) Show(*o, true);
  Show(botonCerrarCofreCasa, false);
  // Covers both pages, since either may be the one open.
  MostrarSlots(slots::kChestFirst, slots::kCount - 1, false);
  for (const ObjectRef* o : {&botonPaginaAnterior, &botonPaginaSiguiente, &pagina1, &pagina2, &menuMochila})
    Show(*o, false);
  engine().timeScale = 1.0f;
  // Saved once on closing, after the player has finished moving items; the loot view has no such
  // save.
  inventory::Save();
}

}  // namespace rf
