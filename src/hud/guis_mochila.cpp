// The interface controller's backpack screen: opening and closing it pauses and resumes the game.
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "hud/guis.h"

namespace rf {

void GUIS::DescribeMochila(TypeBuilder<GUIS>& t) {
  t.Field("menuMochila", &GUIS::menuMochila)
      .Op("AbrirMenuMochila", &GUIS::AbrirMenuMochila)
      .Op("CerrarMenuMochila", &GUIS::CerrarMenuMochila);
}

void GUIS::AbrirMenuMochila() {
  GameObject* menu = menuMochila.get();
  // Works as a toggle: a call while the screen is open closes it and resumes the game, so one
  // control can serve both ways.
  if (menu && menu->activeSelf()) {
    menu->SetActive(false);
    engine().timeScale = 1.0f;
    return;
  }
  Show(menuMochila, true);
  engine().timeScale = 0.0f;
  // Popups still showing would otherwise stay over the paused screen. Closing does not bring them
  // back.
  for (const ObjectRef* popup :
       {&cantidadDamageOCuracionObj, &cantidadRecogidaObj, &simboloMasCuracion, &simboloMenosDamage, &panelDolorRojo})
    Show(*popup, false);
}

void GUIS::CerrarMenuMochila() {
  Show(menuMochila, false);
  engine().timeScale = 1.0f;
}

}  // namespace rf
