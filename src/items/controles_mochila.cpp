/*
 * Forwards each press straight to the hud link and keeps no state of its own, so no slot record is
 * touched here; the two chest page controls differ only in the page number they pass.
 */
#include "items/controles_mochila.h"

#include "hud/hud_link.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(ControlesMochila)

void ControlesMochila::AbrirMenuMochila() {
  hud::OpenBackpack();
}

void ControlesMochila::CerrarMenuMochila() {
  hud::CloseBackpack();
}

void ControlesMochila::CerrarContenedorLoot() { hud::CloseLootView(); }
void ControlesMochila::CerrarPanelCofreCasa() { hud::CloseChestView(); }
void ControlesMochila::SegundaPaginaCofreCasa() { hud::ShowChestPage(2); }
void ControlesMochila::PrimeraPaginaCofreCasa() { hud::ShowChestPage(1); }
void ControlesMochila::MostrarEspecificaciones(int slot) { hud::ShowDetails(slot); }
void ControlesMochila::CerrarEspecificaciones() { hud::CloseDetails(); }

}  // namespace rf
