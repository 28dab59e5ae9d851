// Engine semantics the game relies on: hook order, time scale, scheduled calls, deferred destroy,
// templates, shared instances and scene-file errors.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/shared_instance.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "support/temp_path.h"

namespace rf {
namespace {

// One list shared by all probes in the process. It is built on first use and outlives each test,
// so the fixture has to clear it or entries would carry over.
std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

// Writes each hook it receives to the trace as its label and the hook's name, so a test can
// compare the whole order of calls with a list. Its fields and operations give scene files and
// calls something to reach.
class Probe : public Behaviour {
 public:
  std::string label = "p";
  int hits = 0;
  float lastMessage = 0;
  ObjectRef other;
  std::vector<int> series;
  std::vector<ObjectRef> refs;
  void OnCreate() override { Trace().push_back(label + ".create"); }
  void OnStart() override { Trace().push_back(label + ".start"); }
  void OnFixedStep(float) override { Trace().push_back(label + ".step"); }
  void OnFrame(float) override { Trace().push_back(label + ".frame"); }
  void OnAfterFrame() override { Trace().push_back(label + ".after"); }
  void OnDestroy() override { Trace().push_back(label + ".destroy"); }
  void Ping() { Trace().push_back(label + ".ping"); }
  // Leaves no trace, unlike Ping; its effect is read from the total.
  void Add(int n) { hits += n; }
  void Hit(float v) { lastMessage = v; }
  // The names given here are the ones scene files and callers use, and they may differ from the
  // members' names. The two vectors are filled through numbered keys: "n3" goes to series[3] and
  // "ref2" to refs[2].
  static void Describe(TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label)
        .Field("other", &Probe::other)
        .Field("n", &Probe::series)
        .Field("ref", &Probe::refs)
        .Op("Ping", &Probe::Ping)
        .Op("Add", &Probe::Add)
        .Message("RecibirAtaque", &Probe::Hit);
  }
};
RF_REGISTER_BEHAVIOUR(Probe)

// A behaviour split into a plain part that describes its own fields and operations.
class PartedProbe;
// Not a behaviour itself. What it describes is registered as belonging to PartedProbe, which holds
// it by value.
struct ProbePart {
  int bumps = 0;
  float lastMessage = 0;
  ObjectRef other;
  std::vector<ObjectRef> refs;
  void Bump(int n) { bumps += n; }
  void Hit(float v) { lastMessage = v; }
  // Only declared here; the body follows PartedProbe, where that type is complete.
  static void Describe(TypeBuilder<PartedProbe, ProbePart>& t);
};
class PartedProbe : public Behaviour {
 public:
  ProbePart part;
  int own = 0;
  // Part brings in the part's own description, so a scene file writes "other" directly beside
  // "own", with no nesting.
  static void Describe(TypeBuilder<PartedProbe>& t) { t.Part(&PartedProbe::part).Field("own", &PartedProbe::own); }
};
void ProbePart::Describe(TypeBuilder<PartedProbe, ProbePart>& t) {
  t.Field("other", &ProbePart::other)
      .Field("ref", &ProbePart::refs)
      .Op("Bump", &ProbePart::Bump)
      .Message("Hit", &ProbePart::Hit);
}
RF_REGISTER_BEHAVIOUR(PartedProbe)

class Single : public Behaviour {
 public:
  // One slot for the whole type. The first object to be created takes it, and later ones leave it
  // as it is.
  static inline SharedInstance<Single> instance;
  void OnCreate() override { instance.SetIfEmpty(this); }
};
RF_REGISTER_BEHAVIOUR(Single)

struct EngineTest : ::testing::Test {
  void SetUp() override { Trace().clear(); }
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  // Returns the first object in the engine's list, or null for an empty scene. A failed load is
  // reported but does not stop the test, so the result then comes from whatever scene still
  // stands.
  GameObject* Load(const char* text) {
    std::string err;
    EXPECT_TRUE(engine->LoadSceneJson(nlohmann::json::parse(text), "Test", &err)) << err;
    auto all = engine->AllObjects();
    return all.empty() ? nullptr : all.front();
  }
  // Counts whole entries, so "a.step" does not match a longer label that ends the same way.
  size_t Count(const std::string& s) { return size_t(std::count(Trace().begin(), Trace().end(), s)); }
};

TEST_F(EngineTest, HookOrderWithinOneFrame) {
  Load(R"({"objects":[{"name":"a","behaviours":[{"type":"Probe","label":"a"}]}]})");
  // A fixed step is 0.02 long, so this frame owes exactly one.
  engine->Frame(0.02f);
  std::vector<std::string> want{"a.create", "a.start", "a.step", "a.frame", "a.after"};
  EXPECT_EQ(Trace(), want);
}

TEST_F(EngineTest, TimeScaleZeroStopsStepsNotFramesRoutinesOrControls) {
  GameObject* a = Load(R"({"objects":[{"name":"a","behaviours":[{"type":"Probe","label":"a"}]}]})");
  engine->timeScale = 0;
  int routineRuns = 0;
  // The routine goes on for as long as it returns true. The limit of 100 is not reached here: one
  // run at the start and five frames make six.
  engine->StartRoutine(*a->Get<Probe>(), [&](float) { return ++routineRuns < 100; });
  for (int i = 0; i < 5; ++i) engine->Frame(0.02f);
  EXPECT_EQ(Count("a.step"), 0u);
  EXPECT_EQ(Count("a.frame"), 5u);
  EXPECT_EQ(routineRuns, 6);  // the first step at once, then one per frame
  // An operation is called directly, so it needs neither a frame nor running time.
  EXPECT_TRUE(engine->CallOperation(*a, "Add", 3));
  EXPECT_EQ(a->Get<Probe>()->hits, 3);
  engine->timeScale = 1;
  engine->Frame(0.02f);
  // The five frames at scale zero added no time to be made up, so this frame brings one step and
  // not six.
  EXPECT_EQ(Count("a.step"), 1u);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
  Load(R"({"objects":[{"name":"a","behaviours":[{"type":"Probe","label":"a"}]}]})");
  engine->Frame(0.05f);  // 2 steps owed, 0.01 carried
  engine->Frame(0.01f);  // one more
  EXPECT_EQ(Count("a.step"), 3u);
  engine->timeScale = 0.5f;
  // 0.04 at half scale is 0.02 of scaled time, which is one step; the two frames before left
  // nothing over.
  engine->Frame(0.04f);
  EXPECT_EQ(Count("a.step"), 4u);
}

TEST_F(EngineTest, ScheduledCallRunsOnScaledTimeAndIsDroppedWithItsScene) {
  GameObject* a = Load(R"({"objects":[{"name":"a","behaviours":[{"type":"Probe","label":"a"}]}]})");
  // At 0.02 a frame the call is due on the fifth running frame: four reach 0.08 and the fifth
  // reaches 0.1. The ten frames at scale zero count for nothing.
  engine->Schedule(*a->Get<Probe>(), "Ping", 0.1f);
  engine->timeScale = 0;
  for (int i = 0; i < 10; ++i) engine->Frame(0.02f);
  EXPECT_EQ(Count("a.ping"), 0u);
  engine->timeScale = 1;
  for (int i = 0; i < 4; ++i) engine->Frame(0.02f);
  EXPECT_EQ(Count("a.ping"), 0u);
  engine->Frame(0.02f);
  EXPECT_EQ(Count("a.ping"), 1u);

  engine->Schedule(*a->Get<Probe>(), "Ping", 0.05f);
  EXPECT_TRUE(engine->IsScheduled(*a->Get<Probe>(), "Ping"));
  // This load ends the scene that holds the object, so the pending call must go with it. The
  // pointer to the old object is not used after this.
  Load(R"({"objects":[{"name":"b","behaviours":[{"type":"Probe","label":"b"}]}]})");
  for (int i = 0; i < 10; ++i) engine->Frame(0.02f);
  EXPECT_EQ(Count("a.ping"), 1u);
}

TEST_F(EngineTest, DestroyTakesEffectAfterTheStep) {
  GameObject* a = Load(R"({"objects":[{"name":"a","behaviours":[{"type":"Probe","label":"a"}]},
                                      {"name":"b","behaviours":[{"type":"Probe","label":"b"}]}]})");
  engine->Frame(0.02f);
  // Taken while the object still exists. After the next frame the pointer may no longer be
  // followed, while the handle can still be looked up and gives null.
  Handle h = a->handle();
  engine->Destroy(a);
  EXPECT_EQ(engine->Get(h), a);  // still there until the end of the step or frame
  engine->Frame(0.02f);
  EXPECT_EQ(engine->Get(h), nullptr);
  EXPECT_EQ(Count("a.destroy"), 1u);
  // A reference made from the stale handle tests false, so holders need not be told that the
  // object is gone.
  ObjectRef ref(h);
  EXPECT_FALSE(ref);
}

