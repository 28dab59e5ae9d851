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

}  // namespace rf
