/*
 * Switches the reward panels of the table, the television and the bed on and off in answer to the
 * operations registered on GUIS. Each operation sets one panel and keeps no state of its own, so
 * opening or closing twice gives the same result as once. The television pair also writes the
 * engine's time scale, which the other interface panels share.
 */
#include "hud/advert_panels.h"

#include "hud/guis.h"
#include "platform/scene/engine.h"

namespace rf {

void AdvertPanels::Describe(TypeBuilder<GUIS, AdvertPanels>& t) {
  t.Field("panelVideoObjetoMesa", &AdvertPanels::panelVideoObjetoMesa)
      .Field("panelVideosRewardTele", &AdvertPanels::panelVideosRewardTele)
      .Field("pantallaDormirCamaVideo", &AdvertPanels::pantallaDormirCamaVideo)
      .Field("pantallaBonificadoMesaObjetoVideo", &AdvertPanels::pantallaBonificadoMesaObjetoVideo)
      .Field("pantallaBonificadoCamaVideo", &AdvertPanels::pantallaBonificadoCamaVideo)
      .Op("AbrirPantallaMesaObjetos", &AdvertPanels::OpenTableOffer)
      .Op("CerrarPantallaMesaObjetos", &AdvertPanels::CloseTableOffer)
      .Op("CerrarPantallaBonificadoMesaObjeto", &AdvertPanels::CloseTableBonus)
      .Op("AbrirPanelVideoPorMonedas", &AdvertPanels::OpenTelevision)
      .Op("CerrarPanelVideoPorMonedas", &AdvertPanels::CloseTelevision)
      .Op("AbrirPantallaDormirCamaVideo", &AdvertPanels::OpenBed)
      .Op("CerrarPantallaDormirCamaVideo", &AdvertPanels::CloseBed)
      .Op("CerrarPantallaBonificadoCamaVideo", &AdvertPanels::CloseBedBonus);
}

void AdvertPanels::OpenTableOffer() { Show(panelVideoObjetoMesa, true); }
void AdvertPanels::CloseTableOffer() { Show(panelVideoObjetoMesa, false); }
void AdvertPanels::CloseTableBonus() { Show(pantallaBonificadoMesaObjetoVideo, false); }

// The table and bed panels leave the time scale alone; this one stops it, so it has to be closed
// through CloseTelevision. Hiding the panel by other means would leave the game at time scale 0.
void AdvertPanels::OpenTelevision() {
  Show(panelVideosRewardTele, true);
  engine().timeScale = 0.0f;
}

void AdvertPanels::CloseTelevision() {
  Show(panelVideosRewardTele, false);
  engine().timeScale = 1.0f;
}

void AdvertPanels::OpenBed() { Show(pantallaDormirCamaVideo, true); }
void AdvertPanels::CloseBed() { Show(pantallaDormirCamaVideo, false); }
void AdvertPanels::CloseBedBonus() { Show(pantallaBonificadoCamaVideo, false); }

}  // namespace rf
