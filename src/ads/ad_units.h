#pragma once
// The two advert unit identifiers. They are settings of the build (the CMake cache variables
// REFUGIO_REWARDED_AD_UNIT and REFUGIO_INTERSTITIAL_AD_UNIT), never written in the code or the store.
#include <string>

namespace rf::ads {

std::string RewardedAdUnitId();
std::string InterstitialAdUnitId();

}  // namespace rf::ads
