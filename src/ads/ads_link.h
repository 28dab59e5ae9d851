#pragma once
// What the scene flow needs of the interstitial-advert controller: one call that shows its advert
// if one is loaded; and what the death screen and the bot need of the rewarded-advert controller.
// The interstitial controller itself (kept across loads, only the first copy stays) registers itself
// here when it becomes the shared instance; until then the call does nothing.
namespace rf::ads {

/// The interstitial-advert controller as the scene flow sees it.
class InterstitialController {
 public:
  virtual ~InterstitialController() = default;
  /// Shows the interstitial advert if one is loaded; otherwise nothing. Main thread.
  virtual void ShowInterstitial() = 0;
};

/// The controller's shared instance, or null while there is none (the default). Not owned.
InterstitialController* InterstitialInstance();
/// Sets (or with null clears) the shared instance. The controller calls it when it becomes the
/// shared instance and again with null when it is destroyed, so the pointer never dangles.
void SetInterstitialInstance(InterstitialController* c);
/// Asks the shared instance to show its advert; with no controller present nothing happens.
void ShowInterstitial();

/// The death screen's watch-advert control: asks the rewarded-advert controller for its advert
/// with the revival as the reward. Nothing without a controller.
void ShowDeathAdvert();
/// A rewarded advert is loaded and can be shown now.
bool RewardedAdvertReady();

}  // namespace rf::ads
