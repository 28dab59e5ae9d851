// The interface controller's advert panels: the death screen's advert and the house's reward
// stations (the table's offer, the television and the bed). The panels only switch on and off;
// the advert controller grants the rewards.
#include "ads/ads_link.h"
#include "hud/guis.h"
#include "hud/hud_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {
namespace {

// An empty reference is passed over, so a scene without one of these panels can still run its
// controls.
void SetShown(const ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

void GUIS::DescribeAnuncios(TypeBuilder<GUIS>& t) {
  t.Field("panelVideoObjetoMesa", &GUIS::panelVideoObjetoMesa)
      .Field("panelVideosRewardTele", &GUIS::panelVideosRewardTele)
      .Field("pantallaDormirCamaVideo", &GUIS::pantallaDormirCamaVideo)
      .Field("pantallaBonificadoMesaObjetoVideo", &GUIS::pantallaBonificadoMesaObjetoVideo)
      .Field("pantallaBonificadoCamaVideo", &GUIS::pantallaBonificadoCamaVideo)
      .Op("VideoMuerte", &GUIS::VideoMuerte)
      .Op("AbrirPantallaMesaObjetos", &GUIS::AbrirPantallaMesaObjetos)
      .Op("CerrarPantallaMesaObjetos", &GUIS::CerrarPantallaMesaObjetos)
      .Op("CerrarPantallaBonificadoMesaObjeto", &GUIS::CerrarPantallaBonificadoMesaObjeto)
      .Op("AbrirPanelVideoPorMonedas", &GUIS::AbrirPanelVideoPorMonedas)
      .Op("CerrarPanelVideoPorMonedas", &GUIS::CerrarPanelVideoPorMonedas)
      .Op("AbrirPantallaDormirCamaVideo", &GUIS::AbrirPantallaDormirCamaVideo)
      .Op("CerrarPantallaDormirCamaVideo", &GUIS::CerrarPantallaDormirCamaVideo)
      .Op("CerrarPantallaBonificadoCamaVideo", &GUIS::CerrarPantallaBonificadoCamaVideo);
}

// The ads:: prefix is essential: the bare name would find this method and call itself without end.
// The reward comes back through hud::Revivir below.
void GUIS::VideoMuerte() { ads::VideoMuerte(); }

void GUIS::AbrirPantallaMesaObjetos() { SetShown(panelVideoObjetoMesa, true); }
void GUIS::CerrarPantallaMesaObjetos() { SetShown(panelVideoObjetoMesa, false); }
// This confirmation panel, like the bed's, has a close operation here but no matching open one in
// the class.
void GUIS::CerrarPantallaBonificadoMesaObjeto() { SetShown(pantallaBonificadoMesaObjetoVideo, false); }

void GUIS::AbrirPanelVideoPorMonedas() {
  SetShown(panelVideosRewardTele, true);
  // Pop-up hides run on game time, so they wait as well while this panel is open.
  engine().timeScale = 0.0f;
}

void GUIS::CerrarPanelVideoPorMonedas() {
  SetShown(panelVideosRewardTele, false);
  // Sets 1 outright instead of restoring an earlier value, so closing this panel also ends a pause
  // begun by another screen.
  engine().timeScale = 1.0f;
}

// Unlike the television's panel, the bed's leaves the time scale alone, and so does the table's.
void GUIS::AbrirPantallaDormirCamaVideo() { SetShown(pantallaDormirCamaVideo, true); }
void GUIS::CerrarPantallaDormirCamaVideo() { SetShown(pantallaDormirCamaVideo, false); }
void GUIS::CerrarPantallaBonificadoCamaVideo() { SetShown(pantallaBonificadoCamaVideo, false); }

namespace hud {

// The shared instance is empty once its scene has ended, so a reward arriving then gets false and
// nobody is revived. True means the interface's Revivir was run.
bool Revivir() {
  GUIS* gui = GUIS::sharedInstance.get();
  if (!gui) return false;
  gui->Revivir();
  return true;
}

// No result is reported, unlike Revivir: without an interface there is no panel left to close,
// which is what the caller wanted. The bed's version follows the same rule.
void CerrarPantallaMesaObjetos() {
  if (GUIS* gui = GUIS::sharedInstance.get()) gui->CerrarPantallaMesaObjetos();
}

void CerrarPantallaDormirCamaVideo() {
  if (GUIS* gui = GUIS::sharedInstance.get()) gui->CerrarPantallaDormirCamaVideo();
}

}  // namespace hud
}  // namespace rf
