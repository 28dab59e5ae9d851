#pragma once
// The two platform services the survivor starts when it is created: the app platform's dependency
// check and the advertising service. Both report completion through a callback that may run later,
// on any thread; the game's handlers touch no game state.
#include <functional>
#include <string_view>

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
};

/// The services in use: the local ones (check succeeds at once, initialisation completes at once)
/// unless replaced. Main thread.
AppPlatform& appPlatform();
AdService& adService();
/// Replaces a service (not owned; null restores the local one). For tests and platform builds.
void SetAppPlatform(AppPlatform* p);
void SetAdService(AdService* s);

}  // namespace rf