TEST_F(EngineTest, SharedInstanceIsEmptyAfterItsSceneEnds) {
  Load(R"({"objects":[{"name":"s1","behaviours":[{"type":"Single"}]},{"name":"s2","behaviours":[{"type":"Single"}]}]})");
  ASSERT_TRUE(Single::instance);
  EXPECT_EQ(Single::instance->object().name, "s1");
  // The slot has to be emptied before the new object is created; otherwise SetIfEmpty would leave
  // the old scene's instance in place and s3 would not be found.
  Load(R"({"objects":[{"name":"s3","behaviours":[{"type":"Single"}]}]})");
  ASSERT_TRUE(Single::instance);
  EXPECT_EQ(Single::instance->object().name, "s3");
  Load(R"({"objects":[]})");
  EXPECT_FALSE(Single::instance);
}

TEST_F(EngineTest, ASceneThatFailsToLoadLeavesTheCurrentOneStanding) {
  Load(R"({"objects":[{"name":"old"}]})");
  std::string err;
  // The first object is valid and the second is not, so the load fails with part of the scene
  // already read. Neither that object nor the new scene's name may show afterwards.
  EXPECT_FALSE(engine->LoadSceneJson(nlohmann::json::parse(R"({"objects":[{"name":"n"},{"name":"x","behaviours":[{"type":"Nope"}]}]})"), "Bad", &err));
  EXPECT_NE(engine->Find("old"), nullptr);
  EXPECT_EQ(engine->Find("n"), nullptr);
  EXPECT_EQ(engine->activeSceneName(), "Test");
}

