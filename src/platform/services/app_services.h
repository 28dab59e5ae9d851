#pragma once
// The two platform services the survivor starts when it is created: the app platform's dependency
// check and the advertising service. Both report completion through a callback that may run later,
// on any thread; the game's handlers touch no game state. The advertising service also makes the
// adverts (adverts.h).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/adverts.h"

namespace rf {

/// Result of the app platform's dependency check.
enum class DependencyStatus { kAvailable, kUnavailableDisabled, kUnavailableInvalid, kUnavailableMissing,
                              kUnavailablePermission, kUnavailableUpdating, kUnavailableUpdateRequired,
                              kUnavailableOther };

/// Name of a status for log lines ("Available", "UnavailableMissing", ...). Pure.
std::string_view DependencyStatusName(DependencyStatus s);

class AppPlatform {
 public:
  virtual ~AppPlatform() = default;
  /// Starts the asynchronous dependency check; `done` gets the status once, maybe on another thread.
  virtual void CheckDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  /// Initialises the advertising service; `done` runs once when it is ready, maybe on another thread.
  virtual void Initialise(std::function<void()> done) = 0;
  /// A new rewarded advert of unit `unitId`, not yet loaded. Main thread.
  virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
  /// A new interstitial advert of unit `unitId`, not yet loaded. Main thread.
  virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
};

/// The services in use: the local ones (check succeeds at once, initialisation completes at once,
/// adverts never finish loading: the game installs a local advert network) unless replaced. Main thread.
AppPlatform& appPlatform();
AdService& adService();
/// Replaces a service (not owned; null restores the local one). For tests and platform builds.
void SetAppPlatform(AppPlatform* p);
void SetAdService(AdService* s);

}  // namespace rf
