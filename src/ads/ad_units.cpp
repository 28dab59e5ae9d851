/*
 * Returns the advert unit identifiers compiled in as macros; a build that leaves either one
 * undefined stops at an #error.
 */
#include "ads/ad_units.h"

#ifndef REFUGIO_REWARDED_AD_UNIT
#error "REFUGIO_REWARDED_AD_UNIT comes from the build settings (CMakeLists.txt)"
#endif
#ifndef REFUGIO_INTERSTITIAL_AD_UNIT
#error "REFUGIO_INTERSTITIAL_AD_UNIT comes from the build settings (CMakeLists.txt)"
#endif

namespace rf::ads {

std::string RewardedAdUnitId() { return REFUGIO_REWARDED_AD_UNIT; }
std::string InterstitialAdUnitId() { return REFUGIO_INTERSTITIAL_AD_UNIT; }

}  // namespace rf::ads
