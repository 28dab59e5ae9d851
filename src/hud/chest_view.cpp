/*
 * Turns the shared backpack screen into the chest view by hiding the equipment side and showing
 * one range of chest slots, then undoes this on closing. It borrows the slot panel, counters and
 * close control from the controller's backpack overlay, so both classes act on the same objects.
 * The page methods only swap slot ranges and labels and expect the view to be open already.
 */
#include "hud/chest_view.h"

#include "hud/guis.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"

namespace rf {
namespace {
// Last slot of page 1, inclusive: the chest starts at 40, so 40 + 19 = 59, and page 2 runs from 60
// to kCount - 1 = 79.
constexpr int kPage1Last = slots::kChestFirst + 19;
}  // namespace

void ChestView::Describe(TypeBuilder<GUIS, ChestView>& t) {
  t.Field("botonCerrarCofreCasa", &ChestView::botonCerrarCofreCasa)
      .Field("panelArmaMedicina", &ChestView::panelArmaMedicina)
      .Field("botonPaginaAnterior", &ChestView::botonPaginaAnterior)
      .Field("botonPaginaSiguiente", &ChestView::botonPaginaSiguiente)
      .Field("pagina1", &ChestView::pagina1)
      .Field("pagina2", &ChestView::pagina2)
      .Op("AbrirPanelCofreCasa", &ChestView::Open)
      .Op("SegundaPaginaCofreCasa", &ChestView::ShowSecondPage)
      .Op("PrimeraPaginaCofreCasa", &ChestView::ShowFirstPage)
      .Op("CerrarPanelCofreCasa", &ChestView::Close);
}

// Sets both pages explicitly, so the view starts on page 1 whatever was showing before.
void ChestView::Open() {
  BackpackOverlay& b = gui().backpack;
  Show(b.menuMochila, true);
  Show(botonCerrarCofreCasa, true);
  b.ShowSlots(slots::kChestFirst, kPage1Last, true);
  for (const ObjectRef* o : {&botonPaginaAnterior, &botonPaginaSiguiente, &pagina1}) Show(*o, true);
  b.ShowSlots(slots::kHelmet, slots::kWeapon, false);
  for (const ObjectRef* o : {&b.money, &b.panelBalas, &b.maniqui, &b.botonCerrarMochila, &panelArmaMedicina, &pagina2})
    Show(*o, false);
  b.ShowSlots(kPage1Last + 1, slots::kCount - 1, false);
  engine().timeScale = 0.0f;
}

void ChestView::ShowSecondPage() {
  BackpackOverlay& b = gui().backpack;
  b.ShowSlots(kPage1Last + 1, slots::kCount - 1, true);
  Show(pagina2, true);
  b.ShowSlots(slots::kChestFirst, kPage1Last, false);
  Show(pagina1, false);
}

void ChestView::ShowFirstPage() {
  BackpackOverlay& b = gui().backpack;
  b.ShowSlots(slots::kChestFirst, kPage1Last, true);
  Show(pagina1, true);
  b.ShowSlots(kPage1Last + 1, slots::kCount - 1, false);
  Show(pagina2, false);
}

void ChestView::Close() {
  BackpackOverlay& b = gui().backpack;
  for (int n : {slots::kHelmet, slots::kVest, slots::kGloves, slots::kBoots, slots::kMedicine, slots::kWeapon})
    b.ShowSlots(n, n, true);
  for (const ObjectRef* o : {&b.panelBalas, &b.money, &b.maniqui, &b.botonCerrarMochila, &panelArmaMedicina})
    Show(*o, true);
  Show(botonCerrarCofreCasa, false);
  // Hides the whole chest range, both pages at once, so closing need not know which page was open.
  b.ShowSlots(slots::kChestFirst, slots::kCount - 1, false);
  for (const ObjectRef* o : {&botonPaginaAnterior, &botonPaginaSiguiente, &pagina1, &pagina2, &b.menuMochila})
    Show(*o, false);
  engine().timeScale = 1.0f;
  inventory::Save();
}

}  // namespace rf
