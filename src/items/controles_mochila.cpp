#include "items/controles_mochila.h"

#include "hud/guis.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(ControlesMochila)

void ControlesMochila::AbrirMenuMochila() {
  if (GUIS* gui = GUIS::sharedInstance.get()) gui->AbrirMenuMochila();
}

void ControlesMochila::CerrarMenuMochila() {
  if (GUIS* gui = GUIS::sharedInstance.get()) gui->CerrarMenuMochila();
}

void ControlesMochila::CerrarContenedorLoot() {
  GUIS* gui = GUIS::sharedInstance.get();
  if (!gui) return;
  if (gui->TiendaAbierta()) gui->CerrarTiendaCasa();
  else gui->CerrarContenedorLoot();
}

void ControlesMochila::CerrarPanelCofreCasa() {
  if (GUIS* gui = GUIS::sharedInstance.get()) gui->CerrarPanelCofreCasa();
}

void ControlesMochila::SegundaPaginaCofreCasa() {
  if (GUIS* gui = GUIS::sharedInstance.get()) gui->SegundaPaginaCofreCasa();
}

void ControlesMochila::PrimeraPaginaCofreCasa() {
  if (GUIS* gui = GUIS::sharedInstance.get()) gui->PrimeraPaginaCofreCasa();
}

void ControlesMochila::MostrarEspecificaciones(int slot) {
  if (GUIS* gui = GUIS::sharedInstance.get()) gui->MostrarEspecificaciones(slot);
}

void ControlesMochila::CerrarEspecificaciones() {
  if (GUIS* gui = GUIS::sharedInstance.get()) gui->CerrarEspecificaciones();
}

}  // namespace rf
