#pragma once
// The local advert network of desktop builds and tests. It behaves like a phone's advertising kit:
// a load takes time and may fail or find no advert, a show may fail, a rewarded advert counts as
// watched only once it has played to its reward point, the viewer may close any advert early, and
// its events come from a thread of its own. Its adverts are a full-screen screen of the game's own:
// a countdown, a close control ("AdvertClose") and, on a rewarded advert past its reward point, a
// skip control ("AdvertSkip").
//
// Its clock is the engine's unscaled frame time (Attach), so a paused game still plays adverts and
// a headless run with the same plan and seed sees the same events on the same frames: each Tick
// delivers the events that fell due on the network's thread and returns once they are delivered.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/services/app_services.h"
#include "platform/scene/fwd.h"

namespace rf {

/// Timing and failure pattern of the local network. Outcomes are drawn from `seed`, except that the
/// scripted lists are used first, one entry per load or show of that kind, in order.
struct LocalAdPlan {
  float loadSeconds = 1.5f;          ///< time from Load to its outcome
  float rewardedSeconds = 15.0f;     ///< length of a rewarded advert; its end is the reward point
  float interstitialSeconds = 5.0f;  ///< length of an interstitial; it closes itself at its end
  double noFill = 0.05;              ///< chance that a load finds no advert
  double loadFailure = 0.05;         ///< chance that a load fails with a network error
  double showFailure = 0.05;         ///< chance that a show fails
  uint64_t seed = 1;
  /// Scripted outcomes: loads "ok", "fail" or "nofill"; shows "ok" or "fail".
  std::vector<std::string> rewardedLoads, rewardedShows, interstitialLoads, interstitialShows;

  /// Reads a plan file (JSON, every key optional; see assets/README.md). Null with an error naming
  /// the file and the field for anything it cannot use.
  static std::optional<LocalAdPlan> Load(const std::string& path, std::string* error);
  static std::optional<LocalAdPlan> Parse(std::string_view text, const std::string& source, std::string* error);
};

class LocalAdNetwork : public AdService {
 public:
  explicit LocalAdNetwork(LocalAdPlan plan = {});
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  void Initialise(std::function<void()> done) override;
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
  std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;

  /// Runs the network's clock from `engine`'s unscaled frame time and shows its adverts there.
  /// The network must outlive the engine or be detached first.
  void Attach(Engine& engine);
  void Detach();

  /// Advances the clock by `seconds` and delivers what fell due. Main thread.
  void Tick(float seconds);

  // ---- the advert on screen, for the screen's controls and for tests ----
  bool showing() const;
  /// Seconds left of the advert on screen (0 past its end or when none shows).
  float secondsLeft() const;
  /// The rewarded advert on screen has reached its reward point.
  bool rewardReached() const;
  /// The viewer closes the advert on screen (early or not).
  void CloseShowing();
  /// The viewer skips the rest of a rewarded advert past its reward point; nothing before it.
  void SkipShowing();
  /// Loads started since construction (both kinds).
  int loadsStarted() const { return loadsStarted_; }

  struct Slot;
  /// The engine it was attached to is going away (called by the clock it added).
  void EngineGone();

 private:
  friend class LocalAdvert;
  void StartLoad(const std::shared_ptr<Slot>& s);
  void StartShow(const std::shared_ptr<Slot>& s);
  void Released(Slot& s);
  std::string Draw(std::vector<std::string>& script, size_t& next, bool load);
  void OpenScreen();
  void CloseScreen();
  void RefreshScreen();
  void Finish();  // the advert on screen ends: closed event, screen gone
  /// Runs the collected events on the network's thread and waits for them.
  void Deliver();

  LocalAdPlan plan_;
  std::unique_ptr<struct LocalAdRandom> random_;
  size_t nextRewardedLoad_ = 0, nextRewardedShow_ = 0, nextInterstitialLoad_ = 0, nextInterstitialShow_ = 0;
  std::vector<std::weak_ptr<Slot>> loading_;
  std::shared_ptr<Slot> showing_;
  float shownFor_ = 0;
  bool rewardReached_ = false;
  std::vector<std::function<void()>> pending_;
  Engine* engine_ = nullptr;
  std::shared_ptr<LocalAdNetwork*> cell_;
  Handle screen_;
  int loadsStarted_ = 0;
};

}  // namespace rf