TEST_F(EngineTest, KeptObjectsSurviveSceneLoads) {
  // Only the object marked "keep" is carried over; its neighbour goes with the old scene.
  Load(R"({"objects":[{"name":"keep","keep":true,"behaviours":[{"type":"Probe","label":"k"}]},{"name":"gone"}]})");
  Load(R"({"objects":[{"name":"new"}]})");
  EXPECT_NE(engine->Find("keep"), nullptr);
  EXPECT_EQ(engine->Find("gone"), nullptr);
  EXPECT_EQ(engine->activeSceneName(), "Test");
}

TEST_F(EngineTest, FieldsReferencesSeriesAndMessages) {
  GameObject* a = Load(R"({"objects":[
    {"name":"a","behaviours":[{"type":"Probe","label":"a","other":"b","n3":7,"n0":1}]},
    {"name":"b","id":"bee"}]})");
  Probe* p = a->Get<Probe>();
  ASSERT_TRUE(p->other);
  EXPECT_EQ(p->other->name, "b");
  // The file gives n3 before n0. The series grows to the highest number plus one, and the numbers
  // not named stay zero.
  EXPECT_EQ(p->series, (std::vector<int>{1, 0, 0, 7}));
  // The message is found by its registered name, not by the name of the method that receives it.
  a->SendMessage("RecibirAtaque", 4.5f);
  EXPECT_FLOAT_EQ(p->lastMessage, 4.5f);
}

TEST_F(EngineTest, APartsFieldsAndOperationsAreItsBehavioursOwn) {
  GameObject* a = Load(R"({"objects":[
    {"name":"a","behaviours":[{"type":"PartedProbe","own":3,"other":"b","ref2":"b","ref0":"a"}]},
    {"name":"b"}]})");
  PartedProbe* p = a->Get<PartedProbe>();
  EXPECT_EQ(p->own, 3);
  ASSERT_TRUE(p->part.other);
  EXPECT_EQ(p->part.other->name, "b");
  // The keys ref2 and ref0 make three slots, whatever their order in the file, and the slot
  // between them is an empty reference.
  ASSERT_EQ(p->part.refs.size(), 3u);
  EXPECT_EQ(p->part.refs[0]->name, "a");
  EXPECT_FALSE(p->part.refs[1]);
  EXPECT_EQ(p->part.refs[2]->name, "b");
  // The call is given the behaviour, not the part, and still has to reach the part's method.
  p->type().FindOp("Bump")->call1(*p, 4);
  EXPECT_EQ(p->part.bumps, 4);
  a->SendMessage("Hit", 2.5f);
  EXPECT_FLOAT_EQ(p->part.lastMessage, 2.5f);
}

TEST_F(EngineTest, NumberedReferencesResolveWhileTheSeriesGrows) {
  // Each numbered key grows the series; the references resolve after the last one, into the right slot.
  nlohmann::json probe = {{"type", "Probe"}};
  nlohmann::json objs = nlohmann::json::array();
  for (int i = 1; i <= 40; ++i) {
    probe["ref" + std::to_string(i)] = "o" + std::to_string(i);
    objs.push_back({{"name", "o" + std::to_string(i)}});
  }
  // The referring object goes in front, so its forty references name objects that come later in
  // the file.
  objs.insert(objs.begin(), nlohmann::json{{"name", "a"}, {"behaviours", {probe}}});
  std::string err;
  ASSERT_TRUE(engine->LoadSceneJson(nlohmann::json{{"objects", objs}}, "Test", &err)) << err;
  Probe* p = engine->Find("a")->Get<Probe>();
  // The keys run from ref1 to ref40, so slot 0 exists but stays empty.
  ASSERT_EQ(p->refs.size(), 41u);
  EXPECT_FALSE(p->refs[0]);
  for (int i = 1; i <= 40; ++i) {
    ASSERT_TRUE(p->refs[size_t(i)]) << i;
    EXPECT_EQ(p->refs[size_t(i)]->name, "o" + std::to_string(i));
  }
}

