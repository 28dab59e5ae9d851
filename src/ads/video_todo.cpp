/*
 * Runs a single rewarded advert through its whole life: load, show, reward, close, load again. A
 * request goes through Pedir, which records the reward kind and either shows the loaded advert or
 * puts up a notice. CargarAnuncio builds each advert and ties its events to the Handle methods,
 * which move the loading and showing flags that Pedir and OnFrame consult. OnFrame also counts
 * down the notice and the delay that Reintentar sets.
 */
#include "ads/video_todo.h"

#include <charconv>
#include <cmath>

#include "ads/ad_units.h"
#include "ads/mesa_obeto_anuncio.h"
#include "ads/ads_link.h"
#include "ads/sacar_boton_mesa_objeto_anuncio.h"
#include "core/settings_keys.h"
#include "hud/hud_link.h"
#include "items/inventory_link.h"
#include "platform/content/number_text.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/main_thread.h"
#include "platform/scene/object.h"
#include "platform/services/app_services.h"
#include "platform/store/settings_store.h"
#include "player/survivor_link.h"

namespace rf {
namespace {


// The reward's amount in plain decimal form: 10 -> "10", 2.5 -> "2.5".
std::string AmountText(double amount) {
  char buf[64];
  auto r = number_text::Format(buf, buf + sizeof buf, amount);
  // The fallback keeps six decimals, so 2.5 would read "2.500000".
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::to_string(amount);
}

}  // namespace

void VideoTodo::Describe(TypeBuilder<VideoTodo>& t) {
  t.Field("avisoSinAnuncio", &VideoTodo::avisoSinAnuncio)
      .Field("segundosAviso", &VideoTodo::segundosAviso)
      .Op("UserChoseToWatchAdMesaObjeto", &VideoTodo::UserChoseToWatchAdMesaObjeto)
      .Op("UserChoseToWatchAdTele", &VideoTodo::UserChoseToWatchAdTele)
      .Op("UserChoseToWatchAdCama", &VideoTodo::UserChoseToWatchAdCama)
      .Op("UserChoseToWatchAdMuerte", &VideoTodo::UserChoseToWatchAdMuerte)
      .Op("CargarAnuncio", &VideoTodo::CargarAnuncio);
}

void VideoTodo::OnCreate() {
  sharedInstance.SetIfEmpty(this);
  // Both branches act on the topmost parent, so whatever else hangs under that root is kept or
  // destroyed along with the controller.
  GameObject* root = &object();
  while (root->Parent()) root = root->Parent();
  if (EsCompartido()) engine().KeepAcrossLoads(root);
  else engine().Destroy(root);  // the first controller serves every scene
}

void VideoTodo::OnStart() {
  if (!EsCompartido()) return;
  adUnitId = ads::RewardedAdUnitId();
  if (SacarBotonMesaObjetoAnuncio* b = SacarBotonMesaObjetoAnuncio::sharedInstance.get()) b->abierto = false;
  recargasVideosExtra_ = 0;
  // Noted here so that OnFrame does not take the starting scene for a new one and load a second
  // time.
  escena_ = engine().sceneSerial();
  avisoSinAnuncio.SetActive(false);
  CargarAnuncio();
}

void VideoTodo::OnDestroy() {
  rewardedAd.reset();
  // A later copy being destroyed must leave the shared slot to its owner.
  if (EsCompartido()) sharedInstance.Clear();
}

void VideoTodo::OnFrame(float) {
  if (!EsCompartido()) return;
  // The dt parameter is not used: the notice and the retry run on real time, so slowed game time
  // does not stretch them.
  const float dt = engine().unscaledFrameTime();
  if (avisoQueda_ > 0) {
    avisoQueda_ -= dt;
    if (avisoQueda_ <= 0) avisoSinAnuncio.SetActive(false);
  }
  if (engine().sceneSerial() != escena_) {
    // A new scene: a fresh allowance of retries, and a load if the last ones all failed.
    escena_ = engine().sceneSerial();
    recargasVideosExtra_ = 0;
    const bool listo = rewardedAd && rewardedAd->IsLoaded();
    // A load under way, an advert on screen or a waiting retry each leads to a further load or a
    // retry by itself; another load here would throw that advert away.
    if (!listo && !cargando_ && !mostrando_ && reintentoEn_ < 0) CargarAnuncio();
  }
  if (reintentoEn_ >= 0) {
    reintentoEn_ -= dt;
    if (reintentoEn_ <= 0) {
      reintentoEn_ = -1;
      CargarAnuncio();
    }
  }
}

// ------------------------------------------------------------------ requests

void VideoTodo::UserChoseToWatchAdMesaObjeto() { Pedir(kMesaObjeto); }
void VideoTodo::UserChoseToWatchAdTele() { Pedir(kTele); }
void VideoTodo::UserChoseToWatchAdCama() { Pedir(kCama); }
void VideoTodo::UserChoseToWatchAdMuerte() { Pedir(kMuerte); }

void VideoTodo::Pedir(int kind) {
  // Stored before anything is checked, so a later press replaces the kind even while an advert is
  // on screen. A finished load does not show itself: after the notice the player has to press
  // again.
  tipoRecompensa_ = kind;
  if (rewardedAd && rewardedAd->IsLoaded()) {
    mostrando_ = true;
    recompensaDada_ = false;
    rewardedAd->Show();
    return;
  }
  if (mostrando_) return;  // the advert is on screen already
  MostrarAviso();
  // A running load or a waiting retry is left alone. Otherwise the press renews the allowance, so
  // three earlier failures do not block the player.
  if (!cargando_ && reintentoEn_ < 0) {
    recargasVideosExtra_ = 0;
    CargarAnuncio();
  }
}

void VideoTodo::MostrarAviso() {
  if (!avisoSinAnuncio) return;
  avisoSinAnuncio.SetActive(true);
  avisoQueda_ = segundosAviso;
}

void VideoTodo::CargarAnuncio() {
  reintentoEn_ = -1;
  // Replacing the pointer destroys the previous advert, but events it has already posted may still
  // be queued. They carry the old number: with generacion_ now 5, an event captured with 4 is
  // dropped.
  rewardedAd = adService().CreateRewardedAd(adUnitId);
  cargando_ = false;
  mostrando_ = false;
  if (!rewardedAd) return;  // a service without rewarded adverts
  const int gen = ++generacion_;
  Engine* eng = &engine();
  Ref<VideoTodo> self(this);
  // Each handler hands the event to the main thread, where it runs only if this controller still
  // exists and the advert is still its current one.
  auto onMain = [eng, self, gen](auto fn) {
    PostToMainThread(*eng, [self, gen, fn] {
      if (VideoTodo* v = self.get(); v && v->generacion_ == gen) fn(*v);
    });
  };
  RewardedAdEvents ev;
  ev.loaded = [onMain] { onMain([](VideoTodo& v) { v.HandleRewardedAdLoaded(); }); };
  ev.earnedReward = [onMain](const AdReward& r) { onMain([r](VideoTodo& v) { v.HandleUserEarnedReward(r); }); };
  ev.closed = [onMain] { onMain([](VideoTodo& v) { v.HandleRewardedAdClosed(); }); };
  ev.failedToLoad = [onMain](const AdError& e) { onMain([e](VideoTodo& v) { v.HandleRewardedAdFailedToLoad(e); }); };
  ev.opening = [onMain] { onMain([](VideoTodo& v) { v.HandleRewardedAdOpening(); }); };
  ev.failedToShow = [onMain](const AdError& e) { onMain([e](VideoTodo& v) { v.HandleRewardedAdFailedToShow(e); }); };
  // Events and the loading flag are set before Load, so that an early answer finds its handler and
  // is not overwritten by the flag.
  rewardedAd->SetEvents(std::move(ev));
  cargando_ = true;
  rewardedAd->Load(AdRequest{});
}

// ------------------------------------------------------------------ events

void VideoTodo::HandleRewardedAdLoaded() {
  LogLine("HandleRewardedAdLoaded event received");
  // Success does not reset the retry count; OnStart, a new scene and a press with nothing loading
  // do.
  cargando_ = false;
}

void VideoTodo::HandleRewardedAdOpening() { LogLine("HandleRewardedAdOpening event received"); }

void VideoTodo::Reintentar() {
  if (recargasVideosExtra_ >= kRecargasMaximas) return;  // spent: the next scene or a press loads again
  // The delay is taken before the count rises: counts 0, 1 and 2 give 1, 2 and 4 s. At count 3 the
  // method returns early and reintentoEn_ stays at -1.
  reintentoEn_ = float(1 << recargasVideosExtra_);
  ++recargasVideosExtra_;
}

void VideoTodo::HandleRewardedAdFailedToLoad(const AdError& error) {
  LogLine("HandleRewardedAdFailedToLoad event received with message: " + error.message);
  cargando_ = false;
  Reintentar();
}

void VideoTodo::HandleRewardedAdFailedToShow(const AdError& error) {
  LogLine("HandleRewardedAdFailedToShow event received with message: " + error.message);
  mostrando_ = false;
  cargando_ = false;
  // Unlike a failed load, this happens while the player is waiting for the advert, so it is
  // announced.
  MostrarAviso();
  Reintentar();
}

void VideoTodo::HandleRewardedAdClosed() {
  LogLine("HandleRewardedAdClosed event received");
  mostrando_ = false;
  CargarAnuncio();
}

void VideoTodo::HandleUserEarnedReward(const AdReward& reward) {
  LogLine("HandleRewardedAdRewarded event received for " + AmountText(reward.amount) + " " + reward.type);
  if (recompensaDada_) return;  // one reward per advert shown
  // Set before the reward is handed over, so an advert counts as used even when the backpack
  // refuses the item. The amount the network reports is just logged; the grants below use their
  // own values.
  recompensaDada_ = true;
  SettingsStore& store = engine().store();
  MesaObetoAnuncio* mesa = MesaObetoAnuncio::sharedInstance.get();
  switch (tipoRecompensa_) {
    case kMesaObjeto: {
      if (!mesa) return;
      if (!inventory::AddItem(mesa->idObjetoASumar)) {
        mesa->OfertaNoEntregada();  // the offer stays and the table says why
        return;
      }
      // Must follow AddItem, because the new draw overwrites idObjetoASumar.
      mesa->RecargarMesa();
      mesa->panelRecompensaMesaObjeto.SetActive(true);
      inventory::Save();
      return;
    }
    case kTele: {
      // Adds to the stored sum, then passes the total to the inventory so both agree: 1200 becomes
      // 1700.
      const int dinero = store.GetInt(keys::kDinero) + cantidad_;
      store.SetInt(keys::kDinero, dinero);
      inventory::SetMoney(dinero);
      if (mesa) mesa->panelRecompensaTele.SetActive(true);
      return;
    }
    case kCama:
      if (std::optional<float> max = survivor::MaxHealth()) {
        survivor::SetHealth(*max, *max);
        store.SetFloat(keys::kVidaPlayer, *max);
      }
      if (mesa) mesa->panelRecompensaCama.SetActive(true);
      return;
    case kMuerte:
      hud::Revive();
      return;
    default:
      return;
  }
}

// ------------------------------------------------------------------ seam

namespace ads {

void ShowDeathAdvert() {
  if (VideoTodo* v = VideoTodo::sharedInstance.get()) v->UserChoseToWatchAdMuerte();
}

bool RewardedAdvertReady() {
  VideoTodo* v = VideoTodo::sharedInstance.get();
  return v && v->rewardedAd && v->rewardedAd->IsLoaded();
}

}  // namespace ads

RF_REGISTER_BEHAVIOUR(VideoTodo)

}  // namespace rf
