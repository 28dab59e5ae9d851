#pragma once
// Names of the services room's types, for headers that only point at them.

namespace rf {

class RewardedAd;
class InterstitialAd;
class AppPlatform;
class AdService;
class Catalogue;
struct LocalAdPlan;
class LocalAdNetwork;
class AdvertScreen;

}  // namespace rf