TEST_F(EngineTest, InactiveObjectsAreCreatedWhenFirstActivated) {
  GameObject* a = Load(R"({"objects":[{"name":"a","active":false,"behaviours":[{"type":"Probe","label":"a"}]}]})");
  engine->Frame(0.02f);
  EXPECT_TRUE(Trace().empty());
  // Activation after a first frame starts the whole life from the beginning: creation, start, then
  // the hooks of that same frame. Nothing was traced while the object was inactive.
  a->SetActive(true);
  engine->Frame(0.02f);
  std::vector<std::string> want{"a.create", "a.start", "a.step", "a.frame", "a.after"};
  EXPECT_EQ(Trace(), want);
}

// ----------------------------------------------------------------- step hooks

class Quiet : public Behaviour {
 public:
  // Creation is not a step hook, so overriding it leaves the type's set of step hooks empty.
  void OnCreate() override {}
};
RF_REGISTER_BEHAVIOUR(Quiet)

class FrameOnly : public Behaviour {
 public:
  void OnFrame(float) override { Trace().push_back("frameOnly.frame"); }
};
RF_REGISTER_BEHAVIOUR(FrameOnly)

class StepsViaBase : public Probe {};  // the hooks come from Probe

// The set of hooks belongs to the type. A class that overrides nothing itself must still count
// what it inherits, or its inherited hooks would be left out of the record.
TEST(EngineStepHooks, TypesRecordTheHooksTheyOrTheirBasesOverride) {
  EXPECT_EQ(StepHooksOf<Quiet>(), 0);
  EXPECT_EQ(StepHooksOf<FrameOnly>(), kHookFrame);
  EXPECT_EQ(StepHooksOf<Probe>(), kAllStepHooks);
  EXPECT_EQ(StepHooksOf<StepsViaBase>(), kAllStepHooks);
}

TEST_F(EngineTest, ABehaviourAddedToAQuietObjectGetsItsHooks) {
  GameObject* a = Load(R"({"objects":[{"name":"a","behaviours":[{"type":"Quiet"}]}]})");
  engine->Frame(0.02f);
  a->AddBehaviour("FrameOnly");
  a->AddBehaviour("Probe");
  engine->Frame(0.02f);
  // Each phase finishes before the next begins, and within a phase the behaviours of one object
  // run in the order they were added.
  std::vector<std::string> want{"p.create", "p.start", "p.step", "frameOnly.frame", "p.frame", "p.after"};
  EXPECT_EQ(Trace(), want);
}

TEST_F(EngineTest, HooksRunInCreationOrderWhenAnOlderObjectGainsThemAndStopWithTheObject) {
  GameObject* a = Load(R"({"objects":[{"name":"a","behaviours":[{"type":"Quiet"}]},
                                      {"name":"b","behaviours":[{"type":"Probe","label":"b"}]}]})");
  engine->Frame(0.02f);
  // OnCreate has already run when AddBehaviour returns, still under the default label, and the
  // clear below removes that entry. OnStart waits for the next frame and so uses the label set
  // here.
  static_cast<Probe*>(a->AddBehaviour("Probe"))->label = "a";
  Trace().clear();
  engine->Frame(0.02f);
  // The order follows the age of the objects, not of their behaviours: the probe on the first
  // object is the newest, yet it runs first in each phase.
  std::vector<std::string> want{"a.start", "a.step", "b.step", "a.frame", "b.frame", "a.after", "b.after"};
  EXPECT_EQ(Trace(), want);
  engine->Destroy(engine->Find("b"));
  // The destroyed object leaves during this frame, so the trace is cleared afterwards and only the
  // following frame is compared.
  engine->Frame(0.02f);
  Trace().clear();
  engine->Frame(0.02f);
  want = {"a.step", "a.frame", "a.after"};
  EXPECT_EQ(Trace(), want);
}

TEST_F(EngineTest, TheViewFollowsTheFirstActiveCameraAsCamerasComeAndGo) {
  Load(R"({"objects":[{"name":"early","position":[30,0]},
                      {"name":"off","active":false,"position":[10,0],"behaviours":[{"type":"ViewCamera"}]},
                      {"name":"on","position":[20,0],"behaviours":[{"type":"ViewCamera"}]}]})");
  // Asks for the view anew at each check, so a camera kept from an earlier answer would show.
  auto centerX = [this] { return engine->CameraView(2.0f).center.x; };
  // The camera on "off" stands earlier in the scene, but its object is inactive, so the one at 20
  // is used.
  EXPECT_FLOAT_EQ(centerX(), 20);
  engine->FindIncludingInactive("off")->SetActive(true);
  // Switching the object on changes the answer at once, without a frame in between.
  EXPECT_FLOAT_EQ(centerX(), 10);
  engine->Destroy(engine->Find("off"));
  engine->Frame(0.02f);
  EXPECT_FLOAT_EQ(centerX(), 20);
  // This camera is the newest, but its object is the oldest, and the object's place in the scene
  // decides.
  engine->Find("early")->AddBehaviour("ViewCamera");
  EXPECT_FLOAT_EQ(centerX(), 30);
  engine->Destroy(engine->Find("early"));
  engine->Destroy(engine->Find("on"));
  engine->Frame(0.02f);
  // With no camera left the view is centred on zero.
  EXPECT_FLOAT_EQ(centerX(), 0);
  GameObject* late = engine->CreateObject("late");
  late->SetPosition({40, 0});
  late->AddBehaviour("ViewCamera");
  EXPECT_FLOAT_EQ(centerX(), 40);
}

