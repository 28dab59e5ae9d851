/*
 * Lends the backpack screen to a container: both methods drive the controller's BackpackOverlay
 * and then switch the loot slots and their frames together.
 */
#include "hud/loot_view.h"

#include "hud/guis.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"

namespace rf {

void LootView::Describe(TypeBuilder<GUIS, LootView>& t) {
  t.Field("cuadroSlotsLoot_1", &LootView::cuadroSlotsLoot_1)
      .Field("cuadroSlotsLoot_2", &LootView::cuadroSlotsLoot_2)
      .Field("tituloMochila", &LootView::tituloMochila)
      .Op("AbrirContenedorLoot", &LootView::Open)
      .Op("CerrarContenedorLoot", &LootView::Close);
}

// The backpack opens first, without its equipment, and the loot slots then take that place.
void LootView::Open() {
  BackpackOverlay& backpack = gui().backpack;
  backpack.OpenWithoutEquipment();
  backpack.ShowSlots(slots::kLootFirst, slots::kLootLast, true);
  for (const ObjectRef* o : {&cuadroSlotsLoot_1, &cuadroSlotsLoot_2, &tituloMochila}) Show(*o, true);
}

// Also hides the backpack's own menu, and sets the time scale to 1 whatever it was before.
void LootView::Close() {
  BackpackOverlay& backpack = gui().backpack;
  backpack.RestoreEquipment();
  backpack.ShowSlots(slots::kLootFirst, slots::kLootLast, false);
  for (const ObjectRef* o : {&cuadroSlotsLoot_1, &cuadroSlotsLoot_2, &tituloMochila, &backpack.menuMochila})
    Show(*o, false);
  engine().timeScale = 1.0f;
}

}  // namespace rf
