/*
 * Forwards requests from the rest of the game to the panels of the scene's interface controller.
 * All calls except PointPromptAt() go through Gui() and do nothing useful without a controller.
 * The zombie calls only adjust a counter, which the controller's next fixed step reads.
 */
#include "hud/hud_link.h"

#include "hud/guis.h"
#include "hud/interaction_prompt.h"

namespace rf::hud {
namespace {
// Looked up on every call rather than kept, because the controller goes away with its scene.
GUIS* Gui() { return GUIS::sharedInstance.get(); }
}  // namespace

void ShowPickedUp(int amount) {
  if (GUIS* g = Gui()) g->hud.ShowPickedUp(amount);
}
void ShowDamage(float damage) {
  if (GUIS* g = Gui()) g->hud.ShowDamage(damage);
}
void ShowHealing(float healing) {
  if (GUIS* g = Gui()) g->hud.ShowHealing(healing);
}
void ShowWeapon(int weaponId) {
  if (GUIS* g = Gui()) g->hud.ShowWeapon(weaponId);
}
void ShowMedicine(int medicineId) {
  if (GUIS* g = Gui()) g->hud.ShowMedicine(medicineId);
}
void HideMedicineCount() {
  if (GUIS* g = Gui()) g->hud.HideMedicineCount();
}
void MarkAmmoKindOf(int weaponId) {
  if (GUIS* g = Gui()) g->hud.MarkAmmoKindOf(weaponId);
}
void OpenBackpack() {
  if (GUIS* g = Gui()) g->backpack.Toggle();
}
void CloseBackpack() {
  if (GUIS* g = Gui()) g->backpack.Close();
}
void ZombieDied() {
  // Only the remaining count moves; the total that the progress bar is measured against stays as
  // counted at creation. When this reaches zero outside the house, the next fixed step calls
  // LevelEndPanel::Finish().
  if (GUIS* g = Gui()) g->hud.numEnemysInt -= 1;
}
void ZombieSpawned() {
  if (GUIS* g = Gui()) g->hud.numEnemysInt += 1;
}
std::optional<int> CurrentScene() {
  // Scene number 0 is valid, so absence has to be nullopt rather than zero.
  if (GUIS* g = Gui()) return g->faseActual;
  return std::nullopt;
}
void ChangeScene(int scene) {
  if (GUIS* g = Gui()) g->ChangeScene(scene);
}
void OpenDeathScreen() {
  if (GUIS* g = Gui()) g->death.Open();
}
void ShowDeathScreen(bool on) {
  if (GUIS* g = Gui()) g->death.SetShown(on);
}
void ShowCanvas(bool on) {
  if (GUIS* g = Gui()) GuiPanel::Show(g->hud.canvasGeneral, on);
}

void CloseLootView() {
  GUIS* g = Gui();
  if (!g) return;
  if (g->shop.IsOpen()) g->shop.Close();
  else g->loot.Close();
}
void CloseChestView() {
  if (GUIS* g = Gui()) g->chest.Close();
}
void ShowChestPage(int page) {
  // Any page number other than 2 shows the first page.
  if (GUIS* g = Gui()) page == 2 ? g->chest.ShowSecondPage() : g->chest.ShowFirstPage();
}
void ShowDetails(int slotId) {
  if (GUIS* g = Gui()) g->details.ShowSlot(slotId);
}
void CloseDetails() {
  if (GUIS* g = Gui()) g->details.Close();
}

bool Revive() {
  GUIS* g = Gui();
  if (!g) return false;
  g->death.Revive();
  // True means that a controller was there to take the request; the outcome of the revival itself
  // is not examined.
  return true;
}
void CloseTableOffer() {
  if (GUIS* g = Gui()) g->adverts.CloseTableOffer();
}
void CloseBedPanel() {
  if (GUIS* g = Gui()) g->adverts.CloseBed();
}

void PointPromptAt(GameObject* control, GameObject* at) { InteractionPrompt::PointAt(control, at); }

}  // namespace rf::hud
