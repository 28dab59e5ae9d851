/*
 * Simulates an advertising network inside the game: adverts load after a delay, occupy a screen of
 * their own and report through callbacks. Each advert shares a Slot with the network, which holds
 * its state and handlers and is where both sides meet. The engine's clock calls Tick, which
 * advances loads and the advert on screen. Events are queued first and handed over by Deliver once
 * the state is settled, so a handler may start another load or show. Outcomes come from the plan's
 * scripts while they last, then from seeded chance.
 */
#include "platform/services/local_ad_network.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <random>
#include <thread>

#include "platform/scene/engine.h"
#include "platform/scene/file_text.h"
#include "platform/scene/object.h"
#include "platform/services/advert_screen.h"
#include "platform/ui/ui.h"

namespace rf {

// The standard fixes this generator's sequence, so a seed repeats it everywhere. The distribution
// used in Chance is left to the library, so another standard library may turn the same sequence
// into other outcomes.
struct LocalAdRandom {
  std::mt19937_64 gen;
};

// ------------------------------------------------------------------ the plan

std::optional<LocalAdPlan> LocalAdPlan::Load(const std::string& path, std::string* error) {
  const std::optional<std::string> text = ReadFileText(path);
  if (!text) {
    if (error) *error = path + ": cannot read the advert plan";
    return std::nullopt;
  }
  return Parse(*text, path, error);
}

// Fields the text omits keep the defaults of LocalAdPlan. The first fault ends the parse, and
// `error`, which may be null, names the source and the field.
std::optional<LocalAdPlan> LocalAdPlan::Parse(std::string_view text, const std::string& source,
                                              std::string* error) {
  auto fail = [&](const std::string& field, const std::string& msg) -> std::optional<LocalAdPlan> {
    if (error) *error = source + ": " + (field.empty() ? "" : "field '" + field + "': ") + msg;
    return std::nullopt;
  };
  // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
  // next line tests.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("", "not valid JSON");
  if (!doc.is_object()) return fail("", "expected an object");
  LocalAdPlan plan;
  struct Seconds {
    const char* key;
    float* out;
  };
  for (Seconds s : {Seconds{"loadSeconds", &plan.loadSeconds}, Seconds{"rewardedSeconds", &plan.rewardedSeconds},
                    Seconds{"interstitialSeconds", &plan.interstitialSeconds}}) {
    if (!doc.contains(s.key)) continue;
    const auto& v = doc[s.key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
      return fail(s.key, "expected a number of seconds, 0 or more");
    *s.out = v.get<float>();
  }
  struct Chance {
    const char* key;
    double* out;
  };
  for (Chance c : {Chance{"noFill", &plan.noFill}, Chance{"loadFailure", &plan.loadFailure},
                   Chance{"showFailure", &plan.showFailure}}) {
    if (!doc.contains(c.key)) continue;
    const auto& v = doc[c.key];
    if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1))
      return fail(c.key, "expected a chance between 0 and 1");
    *c.out = v.get<double>();
  }
  struct Script {
    const char* kind;
    const char* key;
    std::vector<std::string>* out;
    bool load;
  };
  // Each kind comes up twice, once per list, and its field names are checked before the list is
  // read, so a misspelled "load" is refused even when neither list is present.
  for (Script s : {Script{"rewarded", "loads", &plan.rewardedLoads, true},
                   Script{"rewarded", "shows", &plan.rewardedShows, false},
                   Script{"interstitial", "loads", &plan.interstitialLoads, true},
                   Script{"interstitial", "shows", &plan.interstitialShows, false}}) {
    if (!doc.contains(s.kind)) continue;
    const auto& kind = doc[s.kind];
    if (!kind.is_object()) return fail(s.kind, "expected an object with \"loads\" and \"shows\"");
    for (auto& [k, v] : kind.items())
      if (k != "loads" && k != "shows") return fail(std::string(s.kind) + "." + k, "unknown field");
    if (!kind.contains(s.key)) continue;
    const std::string field = std::string(s.kind) + "." + s.key;
    const auto& list = kind[s.key];
    if (!list.is_array()) return fail(field, "expected a list of outcomes");
    for (size_t i = 0; i < list.size(); ++i) {
      const auto& e = list[i];
      // An item that is not a string becomes "", which no list allows, so it gets the same message
      // as a wrong word. In {"rewarded": {"shows": ["ok", "nofill"]}} the second item fails as
      // 'rewarded.shows[1]', because "nofill" is an outcome of loads only.
      std::string v = e.is_string() ? e.get<std::string>() : "";
      bool ok = s.load ? (v == "ok" || v == "fail" || v == "nofill") : (v == "ok" || v == "fail");
      if (!ok)
        return fail(field + "[" + std::to_string(i) + "]",
                    s.load ? "expected \"ok\", \"fail\" or \"nofill\"" : "expected \"ok\" or \"fail\"");
      s.out->push_back(v);
    }
  }
  // Runs last, so a bad value in a known field is reported ahead of an unknown name. A new field
  // must be added to this list as well as to the readers above.
  for (auto& [k, v] : doc.items()) {
    static const char* kKnown[] = {"loadSeconds", "rewardedSeconds", "interstitialSeconds", "noFill",
                                   "loadFailure", "showFailure", "rewarded", "interstitial"};
    bool known = false;
    for (const char* n : kKnown) known = known || k == n;
    if (!known) return fail(k, "unknown field");
  }
  return plan;
}

