#include "platform/services/app_services.h"

namespace rf {
namespace {

// Local services of a desktop build: nothing to check, nothing to initialise.
class LocalAppPlatform : public AppPlatform {
 public:
  void CheckDependenciesAsync(std::function<void(DependencyStatus)> done) override {
    // Runs on the caller's thread, inside this call, so the caller must be ready for the result
    // before it asks.
    if (done) done(DependencyStatus::kAvailable);
  }
};
// Without an advert network installed, adverts load for ever: nothing is shown and nothing fails.
class IdleRewardedAd : public RewardedAd {
 public:
  // The handlers are dropped, so code waiting for a loaded or failed event waits for ever and must
  // not block on it.
  void SetEvents(RewardedAdEvents) override {}
  void Load(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};
class IdleInterstitialAd : public InterstitialAd {
 public:
  void SetEvents(InterstitialAdEvents) override {}
  void Load(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Destroy() override {}
};
class LocalAdService : public AdService {
 public:
  void Initialise(std::function<void()> done) override {
    if (done) done();
  }
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string&) override {
    return std::make_unique<IdleRewardedAd>();
  }
  std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string&) override {
    return std::make_unique<IdleInterstitialAd>();
  }
};

LocalAppPlatform g_localPlatform;
LocalAdService g_localAds;
AppPlatform* g_platform = nullptr;
AdService* g_ads = nullptr;

}  // namespace

std::string_view DependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::kAvailable: return "Available";
    case DependencyStatus::kUnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::kUnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::kUnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::kUnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::kUnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::kUnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::kUnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

// A replacement shows from the next call on; a reference fetched earlier still points at the
// previous service.
AppPlatform& appPlatform() { return g_platform ? *g_platform : g_localPlatform; }
AdService& adService() { return g_ads ? *g_ads : g_localAds; }
void SetAppPlatform(AppPlatform* p) { g_platform = p; }
void SetAdService(AdService* s) { g_ads = s; }

}  // namespace rf
