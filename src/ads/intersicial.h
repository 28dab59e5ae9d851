#pragma once
// The interstitial-advert controller: it keeps one interstitial loaded and shows it when the scene
// flow takes the player home. A failed load is retried at once, at most three times per start; a
// closed advert is destroyed and a new one loads. Showing never holds up the caller.
//
// The first copy becomes the shared instance and survives scene loads; a later copy stays an
// ordinary object of its scene and loads nothing. Events are handed to the main thread first.
#include <memory>

#include "ads/ads_link.h"
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/services/adverts.h"

namespace rf {

class Intersicial : public Behaviour, public ads::InterstitialController {
 public:
  static inline SharedInstance<Intersicial> sharedInstanceInv;

  static constexpr int kRecargasMaximas = 3;

  /// Shows the advert if it is loaded; otherwise nothing.
  void ShowInterstitial() override;
  /// Creates and loads a fresh advert (the previous object is replaced).
  void RequestInterstitial();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const AdError& error);
  void HandleOnAdOpened();
  void HandleOnAdFailedToShow(const AdError& error);
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();

  int recargasIntersicialExtra() const { return recargasIntersicialExtra_; }
  bool loaded() const { return interstitial_ && interstitial_->IsLoaded(); }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<Intersicial>& t);

 private:
  bool EsCompartido() const { return sharedInstanceInv.get() == this; }
  std::unique_ptr<InterstitialAd> interstitial_;
  int recargasIntersicialExtra_ = 0;
  int generacion_ = 0;
};

}  // namespace rf