TEST_F(EngineTest, ButtonObjectsAreTheLiveOnesInCreationOrder) {
  Load(R"({"objects":[{"name":"plain"},
                      {"name":"b1","behaviours":[{"type":"UiButton"}]},
                      {"name":"b2","active":false,"behaviours":[{"type":"UiButton"}]}]})");
  // The button is added last, to the oldest object, so a list kept in order of joining would come
  // out wrong.
  engine->Find("plain")->AddBehaviour("UiButton");
  std::vector<GameObject*> buttons;
  auto names = [&] {
    // The same vector is passed each time and must be refilled, not added to: the second check
    // expects two names after a first answer of three.
    engine->ButtonObjects(buttons);
    std::vector<std::string> n;
    for (GameObject* o : buttons) n.push_back(o->name);
    return n;
  };
  // An inactive object counts here; only destroyed ones are left out.
  EXPECT_EQ(names(), (std::vector<std::string>{"plain", "b1", "b2"}));
  engine->Destroy(engine->Find("b1"));
  engine->Frame(0.02f);
  EXPECT_EQ(names(), (std::vector<std::string>{"plain", "b2"}));
}

// The look-ups by name, tag and behaviour type answer as a walk over every object in creation order
// would, while objects come and go, are renamed, retagged, given behaviours, switched off and
// parented under switched-off ones.
TEST_F(EngineTest, LookUpsByNameTagAndTypeMatchAWalkOverTheScene) {
  // So few words make shared names and tags frequent, which is where the order of the answers
  // matters.
  const std::vector<std::string> words = {"a", "b", "c", "Untagged", ""};
  // The seed is fixed, so a round that fails can be run again.
  Random random(5);
  auto word = [&] { return words[size_t(random.RangeExclusive(0, int(words.size())))]; };
  std::vector<GameObject*> all;
  // Compares each look-up with a plain walk over the objects. A failed ASSERT ends this one check,
  // not the loop over the rounds.
  auto check = [&](int round) {
    for (const std::string& w : words) {
      GameObject *first = nullptr, *firstAny = nullptr;
      std::vector<GameObject*> tagged, tagged2;
      for (GameObject* o : engine->AllObjects()) {
        // Destroy only marks an object until the frame ends. Look-ups by name and tag must pass
        // over it from the moment it is marked.
        if (o->IsDestroyed()) continue;
        if (o->name == w && !firstAny) firstAny = o;
        if (o->name == w && !first && o->ActiveInHierarchy()) first = o;
        if (o->tag == w && o->ActiveInHierarchy()) tagged.push_back(o);
      }
      ASSERT_EQ(engine->Find(w), first) << "round " << round << " name '" << w << "'";
      ASSERT_EQ(engine->FindIncludingInactive(w), firstAny) << "round " << round << " name '" << w << "'";
      ASSERT_EQ(engine->FindAllWithTag(w), tagged) << "round " << round << " tag '" << w << "'";
      // The form that fills a given vector must agree with the one that returns its own.
      engine->FindAllWithTag(w, tagged2);
      ASSERT_EQ(tagged2, tagged);
      // ObjectsNamed answers more widely than Find: it also gives inactive objects and ones
      // already marked for destruction, so this walk skips nothing.
      std::vector<GameObject*> named, found;
      for (GameObject* o : engine->AllObjects())
        if (o->name == w) named.push_back(o);
      engine->ObjectsNamed(w, found);
      ASSERT_EQ(found, named) << "round " << round << " name '" << w << "'";
    }
    // One type, a union of two, and a name no behaviour has. An object with both types of the pair
    // must be listed once.
    for (std::initializer_list<std::string_view> types :
         {std::initializer_list<std::string_view>{"Probe"}, {"UiButton", "Probe"}, {"Nothing"}}) {
      std::vector<GameObject*> with, found;
      for (GameObject* o : engine->AllObjects())
        if (std::any_of(types.begin(), types.end(), [&](std::string_view t) { return o->GetByTypeName(t); }))
          with.push_back(o);
      engine->ObjectsWith(types, found);
      ASSERT_EQ(found, with) << "round " << round;
    }
  };
  for (int round = 0; round < 400; ++round) {
    // Fetched again each round, because a frame in an earlier round may have removed objects and
    // left old pointers dangling.
    all = engine->AllObjects();
    GameObject* some = all.empty() ? nullptr : all[size_t(random.RangeExclusive(0, int(all.size())))];
    switch (random.RangeInclusive(0, 7)) {
      case 7:  // a first or a second behaviour of a type
        if (some) some->AddBehaviour(random.RangeInclusive(0, 1) ? "Probe" : "UiButton");
        break;
      case 0:
      case 1:
        // One roll in four places the new object under an existing one, which may be switched off;
        // the child is then inactive without being switched off itself.
        engine->CreateObject(word(), random.RangeInclusive(0, 3) == 0 ? some : nullptr)->SetTag(word());
        break;
      case 2:
        if (some) some->SetName(word());
        break;
      case 3:
        if (some) some->SetTag(word());
        break;
      case 4:
        if (some) some->SetActive(!some->activeSelf());
        break;
      case 5:
        if (some) engine->Destroy(some);  // marked now, gone at the end of the frame
        break;
      case 6:
        engine->Frame(0.02f);
        break;
    }
    // Checked after every change, including rounds that found no object to change.
    check(round);
  }
}

