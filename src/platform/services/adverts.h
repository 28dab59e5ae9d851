#pragma once
// The advertising service's adverts as the game sees them: a rewarded advert and an interstitial
// advert, each loaded with a request and then shown full screen. A phone build maps these onto the
// store's advertising kit; desktop builds and tests use the local advert network
// (local_ad_network.h). Like a phone kit's, an advert's events may arrive on any thread: whoever
// subscribes hands them over to the main thread (platform/scene/main_thread.h) before touching game state.
#include <functional>
#include <string>

namespace rf {

/// A default advert request, without targeting.
struct AdRequest {};

/// Why a load or a show failed, in the network's words.
struct AdError {
  std::string message;
};

/// What the network says the viewer earned; the game only logs it.
struct AdReward {
  std::string type;
  double amount = 0;
};

/// Handlers of a rewarded advert's events. Each runs at most once per event; empty ones are skipped.
struct RewardedAdEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const AdError&)> failedToShow;
  std::function<void(const AdReward&)> earnedReward;  ///< the viewer watched it to the reward point
  std::function<void()> closed;                       ///< the advert was dismissed (earned or not)
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  /// Subscribes the handlers (replacing earlier ones). Call before Load.
  virtual void SetEvents(RewardedAdEvents events) = 0;
  /// Starts loading; the outcome comes as the loaded or the failed-to-load event.
  virtual void Load(const AdRequest& request) = 0;
  /// True only when the advert can be shown now.
  virtual bool IsLoaded() const = 0;
  /// Plays the advert full screen; failed-to-show when it cannot.
  virtual void Show() = 0;
};

/// Handlers of an interstitial advert's events.
struct InterstitialAdEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const AdError&)> failedToShow;  ///< Show could not put the advert on screen
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void SetEvents(InterstitialAdEvents events) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  /// Releases the advert; it is not used again (a showing advert stops showing, without events).
  virtual void Destroy() = 0;
};

}  // namespace rf
