/*
 * Keeps one unowned pointer to the interstitial controller, through which callers show its advert;
 * null makes that a no-op.
 */
#include "ads/ads_link.h"

namespace rf::ads {
namespace {
InterstitialController* gInstance = nullptr;
}  // namespace

InterstitialController* InterstitialInstance() { return gInstance; }
void SetInterstitialInstance(InterstitialController* c) { gInstance = c; }

void ShowInterstitial() {
  if (gInstance) gInstance->ShowInterstitial();
}

}  // namespace rf::ads
