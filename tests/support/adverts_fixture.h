#pragma once
// The shipped house (or another shipped scene) with the local advert network on a quick plan:
// loads take 0.1 s, a rewarded advert 0.5 s, an interstitial 0.3 s, nothing fails unless scripted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/engine.h"
#include "core/engine_names.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/services/app_services.h"
#include "platform/services/local_ad_network.h"
#include "platform/store/settings_store.h"

namespace rf::test {

inline LocalAdPlan QuickAdverts() {
  LocalAdPlan p;
  p.loadSeconds = 0.1f;
  p.rewardedSeconds = 0.5f;
  p.interstitialSeconds = 0.3f;
  p.noFill = p.loadFailure = p.showFailure = 0;
  return p;
}

struct AdvertsFixture : ::testing::Test {
  std::unique_ptr<LocalAdNetwork> net;  // outlives the engine
  std::unique_ptr<Engine> engine;
  std::vector<std::string> log;

  void SetUp() override {
    SetLogToStderr(false);
    SetLogCapture([this](std::string_view l) { log.emplace_back(l); });
  }
  void TearDown() override {
    SetAdService(nullptr);
    if (net) net->Detach();
    engine.reset();
    net.reset();
    SetLogCapture(nullptr);
    SetLogToStderr(true);
  }
  /// Starts the engine with `plan` and loads `scene`; the adverts have had time to load.
  void Start(LocalAdPlan plan = QuickAdverts(), const std::string& scene = "Casa2", bool settle = true) {
    net = std::make_unique<LocalAdNetwork>(plan);
    engine = std::make_unique<Engine>(GameEngineDef());
    net->Attach(*engine);
    SetAdService(net.get());
    std::string err;
    ASSERT_TRUE(engine->LoadSceneNow(scene, &err)) << err;
    if (settle) Seconds(0.2f);
  }
  void Seconds(float s) { engine->RunSeconds(s); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(engine->fixedStep());
  }
  SettingsStore& store() { return engine->store(); }
  bool Shown(const char* name) const {
    GameObject* o = engine->FindIncludingInactive(name);
    return o && o->ActiveInHierarchy();
  }
  bool Press(const char* name) { return engine->Press(name); }
  /// Plays the advert on screen past its reward point and skips the rest.
  void WatchToTheEnd() {
    Seconds(0.6f);
    ASSERT_TRUE(Press("AdvertSkip"));
    Frames(2);
  }
  int Logged(std::string_view prefix) const {
    int n = 0;
    for (auto& l : log) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

}  // namespace rf::test