TEST_F(EngineTest, PressesFindControlsByNameAndButtonsByOperation) {
  Load(R"({"objects":[{"name":"Menu"},
      {"name":"p","behaviours":[{"type":"Probe","label":"p"}]},
      {"name":"Menu","behaviours":[{"type":"UiButton","onClick":[{"target":"p","op":"Ping"}]}]},
      {"name":"Off","active":false,"behaviours":[{"type":"UiButton","onClick":[{"target":"p","op":"Ping"}]}]},
      {"name":"Other","behaviours":[{"type":"UiButton","onClick":[{"target":"p","op":"Add","arg":2}]}]}]})");
  // A button answers presses and takes no part in stepping or frames.
  EXPECT_EQ(StepHooksOf<UiButton>(), kHookPress);
  // Gives the names of the objects whose buttons call the operation, in the order the engine lists
  // them.
  auto calling = [&](const char* op) {
    std::vector<UiButton*> buttons;
    engine->ButtonsCalling(op, buttons);
    std::vector<std::string> n;
    for (UiButton* b : buttons) n.push_back(b->object().name);
    return n;
  };
  // The first object of the name that answers presses, not an earlier one that does not.
  Trace().clear();
  EXPECT_TRUE(engine->Press("Menu"));
  EXPECT_EQ(Count("p.ping"), 1u);
  // An inactive button does not answer, and for the same reason it is missing from the list of
  // callers below until it is switched on.
  EXPECT_FALSE(engine->Press("Off"));
  EXPECT_FALSE(engine->Press("p"));  // nothing on it answers a press
  EXPECT_FALSE(engine->Press("Nobody"));
  EXPECT_EQ(calling("Ping"), (std::vector<std::string>{"Menu"}));
  engine->FindIncludingInactive("Off")->SetActive(true);
  EXPECT_TRUE(engine->Press("Off"));
  EXPECT_EQ(calling("Ping"), (std::vector<std::string>{"Menu", "Off"}));
  // Buttons that come and go.
  GameObject* late = engine->CreateObject("Late");
  // The last value is the call's argument; the empty optional means that Ping is called without
  // one.
  late->Add<UiButton>()->AddCall(ControlCall{ObjectRef(engine->Find("p")), "Ping", std::nullopt});
  // Two objects share this name. FindPressable passes over the plain one, so it is the button that
  // goes.
  engine->Destroy(engine->FindPressable("Menu"));
  engine->Frame(0.02f);
  EXPECT_EQ(calling("Ping"), (std::vector<std::string>{"Off", "Late"}));
  // The plain object of that name still stands, but nothing on it answers.
  EXPECT_FALSE(engine->Press("Menu"));
  // Renamed, or given another call, after joining: found at once.
  GameObject* other = engine->Find("Other");
  // Asked before any button has such a call, so that an empty answer remembered from here would
  // show up after the call is added.
  EXPECT_EQ(calling("Fresh"), (std::vector<std::string>{}));
  other->SetName("Renamed");
  other->Get<UiButton>()->AddCall(ControlCall{ObjectRef(engine->Find("p")), "Fresh", std::nullopt});
  EXPECT_TRUE(engine->Press("Renamed"));
  EXPECT_FALSE(engine->Press("Other"));
  EXPECT_EQ(calling("Fresh"), (std::vector<std::string>{"Renamed"}));
  // The added call joins the first one and does not replace it.
  EXPECT_EQ(calling("Add"), (std::vector<std::string>{"Renamed"}));
}

