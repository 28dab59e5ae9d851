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

}  // namespace rf
