// The local advert network: its plan file, load timing and outcomes, the reward point, closing
// early, events on a thread of its own, and its screen's controls.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/services/local_ad_network.h"

namespace rf {
namespace {

TEST(LocalAdPlanTest, BadPlansNameTheFileAndTheField) {
  // The expected text is a part of the error. Entries in a list are named by index, as in
  // loads[1], and "nofill" is an outcome for loads but not for shows.
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"{", "plan.json: not valid JSON"},
      {"[1]", "plan.json: expected an object"},
      {R"({"loadSeconds": -1})", "plan.json: field 'loadSeconds': expected a number of seconds"},
      {R"({"noFill": 1.5})", "plan.json: field 'noFill': expected a chance between 0 and 1"},
      {R"({"showFailure": "often"})", "plan.json: field 'showFailure'"},
      {R"({"rewarded": {"loads": ["ok", "maybe"]}})", "plan.json: field 'rewarded.loads[1]': expected \"ok\", \"fail\" or \"nofill\""},
      {R"({"interstitial": {"shows": ["nofill"]}})", "plan.json: field 'interstitial.shows[0]': expected \"ok\" or \"fail\""},
      {R"({"rewarded": {"load": []}})", "plan.json: field 'rewarded.load': unknown field"},
      {R"({"fill": 1})", "plan.json: field 'fill': unknown field"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LocalAdPlan::Parse(c.text, "plan.json", &error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  // Zero is a valid chance, the lower end of the range, and the scripted outcomes keep the order
  // of the file.
  auto plan = LocalAdPlan::Parse(R"({"loadSeconds": 0.5, "noFill": 0, "rewarded": {"loads": ["fail", "ok"]}})",
                                 "plan.json", &error);
  ASSERT_TRUE(plan) << error;
  EXPECT_FLOAT_EQ(plan->loadSeconds, 0.5f);
  EXPECT_EQ(plan->rewardedLoads, (std::vector<std::string>{"fail", "ok"}));
  EXPECT_FALSE(LocalAdPlan::Load("/nonexistent/plan.json", &error));
  EXPECT_NE(error.find("/nonexistent/plan.json"), std::string::npos);
}

// Records a rewarded advert's events and the threads they came on.
struct Recorder {
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;
  // The callbacks hold a pointer to this recorder, so it has to outlive the advert; the tests
  // declare it first. The vectors take no lock, which relies on each event having finished by the
  // time the network call that caused it returns.
  RewardedAdEvents Rewarded() {
    RewardedAdEvents e;
    auto note = [this](std::string what) {
      events.push_back(std::move(what));
      threads.push_back(std::this_thread::get_id());
    };
    e.loaded = [note] { note("loaded"); };
    e.failedToLoad = [note](const AdError& err) { note("failedToLoad:" + err.message); };
    e.opening = [note] { note("opening"); };
    e.failedToShow = [note](const AdError& err) { note("failedToShow:" + err.message); };
    // The amount is cut to a whole number, so a reward reads "earned:coins:10".
    e.earnedReward = [note](const AdReward& r) { note("earned:" + r.type + ":" + std::to_string(int(r.amount))); };
    e.closed = [note] { note("closed"); };
    return e;
  }
};

// A plan with nothing left to chance: the three failure rates are zero, so a load or show fails
// only where a test scripts it. Loading takes 1 second, a rewarded advert 3 and an interstitial 2.
LocalAdPlan QuietPlan() {
  LocalAdPlan p;
  p.loadSeconds = 1;
  p.rewardedSeconds = 3;
  p.interstitialSeconds = 2;
  p.noFill = p.loadFailure = p.showFailure = 0;
  return p;
}

TEST(LocalAdNetworkTest, ALoadTakesItsTimeAndEventsComeFromAnotherThread) {
  LocalAdNetwork net(QuietPlan());
  Recorder rec;
  auto ad = net.CreateRewardedAd("unit");
  ad->SetEvents(rec.Rewarded());
  ad->Load({});
  // Stops just short of the 1 second load time; the 0.1 further down completes it.
  net.Tick(0.9f);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(rec.events.empty());
  net.Tick(0.1f);
  EXPECT_TRUE(ad->IsLoaded());
  ASSERT_EQ(rec.events, std::vector<std::string>{"loaded"});
  // Game code must not assume that advert events arrive on the thread that ticks the network.
  EXPECT_NE(rec.threads[0], std::this_thread::get_id());
}

TEST(LocalAdNetworkTest, ScriptedLoadsFailFindNothingOrNeedAUnit) {
  LocalAdPlan plan = QuietPlan();
  // Each Load uses up the next entry, so the three passes of the loop meet these outcomes in turn.
  plan.rewardedLoads = {"fail", "nofill", "ok"};
  LocalAdNetwork net(plan);
  Recorder rec;
  auto ad = net.CreateRewardedAd("unit");
  ad->SetEvents(rec.Rewarded());
  for (int i = 0; i < 3; ++i) {
    ad->Load({});
    net.Tick(1);
  }
  ASSERT_EQ(rec.events.size(), 3u);
  // rfind from position 0 matches only at the start, so this checks the prefix and leaves the rest
  // of the message free.
  EXPECT_EQ(rec.events[0].rfind("failedToLoad:Network error", 0), 0u) << rec.events[0];
  EXPECT_EQ(rec.events[1].rfind("failedToLoad:No fill", 0), 0u) << rec.events[1];
  EXPECT_EQ(rec.events[2], "loaded");

  Recorder noUnit;
  auto bad = net.CreateRewardedAd("");
  bad->SetEvents(noUnit.Rewarded());
  bad->Load({});
  net.Tick(1);
  ASSERT_EQ(noUnit.events.size(), 1u);
  EXPECT_NE(noUnit.events[0].find("no advert unit identifier"), std::string::npos);
}

TEST(LocalAdNetworkTest, TheRewardComesOnlyAtTheEndAndClosingEarlyGivesNone) {
  LocalAdNetwork net(QuietPlan());
  Recorder watched, early;
  auto a = net.CreateRewardedAd("unit");
  a->SetEvents(watched.Rewarded());
  a->Load({});
  net.Tick(1);
  a->Show();
  // 2.9 of the 3 seconds, so the reward point is still 0.1 away.
  net.Tick(2.9f);
  EXPECT_FALSE(net.rewardReached());
  net.SkipShowing();  // no skip before the reward point
  EXPECT_TRUE(net.showing());
  net.Tick(0.1f);
  EXPECT_TRUE(net.rewardReached());
  net.SkipShowing();
  EXPECT_FALSE(net.showing());
  // The reward is given once, before the advert closes.
  EXPECT_EQ(watched.events, (std::vector<std::string>{"loaded", "opening", "earned:coins:10", "closed"}));

  auto b = net.CreateRewardedAd("unit");
  b->SetEvents(early.Rewarded());
  b->Load({});
  net.Tick(1);
  b->Show();
  net.Tick(2.5f);
  // Unlike SkipShowing, this works before the reward point, here at 2.5 of 3 seconds.
  net.CloseShowing();
  // Runs far past the reward point to show that no late reward follows the close.
  net.Tick(5);
  EXPECT_EQ(early.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
  // An advert that has been shown is used up and needs another Load.
  EXPECT_FALSE(b->IsLoaded());
}

TEST(LocalAdNetworkTest, AShowCanFailAndAnUnloadedAdvertCannotShow) {
  LocalAdPlan plan = QuietPlan();
  plan.rewardedShows = {"fail"};
  LocalAdNetwork net(plan);
  Recorder rec;
  auto ad = net.CreateRewardedAd("unit");
  ad->SetEvents(rec.Rewarded());
  // This fails for want of a load and must not use up the scripted "fail". If it did, the next
  // Show would open the advert, as the plan's failure rate is zero.
  ad->Show();  // not loaded yet
  ad->Load({});
  net.Tick(1);
  ad->Show();  // the scripted failure
  ASSERT_EQ(rec.events.size(), 3u);
  EXPECT_EQ(rec.events[0].rfind("failedToShow:", 0), 0u);
  EXPECT_EQ(rec.events[1], "loaded");
  EXPECT_EQ(rec.events[2], "failedToShow:The advert could not be shown");
  EXPECT_FALSE(net.showing());
  // A failed show uses up the loaded advert too.
  EXPECT_FALSE(ad->IsLoaded());
}

TEST(LocalAdNetworkTest, TheScreenRunsOnUnscaledTimeAndItsControlsCloseIt) {
  // Declared outside the inner block so that the network outlives the engine it is attached to.
  LocalAdNetwork net(QuietPlan());
  {
    Engine engine;
    net.Attach(engine);
    engine.timeScale = 0;  // a paused game still plays its adverts
    Recorder rec;
    auto ad = net.CreateRewardedAd("unit");
    ad->SetEvents(rec.Rewarded());
    ad->Load({});
    // Nobody calls Tick here: the attached engine drives the network. 1.02 seconds is the load
    // time plus one frame of 0.02.
    engine.RunSeconds(1.02f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // The screen's objects appear in the frame after Show, not within the call.
    engine.Frame(0.02f);
    ASSERT_NE(engine.Find("AdvertScreen"), nullptr);
    EXPECT_EQ(engine.Find("AdvertSkip"), nullptr);  // not before the reward point
    // Takes the advert past its 3 seconds, when the skip control appears.
    engine.RunSeconds(3.1f);
    EXPECT_TRUE(net.rewardReached());
    ASSERT_TRUE(engine.Press("AdvertSkip"));
    // The press needs a frame before the screen's objects are gone.
    engine.Frame(0.02f);
    EXPECT_EQ(engine.Find("AdvertScreen"), nullptr);
    EXPECT_EQ(rec.events.back(), "closed");

    auto inter = net.CreateInterstitialAd("unit");
    int closed = 0;
    InterstitialAdEvents ev;
    ev.closed = [&closed] { ++closed; };
    inter->SetEvents(ev);
    inter->Load({});
    engine.RunSeconds(1.02f);
    inter->Show();
    engine.Frame(0.02f);
    // An interstitial has no reward to wait for, so it can be closed after a single frame, long
    // before its 2 seconds are over.
    ASSERT_TRUE(engine.Press("AdvertClose"));
    engine.Frame(0.02f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine.Find("AdvertScreen"), nullptr);
  }
  // The engine went first: the network goes on without a screen.
  auto ad = net.CreateRewardedAd("unit");
  ad->Load({});
  // With the engine gone, time moves only through Tick again.
  net.Tick(1);
  EXPECT_TRUE(ad->IsLoaded());
}

}  // namespace
}  // namespace rf