// ------------------------------------------------------------------ adverts

struct LocalAdNetwork::Slot {
  // A load goes from kLoading to kLoaded, or back to kIdle when it fails. Showing leads to kUsed,
  // as do a failed show and a release; a used advert must load again before it can be shown.
  enum class State { kIdle, kLoading, kLoaded, kShowing, kUsed };
  bool rewarded = true;
  std::string unitId;
  State state = State::kIdle;
  float loadLeft = 0;
  std::string outcome;  // of the load under way: "ok", "fail", "nofill"
  RewardedAdEvents rewardedEvents;
  InterstitialAdEvents interstitialEvents;
  // Null once the advert is released; LocalAdvert tests it before each call into the network.
  LocalAdNetwork* network = nullptr;
};

// One class serves both kinds of advert; the slot's `rewarded` flag, not the interface used,
// decides which handlers are called.
class LocalAdvert : public RewardedAd, public InterstitialAd {
 public:
  explicit LocalAdvert(std::shared_ptr<LocalAdNetwork::Slot> s) : slot_(std::move(s)) {}
  ~LocalAdvert() override { Release(); }
  void SetEvents(RewardedAdEvents e) override { slot_->rewardedEvents = std::move(e); }
  void SetEvents(InterstitialAdEvents e) override { slot_->interstitialEvents = std::move(e); }
  void Load(const AdRequest&) override {
    if (slot_->network) slot_->network->StartLoad(slot_);
  }
  bool IsLoaded() const override { return slot_->state == LocalAdNetwork::Slot::State::kLoaded; }
  void Show() override {
    if (slot_->network) slot_->network->StartShow(slot_);
  }
  void Destroy() override { Release(); }

 private:
  // Runs for Destroy and again for the destructor; the second time the network pointer is null and
  // nothing is reported twice. Released must come before the pointer is cleared, so that an advert
  // on screen is taken down.
  void Release() {
    if (slot_->network) slot_->network->Released(*slot_);
    slot_->network = nullptr;
    slot_->state = LocalAdNetwork::Slot::State::kUsed;
  }
  std::shared_ptr<LocalAdNetwork::Slot> slot_;
};

// ------------------------------------------------------------------ the screen and the clock

namespace {

// A remainder this small counts as zero. If steps that should add up to the load time leave
// 0.00005 s, the advert is loaded on this tick and not one frame later.
constexpr float kLoadedMargin = 1e-4f;  // clock steps add up with rounding
// Each rewarded advert of this network grants this same reward, whatever its unit.
const AdReward kReward{"coins", 10};

// Ticks the network attached to its engine each frame; the cell is cleared when the network leaves.
class AdvertClock : public EngineSystem {
 public:
  AdvertClock(Engine& e, std::shared_ptr<LocalAdNetwork*> cell) : engine_(e), cell_(std::move(cell)) {}
  // If the network is still attached when the clock is destroyed, it must drop its engine pointer,
  // which would otherwise dangle.
  ~AdvertClock() override {
    if (*cell_) (*cell_)->EngineGone();
  }
  // Ignores the step it is given and passes on the engine's unscaled frame time.
  void Frame(float) override {
    if (*cell_) (*cell_)->Tick(engine_.unscaledFrameTime());
  }

