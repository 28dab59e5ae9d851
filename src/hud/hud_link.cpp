/*
 * Turns requests from the rest of the game into calls on the shared interface controller, which
 * Gui() looks up anew each time so that no pointer is kept across scenes. Some requests go past
 * its methods: zombies appearing and dying change the enemy count that GUIS::FinalFase tests, and
 * the show-or-hide calls switch its objects directly.
 */
#include "hud/hud_link.h"

#include "hud/guis.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace rf::hud {
namespace {
GUIS* Gui() { return GUIS::sharedInstance.get(); }
void SetShown(const ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void ShowPickedUp(int amount) {
  if (GUIS* g = Gui()) g->MostrarCantidadRecogida(amount);
}
void ShowDamage(float damage) {
  if (GUIS* g = Gui()) g->MostrarDamageRecibido(damage);
}
void ShowHealing(float healing) {
  if (GUIS* g = Gui()) g->MostrarCuracionRecibida(healing);
}
void ShowWeapon(int weaponId) {
  if (GUIS* g = Gui()) g->CambiarImagenArmaEquipada(weaponId);
}
void ShowMedicine(int medicineId) {
  if (GUIS* g = Gui()) g->CambiarImagenMedicinas(medicineId);
}
void HideMedicineCount() {
  GUIS* g = Gui();
  // Either the controller or its text may be missing; both cases end in a null `t`.
  if (UiText* t = g ? g->amountMedicinasUI.get() : nullptr) t->object().SetActive(false);
}
void MarkAmmoKindOf(int weaponId) {
  if (GUIS* g = Gui()) g->SombrearBalas(weaponId);
}
void OpenBackpack() {
  if (GUIS* g = Gui()) g->AbrirMenuMochila();
}
void CloseBackpack() {
  if (GUIS* g = Gui()) g->CerrarMenuMochila();
}
// Must be matched one to one with ZombieSpawned: FinalFase ends the level only at a count of
// exactly 0.
void ZombieDied() {
  if (GUIS* g = Gui()) g->numEnemysInt -= 1;
}
void ZombieSpawned() {
  if (GUIS* g = Gui()) g->numEnemysInt += 1;
}
std::optional<int> CurrentScene() {
  if (GUIS* g = Gui()) return g->faseActual;
  return std::nullopt;
}
void ChangeScene(int escena) {
  if (GUIS* g = Gui()) g->GestorEscenas(escena);
}
void OpenDeathScreen() {
  if (GUIS* g = Gui()) g->PantallaMuerte();
}
// Only switches the object. OpenDeathScreen goes through PantallaMuerte, which also picks the text
// of the going-home control.
void ShowDeathScreen(bool on) {
  if (GUIS* g = Gui()) SetShown(g->pantallaMuerte, on);
}
void ShowCanvas(bool on) {
  if (GUIS* g = Gui()) SetShown(g->canvasGeneral, on);
}

}  // namespace rf::hud

namespace rf::hud {

void CloseLootView() {
  GUIS* g = Gui();
  if (!g) return;
  // Asked before anything is closed, because CerrarTiendaCasa hides the very panel this test
  // reads.
  if (g->TiendaAbierta()) g->CerrarTiendaCasa();
  else g->CerrarContenedorLoot();
}
void CloseChestView() {
  if (GUIS* g = Gui()) g->CerrarPanelCofreCasa();
}
void ShowChestPage(int page) {
  // Any number other than 2 shows the first page.
  if (GUIS* g = Gui()) page == 2 ? g->SegundaPaginaCofreCasa() : g->PrimeraPaginaCofreCasa();
}
void ShowDetails(int slotId) {
  if (GUIS* g = Gui()) g->MostrarEspecificaciones(slotId);
}
void CloseDetails() {
  if (GUIS* g = Gui()) g->CerrarEspecificaciones();
}

}  // namespace rf::hud
