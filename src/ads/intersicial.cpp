/*
 * Keeps one interstitial advert requested ahead of time and shows it on demand. The first copy
 * created becomes the shared instance, is kept across scene loads and requests an advert when it
 * starts. Advert events are posted to the main thread, where a close or a failed show replaces the
 * advert and a failed load retries up to a limit.
 */
#include "ads/intersicial.h"

#include "ads/ad_units.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/main_thread.h"
#include "platform/scene/object.h"
#include "platform/services/app_services.h"

namespace rf {

void Intersicial::Describe(TypeBuilder<Intersicial>& t) {
  t.Op("MostrarIntersicial", &Intersicial::ShowInterstitial).Op("RequestInterstitial", &Intersicial::RequestInterstitial);
}

void Intersicial::OnCreate() {
  if (sharedInstanceInv) return;
  sharedInstanceInv.SetIfEmpty(this);
  GameObject* root = &object();
  while (root->Parent()) root = root->Parent();
  engine().KeepAcrossLoads(root);
  if (!ads::InterstitialInstance()) ads::SetInterstitialInstance(this);
}

void Intersicial::OnStart() {
  if (!EsCompartido()) return;
  recargasIntersicialExtra_ = 0;
  RequestInterstitial();
}

void Intersicial::OnDestroy() {
  if (interstitial_) interstitial_->Destroy();
  interstitial_.reset();
  // Cleared only when it points here, so destroying a later copy leaves the shared one registered.
  if (ads::InterstitialInstance() == this) ads::SetInterstitialInstance(nullptr);
  if (EsCompartido()) sharedInstanceInv.Clear();
}

void Intersicial::RequestInterstitial() {
  interstitial_ = adService().CreateInterstitialAd(ads::InterstitialAdUnitId());
  if (!interstitial_) return;  // a service without interstitials
  // Numbers the request: an event of request 1 that runs after request 2 was made finds
  // generacion_ at 2 and is dropped.
  const int gen = ++generacion_;
  Engine* eng = &engine();
  Ref<Intersicial> self(this);
  // The Ref is resolved only when the posted task runs, so an event that outlives this object does
  // nothing.
  auto onMain = [eng, self, gen](auto fn) {
    PostToMainThread(*eng, [self, gen, fn] {
      if (Intersicial* i = self.get(); i && i->generacion_ == gen) fn(*i);
    });
  };
  InterstitialAdEvents ev;
  ev.loaded = [onMain] { onMain([](Intersicial& i) { i.HandleOnAdLoaded(); }); };
  ev.failedToLoad = [onMain](const AdError& e) { onMain([e](Intersicial& i) { i.HandleOnAdFailedToLoad(e); }); };
  ev.opening = [onMain] { onMain([](Intersicial& i) { i.HandleOnAdOpened(); }); };
  ev.closed = [onMain] { onMain([](Intersicial& i) { i.HandleOnAdClosed(); }); };
  ev.leavingApplication = [onMain] { onMain([](Intersicial& i) { i.HandleOnAdLeavingApplication(); }); };
  ev.failedToShow = [onMain](const AdError& e) { onMain([e](Intersicial& i) { i.HandleOnAdFailedToShow(e); }); };
  // Set before Load, so an early answer already has its handlers.
  interstitial_->SetEvents(std::move(ev));
  interstitial_->Load(AdRequest{});
}

void Intersicial::ShowInterstitial() {
  if (interstitial_ && interstitial_->IsLoaded()) interstitial_->Show();
}

void Intersicial::HandleOnAdLoaded() { LogLine("HandleAdLoaded event received"); }

void Intersicial::HandleOnAdFailedToLoad(const AdError& error) {
  LogLine("HandleFailedToReceiveAd event received with message: " + error.message);
  // A successful load does not reset the count: with a limit of 3, counts 0, 1 and 2 retry and 3
  // gives up.
  if (recargasIntersicialExtra_ <= kRecargasMaximas - 1) {
    RequestInterstitial();
    ++recargasIntersicialExtra_;
  }
}

void Intersicial::HandleOnAdOpened() { LogLine("HandleAdOpened event received"); }

void Intersicial::HandleOnAdFailedToShow(const AdError& error) {
  // A show that fails uses the advert up: a new one loads, so the next way home can show one.
  LogLine("HandleAdFailedToShow event received with message: " + error.message);
  if (interstitial_) interstitial_->Destroy();
  RequestInterstitial();
}

void Intersicial::HandleOnAdClosed() {
  LogLine("HandleAdClosed event received");
  if (interstitial_) interstitial_->Destroy();
  RequestInterstitial();
}

void Intersicial::HandleOnAdLeavingApplication() { LogLine("HandleAdLeavingApplication event received"); }

RF_REGISTER_BEHAVIOUR(Intersicial)

}  // namespace rf