 private:
  Engine& engine_;
  std::shared_ptr<LocalAdNetwork*> cell_;
};

// A chance of 0 returns before drawing, so it does not use up a number and shift later outcomes.
bool Chance(LocalAdRandom& r, double p) {
  if (p <= 0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(r.gen) < p;
}

}  // namespace

// ------------------------------------------------------------------ the network

LocalAdNetwork::LocalAdNetwork(LocalAdPlan plan)
    : plan_(std::move(plan)), random_(std::make_unique<LocalAdRandom>()), cell_(std::make_shared<LocalAdNetwork*>()) {
  // With the same plan and the same order of calls, the draws repeat from run to run.
  random_->gen.seed(plan_.seed);
}

LocalAdNetwork::~LocalAdNetwork() {
  Detach();
  for (auto& w : loading_)
    if (auto s = w.lock()) s->network = nullptr;
  if (showing_) showing_->network = nullptr;
}

// Nothing needs preparing, so `done` runs before this returns, on the caller's thread.
void LocalAdNetwork::Initialise(std::function<void()> done) {
  if (done) done();
}

std::unique_ptr<RewardedAd> LocalAdNetwork::CreateRewardedAd(const std::string& unitId) {
  auto s = std::make_shared<Slot>();
  s->rewarded = true;
  s->unitId = unitId;
  s->network = this;
  return std::make_unique<LocalAdvert>(std::move(s));
}

std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitialAd(const std::string& unitId) {
  auto s = std::make_shared<Slot>();
  s->rewarded = false;
  s->unitId = unitId;
  s->network = this;
  return std::make_unique<LocalAdvert>(std::move(s));
}

// Each attachment gets a new cell. Detach has emptied the old one, so a clock left in an earlier
// engine does nothing, and attaching twice to one engine does not tick twice.
void LocalAdNetwork::Attach(Engine& engine) {
  Detach();
  engine_ = &engine;
  cell_ = std::make_shared<LocalAdNetwork*>(this);
  engine.AddSystem<AdvertClock>(engine, cell_);
}

// CloseScreen needs `engine_`, so it comes before the pointer is cleared. The constructor makes an
// empty cell, which allows this call before the first Attach.
void LocalAdNetwork::Detach() {
  CloseScreen();
  *cell_ = nullptr;
  engine_ = nullptr;
}

// Unlike Detach, this leaves the screen object alone and only forgets its handle, since the engine
// that owns it is going away.
void LocalAdNetwork::EngineGone() {
  *cell_ = nullptr;
  engine_ = nullptr;
  screen_ = {};
}

// Takes the script's items in order and turns to chance when they run out. Load failure is drawn
// before no fill, so noFill applies to what is left: with loadFailure 0.2 and noFill 0.5, 20%
// fail, 40% get no fill and 40% load.
std::string LocalAdNetwork::Draw(std::vector<std::string>& script, size_t& next, bool load) {
  if (next < script.size()) return script[next++];
  if (load) {
    if (Chance(*random_, plan_.loadFailure)) return "fail";
    if (Chance(*random_, plan_.noFill)) return "nofill";
    return "ok";
  }
  return Chance(*random_, plan_.showFailure) ? "fail" : "ok";
}

void LocalAdNetwork::StartLoad(const std::shared_ptr<Slot>& s) {
  // A second request during a load or a show is ignored, which also keeps a slot from being in
  // `loading_` twice. Loading an advert that is already loaded starts over, and it is not ready
  // until that load ends.
  if (s->state == Slot::State::kLoading || s->state == Slot::State::kShowing) return;
  ++loadsStarted_;
  s->state = Slot::State::kLoading;
  s->loadLeft = plan_.loadSeconds;
  s->outcome = s->rewarded ? Draw(plan_.rewardedLoads, nextRewardedLoad_, true)
                           : Draw(plan_.interstitialLoads, nextInterstitialLoad_, true);
  // Set after the draw, so a request without a unit still uses up one item of the script.
  if (s->unitId.empty()) s->outcome = "badunit";
  loading_.push_back(s);
}

// The tests run from cheapest to final: an outcome is drawn only when the advert is ready and the
// screen is free, so refused attempts use up no script item. An advert refused because another is
// showing stays loaded, while one whose draw fails is used up.
void LocalAdNetwork::StartShow(const std::shared_ptr<Slot>& s) {
  auto failShow = [this, s](std::string message) {
    // The handler is copied into the queued call, so replacing the events or releasing the advert
    // before delivery does not affect it.
    if (s->rewarded && s->rewardedEvents.failedToShow) {
      auto fn = s->rewardedEvents.failedToShow;
      pending_.push_back([fn, message] { fn(AdError{message}); });
    } else if (!s->rewarded && s->interstitialEvents.failedToShow) {
      auto fn = s->interstitialEvents.failedToShow;
      pending_.push_back([fn, message] { fn(AdError{message}); });
    }
  };
  if (s->state != Slot::State::kLoaded) {
    failShow("The advert is not ready to be shown");
  } else if (showing_) {
    failShow("Another advert is on screen");
  } else if ((s->rewarded ? Draw(plan_.rewardedShows, nextRewardedShow_, false)
                          : Draw(plan_.interstitialShows, nextInterstitialShow_, false)) == "fail") {
    s->state = Slot::State::kUsed;
    failShow("The advert could not be shown");
  } else {
    s->state = Slot::State::kShowing;
    showing_ = s;
    shownFor_ = 0;
    rewardReached_ = false;
    if (s->rewarded && s->rewardedEvents.opening) pending_.push_back(s->rewardedEvents.opening);
    if (!s->rewarded && s->interstitialEvents.opening) pending_.push_back(s->interstitialEvents.opening);
    OpenScreen();
  }
  Deliver();
}

// An advert released while on screen is taken down without a `closed` event, since its owner has
// let it go.
void LocalAdNetwork::Released(Slot& s) {
  if (showing_.get() == &s) {
    showing_.reset();
    CloseScreen();
  }
}

void LocalAdNetwork::Tick(float seconds) {
  // The index moves on only when an item stays; after an erase the next item has slid into place
  // i. Items whose advert is gone or no longer loading are dropped without an event. A loadSeconds
  // of 0 still waits for the next tick.
  for (size_t i = 0; i < loading_.size();) {
    auto s = loading_[i].lock();
    if (!s || !s->network || s->state != Slot::State::kLoading) {
      loading_.erase(loading_.begin() + long(i));
      continue;
    }
    s->loadLeft -= seconds;
    if (s->loadLeft > kLoadedMargin) {
      ++i;
      continue;
    }
    loading_.erase(loading_.begin() + long(i));
    if (s->outcome == "ok") {
      s->state = Slot::State::kLoaded;
      auto fn = s->rewarded ? s->rewardedEvents.loaded : s->interstitialEvents.loaded;
      if (fn) pending_.push_back(fn);
      continue;
    }
    s->state = Slot::State::kIdle;
    std::string message = s->outcome == "nofill"    ? "No fill: the network has no advert for this unit"
                          : s->outcome == "badunit" ? "Invalid request: no advert unit identifier"
                                                    : "Network error: the advert could not be fetched";
    auto fn = s->rewarded ? s->rewardedEvents.failedToLoad : s->interstitialEvents.failedToLoad;
    if (fn) pending_.push_back([fn, message] { fn(AdError{message}); });
  }
  if (showing_) {
    shownFor_ += seconds;
    if (showing_->rewarded) {
      // The flag makes the reward come once, though the advert stays up afterwards until it is
      // closed or skipped. An interstitial ends by itself when its time is up.
      if (!rewardReached_ && shownFor_ + 1e-4f >= plan_.rewardedSeconds) {
        rewardReached_ = true;
        if (auto fn = showing_->rewardedEvents.earnedReward) pending_.push_back([fn] { fn(kReward); });
      }
      RefreshScreen();
    } else if (shownFor_ + 1e-4f >= plan_.interstitialSeconds) {
      Finish();
    } else {
      RefreshScreen();
    }
  }
  Deliver();
}

bool LocalAdNetwork::showing() const { return showing_ != nullptr; }

float LocalAdNetwork::secondsLeft() const {
  if (!showing_) return 0;
  float length = showing_->rewarded ? plan_.rewardedSeconds : plan_.interstitialSeconds;
  return std::max(0.0f, length - shownFor_);
}

bool LocalAdNetwork::rewardReached() const { return showing_ && rewardReached_; }

// Closing works at any moment. Before the reward is reached, a rewarded advert then sends `closed`
// without `earnedReward`.
void LocalAdNetwork::CloseShowing() {
  if (!showing_) return;
  Finish();
  Deliver();
}

void LocalAdNetwork::SkipShowing() {
  // Skipping is accepted only for a rewarded advert whose reward has been earned, the same
  // condition under which the button is visible.
  if (!showing_ || !showing_->rewarded || !rewardReached_) return;
  Finish();
  Deliver();
}

void LocalAdNetwork::Finish() {
  // The local pointer keeps the slot alive while `showing_` is emptied. That happens before
  // `closed` is delivered, so its handler can show the next advert without being told the screen
  // is taken.
  std::shared_ptr<Slot> s = std::move(showing_);
  showing_.reset();
  CloseScreen();
  if (!s) return;
  s->state = Slot::State::kUsed;
  auto fn = s->rewarded ? s->rewardedEvents.closed : s->interstitialEvents.closed;
  if (fn) pending_.push_back(fn);
}

void LocalAdNetwork::Deliver() {
  if (pending_.empty()) return;
  std::vector<std::function<void()>> batch;
  // An event queued by a handler lands in the emptied `pending_` and does not disturb the batch
  // being run.
  batch.swap(pending_);
  // A phone kit calls back on a thread of its own; so does this network, and it waits for the
  // handlers so that a run with the same plan sees its events on the same frames. The web page has
  // one thread (threads would need cross-origin isolation): there the events run right here, in the
  // main loop's frame that advanced the network's clock, which is what the waiting thread sees too.
#if defined(__EMSCRIPTEN__)
  for (auto& fn : batch) fn();
#else
  std::thread worker([&batch] {
    for (auto& fn : batch) fn();
  });
  // Handlers run on the worker while this thread waits, so they have finished when Show or Tick
  // returns. A handler that waited for this thread would block both.
  worker.join();
#endif
}

// ------------------------------------------------------------------ the screen

namespace {

GameObject* Element(Engine& e, GameObject* parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
  GameObject* o = e.NewObject(name, parent);
  auto* r = o->Add<UiRect>();
  r->anchor = anchor;
  r->offset = offset;
  r->size = size;
  return o;
}

UiText* Label(GameObject* o, const std::string& text, float fontSize) {
  auto* t = o->Add<UiText>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

GameObject* Button(Engine& e, GameObject* parent, GameObject* screen, const char* name, const char* op,
                   const std::string& text, Vec2 anchor, Vec2 offset, Vec2 size) {
  GameObject* b = Element(e, parent, name, anchor, offset, size);
  auto* img = b->Add<UiImage>();
  img->color = Color{0.15f, 0.15f, 0.18f, 0.9f};
  auto* button = b->Add<UiButton>();
  button->AddCall(ControlCall{ObjectRef(screen), op, std::nullopt});
  GameObject* label = Element(e, b, "Texto", {0.5f, 0.5f}, {0, 0}, size);
  Label(label, text, size.y * 0.5f);
  return b;
}

}  // namespace

void LocalAdNetwork::OpenScreen() {
  // Without an engine nothing is drawn, but the advert still counts as showing and runs on if Tick
  // is called.
  if (!engine_) return;
  Engine& e = *engine_;
  GameObject* root = e.NewObject("AdvertScreen", nullptr);
  root->Add<Canvas>()->sortOrder = 1000;
  root->Add<AdvertScreen>()->network = this;
  GameObject* back = Element(e, root, "AdvertBackground", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
  back->Get<UiRect>()->stretch = true;
  auto* fill = back->Add<UiImage>();
  fill->color = Color{0.05f, 0.06f, 0.09f, 1};
  GameObject* picture = Element(e, root, "AdvertPicture", {0.5f, 0.45f}, {0, 0}, {420, 420});
  auto* pic = picture->Add<UiImage>();
  pic->sprite = "UI/Video";
  pic->preserveAspect = true;
  pic->raycastTarget = false;
  Label(Element(e, root, "AdvertCountdown", {0.5f, 0.8f}, {0, 0}, {600, 120}), "", 72);
  Button(e, root, root, "AdvertClose", "Close", "X", {1, 0}, {-90, 90}, {110, 110});
  GameObject* skip = Button(e, root, root, "AdvertSkip", "Skip", ">>", {1, 1}, {-170, -100}, {260, 110});
  skip->SetActive(false);
  e.KeepAcrossLoads(root);
  e.FinishCreate(root);
  // Keeps a handle, not a pointer, because the object may be destroyed elsewhere; RefreshScreen
  // and CloseScreen look it up and accept null.
  screen_ = root->handle();
  RefreshScreen();
}

// Rounds the time up, so 4.2 seconds left reads "5" and "0" is not shown while time remains. Once
// the reward is reached the countdown goes blank and the skip button appears; SetActive is called
// only on a change.
void LocalAdNetwork::RefreshScreen() {
  GameObject* root = engine_ ? engine_->Get(screen_) : nullptr;
  if (!root) return;
  if (GameObject* c = root->FindChild("AdvertCountdown"))
    if (auto* t = c->Get<UiText>()) t->text = rewardReached_ ? "" : std::to_string(int(std::ceil(secondsLeft())));
  if (GameObject* skip = root->FindChild("AdvertSkip"))
    if (skip->activeSelf() != rewardReached_) skip->SetActive(rewardReached_);
}

void LocalAdNetwork::CloseScreen() {
  if (engine_)
    if (GameObject* root = engine_->Get(screen_)) {
      // The link is cut before the object is destroyed, so the screen component can no longer
      // reach a network that is done with it.
      if (auto* s = root->Get<AdvertScreen>()) s->network = nullptr;
      engine_->Destroy(root);
    }
  screen_ = {};
}

}  // namespace rf