// A folder of assets for one test, made on construction and removed with its contents at the end.
// It is declared before the engine that reads from it and therefore outlives it.
struct TemplateDir {
  // The process id keeps test programs running at the same time out of each other's files.
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("rf_engine_test_" + std::to_string(::getpid()));
  TemplateDir() {
    std::filesystem::create_directories(root / "templates");
    std::filesystem::create_directories(root / "scenes");
  }
  ~TemplateDir() { std::filesystem::remove_all(root); }
  // The stream is a temporary, so the file is closed and complete when the statement ends and can
  // be read at once.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};

TEST(EngineTemplates, CopiesKeepTheTemplateNameAndTakePositionAndRotation) {
  TemplateDir dir;
  dir.Write("templates/Bala.json", R"({"tag":"Bala","behaviours":[{"type":"Probe","label":"bala"}]})");
  EngineDef def;
  def.assetsDir = dir.root.string();
  Engine engine(def);
  const Template* t = engine.FindTemplate("Bala");
  ASSERT_NE(t, nullptr);
  GameObject* a = engine.Instantiate(*t, {1, 2}, 30);
  GameObject* b = engine.Instantiate(*t, {3, 4}, 0);
  // The file gives no name of its own, so the name comes from the template's file name.
  EXPECT_EQ(a->name, "Bala");
  EXPECT_EQ(b->name, "Bala");
  EXPECT_EQ(a->tag, "Bala");
  EXPECT_EQ(a->Position(), Vec2(1, 2));
  EXPECT_FLOAT_EQ(a->Rotation(), 30);
  // A name that climbs out of the templates folder finds no template.
  EXPECT_EQ(engine.FindTemplate("../etc/passwd"), nullptr);
}

TEST(EngineScenes, ReferencesIntoATemplateCopyFindTheNewSceneCopyOnEveryLoad) {
  TemplateDir dir;
  dir.Write("templates/Panel.json", R"({"name":"Panel","children":[{"name":"Inner"}]})");
  // The reference is written before the copy in the file, and names an object inside it.
  dir.Write("scenes/S.json", R"({"objects":[{"name":"x","behaviours":[{"type":"Probe","other":"Inner"}]},
                                            {"template":"Panel"}]})");
  EngineDef def;
  def.assetsDir = dir.root.string();
  Engine engine(def);
  for (int load = 0; load < 2; ++load) {  // the second load is built while the first scene still exists
    std::string err;
    ASSERT_TRUE(engine.LoadSceneNow("S", &err)) << err;
    GameObject* x = engine.Find("x");
    ASSERT_NE(x, nullptr);
    GameObject* inner = x->Get<Probe>()->other.get();
    ASSERT_NE(inner, nullptr) << "load " << load;
    // The parent is compared with the Panel of the scene now standing. A reference caught by the
    // copy in the earlier scene would have a different parent, which the second load would reveal.
    EXPECT_EQ(inner->Parent(), engine.Find("Panel")) << "load " << load;
  }
}

TEST(EngineTemplates, ACopyInASceneMayNameObjectsThatComeAfterIt) {
  TemplateDir dir;
  // The name refers to an object outside the template, so it can be resolved only once the rest of
  // the scene has been read.
  dir.Write("templates/Panel.json", R"({"behaviours":[{"type":"Probe","other":"Later"}]})");
  dir.Write("scenes/S.json", R"({"objects":[{"template":"Panel"},{"name":"Later"}]})");
  EngineDef def;
  def.assetsDir = dir.root.string();
  Engine engine(def);
  std::string err;
  ASSERT_TRUE(engine.LoadSceneNow("S", &err)) << err;
  Probe* p = engine.Find("Panel")->Get<Probe>();
  ASSERT_TRUE(p->other);
  EXPECT_EQ(p->other->name, "Later");
}

TEST(EngineScenes, MalformedFilesNameFileObjectAndField) {
  TemplateDir dir;
  struct Case {
    const char* text;
    // A part of the message, not the whole, so the wording around it may change without breaking
    // the test.
    const char* expect;
  } cases[] = {
      {"{not json", "not valid JSON"},
      {R"({"objects":[{"name":"x","behaviours":[{"type":"Nope"}]}]})", "object 'x': unknown behaviour 'Nope'"},
      {R"({"objects":[{"name":"x","behaviours":[{"type":"Probe","bogus":1}]}]})", "unknown field 'bogus' of Probe"},
      {R"({"objects":[{"name":"x","behaviours":[{"type":"Probe","label":3}]}]})", "field 'label' of Probe: expected a string"},
      {R"({"objects":[{"name":"x","behaviours":[{"type":"Probe","other":"ghost"}]}]})", "Probe.other: no object 'ghost'"},
      {R"({"objects":[{"name":"x","template":"Missing"}]})", "no template 'Missing'"},
      {R"({"objects":[{"name":"x","layer":40}]})", "field 'layer'"},
      {R"({"things":[]})", "a scene file is"},
  };
  EngineDef def;
  def.assetsDir = dir.root.string();
  Engine engine(def);
  for (auto& c : cases) {
    // Each case overwrites the same file, so each load has to read it afresh and not reuse an
    // earlier result.
    dir.Write("scenes/Bad.json", c.text);
    std::string err;
    EXPECT_FALSE(engine.LoadSceneNow("Bad", &err));
    EXPECT_NE(err.find("Bad.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
  std::string err;
  EXPECT_FALSE(engine.LoadSceneNow("../scenes/Bad", &err));
  // This call is expected to be refused and has no error string to fill. The setting is global, so
  // it is turned on again for the tests that follow.
  SetLogToStderr(false);
  EXPECT_FALSE(engine.RequestSceneLoad("/etc/passwd"));
  SetLogToStderr(true);
}

// The camera's view: its size is half the shorter side, and it stays inside the scene's bounds,
// zoomed in where the bounds are smaller than the view.
TEST(EngineView, TheViewKeepsInsideTheBoundsInWideAndTallWindows) {
  struct Case {
    const char* what;
    Vec2 camera;
    float aspect;
    Vec2 boundsMin, boundsMax;  // equal: no bounds
    // Half sizes come from the camera size of 5 and the aspect, width over height. At 2.0 the
    // height is the shorter side, giving 10 by 5; at 0.5 the width is, giving 5 by 10.
    Vec2 center, half;
  } cases[] = {
      {"no bounds: anywhere", {100, 0}, 2.0f, {}, {}, {100, 0}, {10, 5}},
      {"well inside", {20, 10}, 2.0f, {0, 0}, {46, 30}, {20, 10}, {10, 5}},
      {"past the bottom-left corner", {1, 1}, 2.0f, {0, 0}, {46, 30}, {10, 5}, {10, 5}},
      {"tall window: as wide as a wide one is high", {1, 29}, 0.5f, {0, 0}, {46, 30}, {5, 20}, {5, 10}},
      {"bounds narrower than the view", {3, 3}, 2.0f, {0, 0}, {10, 30}, {5, 3}, {5, 2.5f}},
  };
  // The centre is held between the lower bound plus the half size and the upper bound minus it. In
  // the corner case x goes from 1 to 10 and y from 1 to 5. In the last case the bounds are 10 wide
  // and the view 20, so the view is halved to 5 by 2.5; x is then fixed at 5, while y stays at 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each case, so no camera from an earlier case can be the first one found.
    Engine engine;
    std::string err;
    nlohmann::json cam = {{"name", "Cam"},
                          {"position", {c.camera.x, c.camera.y}},
                          {"behaviours", {{{"type", "ViewCamera"},
                                           {"size", 5},
                                           {"boundsMin", {c.boundsMin.x, c.boundsMin.y}},
                                           {"boundsMax", {c.boundsMax.x, c.boundsMax.y}}}}}};
    ASSERT_TRUE(engine.LoadSceneJson({{"objects", {cam}}}, "V", &err)) << err;
    Engine::View v = engine.CameraView(c.aspect);
    EXPECT_NEAR(v.center.x, c.center.x, 1e-4);
    EXPECT_NEAR(v.center.y, c.center.y, 1e-4);
    EXPECT_NEAR(v.halfSize.x, c.half.x, 1e-4);
    EXPECT_NEAR(v.halfSize.y, c.half.y, 1e-4);
  }
}

// Saving stops (another program holds the file's write lock), recovers, and stops again: the player
// is told each time it stops, not only the first time in a run.
TEST(EngineSaveNotice, SavingThatStopsAgainAfterRecoveringIsToldAgain) {
  const std::string path = test::TempPath("engine_save_notice.db");
  // A file left by an earlier run would bring its old values and perhaps its notices into this
  // one.
  std::filesystem::remove(path);
  std::unique_ptr<SettingsStore> store = SettingsStore::Open(path, nullptr);
  ASSERT_NE(store, nullptr);
  EngineDef def;
  // The engine is given a plain pointer. The store is declared first, so it outlives the engine.
  def.store = store.get();
  Engine engine(def);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Counts the notices now showing by a part of their text.
  auto told = [&] {
    return std::count_if(engine.notices().begin(), engine.notices().end(),
                         [](const auto& n) { return n.text.find("not being saved") != std::string::npos; });
  };
  int value = 0;
  for (int round = 0; round < 2; ++round) {
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write.
    // The store can then write nothing until the COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // A new value each round, so there is a change waiting to be saved while the lock is held.
    store->SetInt("Dinero", ++value);
    engine.Frame(0.02f);
    // The notice of the round before has run out by now, so the one counted in the second round is
    // new.
    EXPECT_EQ(told(), 1) << "round " << round;
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    // The value was kept through the failed attempt, and this frame writes it without being set
    // again.
    engine.Frame(0.02f);
    EXPECT_FALSE(store->HasPendingChanges());
    engine.RunSeconds(10.0f);  // the notice runs out
    EXPECT_EQ(told(), 0);
  }
  sqlite3_close(other);
}

}  // namespace
}  // namespace rf
