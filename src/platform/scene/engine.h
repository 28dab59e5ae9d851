#pragma once
// The engine: scenes of objects, the frame loop, fixed steps, scheduled calls, routines, controls.
//
// One frame: starts due -> fixed steps (each: behaviours' fixed step, systems' fixed step (physics and
// contacts), destroy what was marked) -> scheduled calls due -> frame hooks -> routines -> after-frame
// hooks -> destroy what was marked -> systems' frame work (visibility, rendering) -> store commit ->
// the requested scene load.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/fwd.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/template.h"

namespace rf {

// Kept by the engine for the rooms above it, which give them at set-up (see EngineSetup).
class SettingsStore;
class PhysicsSystem;

/// Plain input for one step: the two sticks, each axis -1..1, and what else the input source tells
/// the game as data.
/// The kind of device the player used last. The on-screen sticks show only while touch is in use;
/// prompts name the bound key, the pad's button, or nothing on touch.
enum class InputDevice { kKeyboardMouse, kGamepad, kTouch };

struct StickInput {
  Vec2 move;
  Vec2 aim;
  /// Keyboard and mouse: the direction (length 1) from the survivor towards the pointer, also while
  /// the button is up; zero for every other source. Only ever a direction to face, never a trigger.
  Vec2 face;
  /// Names of the keys ("R", "Escape") and gamepad buttons ("x", "start") that went down this frame.
  std::vector<std::string> keysPressed, buttonsPressed;
  /// The window lost the focus or the app went to the background this frame.
  bool focusLost = false;
  /// Set by the game while it waits for a key or button to bind: the source turns none into presses.
  bool capturing = false;
  /// Set by the game for a rumble of the gamepad (strength 0..1 for `rumbleSeconds`); the source
  /// takes it and sets it back to 0.
  float rumble = 0.0f, rumbleSeconds = 0.0f;
  /// The device the player used last (the window's input source sets it; headless runs keep the
  /// keyboard and mouse).
  InputDevice device = InputDevice::kKeyboardMouse;
};

/// An engine service that takes part in every step or frame (physics, visibility, rendering, UI).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// After the behaviours' fixed step.
  virtual void FixedStep(float dt) {}
  /// After the after-frame hooks and the frame's destroys.
  virtual void Frame(float dt) {}
  /// The object is being destroyed for real (its behaviours' OnDestroy already ran).
  virtual void ObjectDestroyed(GameObject& o) {}
  /// After every system's frame work: the frame's last step (the settings store commits here).
  virtual void EndFrame() {}
  /// What the system adds to an object's entry of Engine::DumpState (a text's words).
  virtual void DescribeObject(const GameObject& o, nlohmann::ordered_json& entry) const {}
  /// What the system holds that belongs in Engine::StateHash (the store's keys); empty for most.
  virtual std::string StateText() const { return {}; }
};

/// Builds objects from scene-file entries: the engine's scene loads and template copies go through
/// the one its set-up gives (the content room's loader, which also reads the maps).
class SceneBuilder {
 public:
  virtual ~SceneBuilder() = default;
  /// Replaces the engine's scene with the objects of a parsed scene document (Engine::LoadSceneJson).
  virtual bool LoadScene(Engine& engine, const nlohmann::json& doc, std::string_view sceneName,
                         std::string* error) = 0;
  /// Copies a template at a world position and rotation (Engine::Instantiate).
  virtual GameObject* Instantiate(Engine& engine, const Template& t, Vec2 position, float rotationDeg,
                                  GameObject* parent) = 0;
};

/// The notices the engine gives by itself; the game words them (EngineDef::noticeText).
enum class EngineNotice {
  kSceneLoadFailed,  ///< a place could not be loaded; the player is taken to the fallback scene
  kSaveFailing,      ///< progress is not being saved right now (the reason is in the log)
};

/// Names of the game that the engine's systems work with; empty ones switch their use off.
struct EngineNames {
  /// The tag of the object the player plays: the mouse aims from it, sounds are heard from it.
  std::string survivorTag;
  /// The class of a map's wall objects: each becomes a static box with its picture, tagged and named
  /// with the class unless it says otherwise (see assets/maps/README.md); and the wall picture when
  /// neither the wall nor its layer names one.
  std::string wallClass, wallSprite;
  /// The sound of a pressed control, and the start of the names of the music loops.
  std::string clickSound, musicPrefix;
};

struct EngineDef {
  /// The content folder; empty = the default one (DefaultAssetsDir, platform/content/asset_paths.h),
  /// filled in by the set-up.
  std::string assetsDir = {};
  SettingsStore* store = nullptr;  ///< not owned; null = an in-memory store owned by the engine
  Random* random = nullptr;        ///< not owned; null = a generator seeded with `seed`
  uint64_t seed = 1;
  float fixedStep = 0.02f;
  int maxStepsPerFrame = 5;
  float viewAspect = 16.0f / 9.0f;  ///< width / height of the view when no window tells otherwise
  /// Scene loaded instead when a requested scene fails to load (the start menu); empty = stay.
  std::string fallbackScene = {};
  /// The words of the engine's own notices in the player's language (see EngineNotice); empty = the
  /// English texts. `detail` is the scene's name for a failed load, empty otherwise.
  std::function<std::string(EngineNotice kind, const std::string& detail)> noticeText = {};
  /// The game's names the engine's systems need (the engine spells none of its own).
  EngineNames names = {};
};

/// Completes a new engine: adds its systems, its store and its scene builder, and fills in what its
/// definition left to the defaults. The room at the top of the engine registers the one set-up
/// (RF_REGISTER_ENGINE_SETUP), so each room below it knows only what lies under it.
using EngineSetup = void (*)(Engine& engine, EngineDef& def);
void RegisterEngineSetup(EngineSetup setup);
#define RF_REGISTER_ENGINE_SETUP(fn) \
  static const bool rf_engine_setup_registered_##fn = (::rf::RegisterEngineSetup(fn), true)

class Engine {
 public:
  explicit Engine(EngineDef def = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this run (the last one constructed and not yet destroyed).
  static Engine* Current();

  // ------------------------------------------------------------------ services
  SettingsStore& store() { return *store_; }
  Random& random() { return *random_; }
  /// Replaces the random generator (not owned). Tests inject scripted draws this way.
  void SetRandom(Random* r) { random_ = r ? r : ownRandom_.get(); }
  StickInput& input() { return input_; }
  const std::string& assetsDir() const { return def_.assetsDir; }
  /// Adds a system (owned). Systems run in the order added.
  template <class S, class... A>
  S& AddSystem(A&&... args) {
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S& r = *s;
    systems_.push_back(std::move(s));
    return r;
  }
  /// The physics system the set-up adds (the same as GetSystem<PhysicsSystem>(), without the search;
  /// behaviours reach it on every step). Null only while the engine is being destroyed.
  PhysicsSystem* physicsSystem() const { return physics_; }
  /// The definition as the set-up completed it.
  const EngineDef& def() const { return def_; }

  // ------------------------------------------------------------------ set-up
  /// Called by the engine's set-up only: the store the engine uses (not owned), the physics system
  /// among its systems, and the builder of its scenes.
  void UseStore(SettingsStore& store) { store_ = &store; }
  void UsePhysics(PhysicsSystem& physics) { physics_ = &physics; }
  void UseSceneBuilder(std::unique_ptr<SceneBuilder> builder) { builder_ = std::move(builder); }
  template <class S>
  S* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    return nullptr;
  }

  // ------------------------------------------------------------------ scenes
  /// True if `name` is a scene of the game (a file assets/scenes/<name>.json or a registered loader).
  bool SceneExists(std::string_view name) const;
  /// Replaces the scene now. Only for start-up and tests; the game uses RequestSceneLoad.
  bool LoadSceneNow(std::string_view name, std::string* error);
  /// Loads scene objects from a parsed scene document now (tests build scenes this way). A document
  /// with "map" also builds the objects of assets/maps/<map>.tmj (see assets/maps/README.md), first.
  /// On error nothing of the document stays and *error names the file (scene or map), object and field.
  bool LoadSceneJson(const nlohmann::json& doc, std::string_view sceneName, std::string* error);
  /// Asks for a scene load at the end of the current frame. A name that is not a scene of the game
  /// is refused with a log line and returns false.
  bool RequestSceneLoad(std::string_view name);
  /// The scene most recently loaded.
  const std::string& activeSceneName() const { return activeScene_; }
  /// A scene load is waiting for the end of the frame.
  bool sceneLoadPending() const { return pendingScene_.has_value(); }
  /// The last requested scene that failed to load (empty when none has): the load is reported once
  /// on the log and to the player, and EngineDef::fallbackScene is loaded instead.
  const std::string& failedScene() const { return failedScene_; }
  /// A loader for scene names that are not JSON scene files (Tiled maps); returns false if unknown.
  using SceneSource = std::function<bool(Engine&, std::string_view name, std::string* error, bool probe)>;
  void SetSceneSource(SceneSource s) { sceneSource_ = std::move(s); }

  // ------------------------------------------------------------------ objects
  /// Creates an empty active object in the current scene.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// The live object of a handle, or null.
  GameObject* Get(Handle h) const;
  /// A template by name (assets/templates/<name>.json), loaded once. Null with *error when missing.
  const Template* FindTemplate(std::string_view name, std::string* error = nullptr);
  /// Copies a template at a world position and rotation. The copy keeps the template's name.
  GameObject* Instantiate(const Template& t, Vec2 position, float rotationDeg, GameObject* parent = nullptr);
  /// Marks an object (and its children) for destruction at the end of the current step or frame.
  void Destroy(GameObject* o);
  /// Keeps a root object (and its children) when scenes load.
  void KeepAcrossLoads(GameObject* o);
  /// First active object with that name, in creation order.
  GameObject* Find(std::string_view name) const;
  /// First object with that name, active or not.
  GameObject* FindIncludingInactive(std::string_view name) const;
  /// Active objects with that tag, in creation order.
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  /// The same into `out` (emptied first), for callers that ask every frame.
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  /// Every object named `name`, in creation order, active or not: AllObjects narrowed to the name,
  /// into `out` (emptied first).
  void ObjectsNamed(std::string_view name, std::vector<GameObject*>& out) const;
  /// Every object with a behaviour of one of the registered types `typeNames` (or of a type that
  /// extends one, as GameObject::GetByTypeName finds it), in creation order, active or not:
  /// AllObjects narrowed to them, into `out` (emptied first). Kept as behaviours are attached.
  void ObjectsWith(std::initializer_list<std::string_view> typeNames, std::vector<GameObject*>& out) const;
  /// Gives an object another name or tag (GameObject::SetName and SetTag come here): the look-ups
  /// by name and tag, and the controls found by name, follow at once.
  void Rename(GameObject& o, std::string name);
  void Retag(GameObject& o, std::string tag);
  /// The scene's camera: the first ViewCamera on an active object (as FindBehaviour finds it), kept
  /// between calls and looked for again only after the objects that could change it changed.
  const ViewCamera* camera() const;
  /// First behaviour of type T on an active object.
  template <class T>
  T* FindBehaviour() const {
    for (Handle h : order_)
      if (auto* o = Get(h); o && o->ActiveInHierarchy())
        if (auto* t = o->Get<T>()) return t;
    return nullptr;
  }
  /// The objects with a behaviour that answers presses (a UiButton, a scene-change control), live
  /// ones in creation order, into `out` (emptied first). Kept as such behaviours are added, so
  /// finding a control does not walk the whole scene.
  void ButtonObjects(std::vector<GameObject*>& out);
  /// The first active object named `name` with a behaviour that answers presses, in creation order;
  /// null when there is none. Looked up in an index of those objects by name.
  GameObject* FindPressable(std::string_view name);
  /// The buttons (of type B, a UiButton) of active objects with a call to `op` among their onClick
  /// calls, in creation order, into `out` (emptied first). Looked up in an index of the buttons by
  /// operation, which follows buttons as they come and go and as calls are added to them.
  template <class B>
  void ButtonsCalling(std::string_view op, std::vector<B*>& out) {
    PressersCalling(op, pressers_);
    out.clear();
    for (Behaviour* b : pressers_)
      if (auto* t = dynamic_cast<B*>(b)) out.push_back(t);
  }
  /// The same for any behaviour that names the operations a press calls (Behaviour::PressOperations).
  void PressersCalling(std::string_view op, std::vector<Behaviour*>& out);
  /// The operations a press of `o` calls changed (a button's calls were added to): the buttons are
  /// looked up by them anew.
  void PressCallsChanged(GameObject& o);
  /// Every object in creation order (live ones), for dumps and tools.
  std::vector<GameObject*> AllObjects() const;
  size_t objectCount() const { return order_.size(); }

  // ------------------------------------------------------------------ time
  /// The global time scale. 0 runs no fixed steps; frames, routines and controls go on.
  float timeScale = 1.0f;
  float fixedStep() const { return def_.fixedStep; }
  /// Scaled game time in seconds (advances by scaled frame time).
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }

  /// A short message for the player, drawn over everything for `seconds` of real time (pauses do not
  /// hold it). The same text while it is still shown only extends it. Main thread.
  void Notify(std::string text, float seconds = 5.0f);
  struct Notice {
    std::string text;
    double until = 0;  ///< unscaledTime() at which it goes
  };
  /// The messages being shown, oldest first.
  const std::vector<Notice>& notices() const { return notices_; }
  /// Unscaled duration of the current frame.
  float unscaledFrameTime() const { return unscaledDt_; }
  uint64_t frameCount() const { return frameCount_; }
  uint64_t fixedStepCount() const { return fixedStepCount_; }
  /// Runs one frame of `realDt` seconds of real time.
  void Frame(float realDt);
  /// Runs frames of one fixed step each until `seconds` of real time have passed.
  void RunSeconds(float seconds);

  // ------------------------------------------------------------------ calls
  /// Calls operation `op` of `b` (by its registered name) after `delay` seconds of scaled time.
  /// Dropped when the object is destroyed (with its scene).
  void Schedule(Behaviour& b, std::string_view op, float delay);
  /// True while a call of `op` on `b` is waiting.
  bool IsScheduled(const Behaviour& b, std::string_view op) const;
  void CancelScheduled(const Behaviour& b, std::string_view op);
  /// A routine: runs its first step at once (with dt 0), then is resumed once per frame from the next
  /// frame on with the unscaled frame time; it ends when it returns false, or with its owner's object.
  using Routine = std::function<bool(float unscaledDt)>;
  void StartRoutine(Behaviour& owner, Routine r);
  /// Calls a registered operation by name on the first behaviour of `o` that has it.
  bool CallOperation(GameObject& o, std::string_view op, std::optional<int> arg = std::nullopt);
  /// Asks the app to end after this frame (the pause menu's quit); the runners stop and save as when
  /// the window is closed.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// A press of the control named `objectName` in the scene, as a click would. False if none.
  bool Press(std::string_view objectName);
  /// The same for one control object (a pad's focus, the interact key's choice), reported by name.
  bool PressObject(GameObject& o);
  /// A control name that no object has but that stands for a control chosen when it is pressed (the
  /// interact key's "nearest interaction at hand"): Press(name) presses what `choose` answers.
  using PressChoice = std::function<GameObject*(Engine&)>;
  void SetPressChoice(std::string name, PressChoice choose) { pressChoices_[std::move(name)] = std::move(choose); }
  /// The control `name` stands for now (an object of that name, else its press choice's answer), or null.
  GameObject* PressTarget(std::string_view name);

  /// What a session's controls did, for recording it: a handled press of a control (by its
  /// object name: a click, Engine::Press, a scripted press) and a completed drag from one
  /// inventory slot to another (slot ids, as the game numbers them). Main thread, called as they
  /// happen; empty functions (the default) record nothing.
  struct InputHooks {
    std::function<void(const std::string& objectName)> pressed;
    std::function<void(int fromSlot, int toSlot)> slotDragged;
  };
  InputHooks& inputHooks() { return inputHooks_; }
  /// Tells the hooks about a handled press of the control named `objectName` (the UI system's
  /// clicks and Press call this).
  void NotePressed(const std::string& objectName) {
    if (inputHooks_.pressed) inputHooks_.pressed(objectName);
  }
  /// Tells the hooks about a completed slot-to-slot drag (called by the game's drag handler).
  void NoteSlotDragged(int fromSlot, int toSlot) {
    if (inputHooks_.slotDragged) inputHooks_.slotDragged(fromSlot, toSlot);
  }

  // ------------------------------------------------------------------ view
  struct View {
    Vec2 center;
    Vec2 halfSize;
  };
  /// The area the scene's camera sees (world units) on the window's aspect; a default view at the
  /// origin without a camera.
  View CameraView() const { return CameraView(aspect_); }
  /// The same on an output of `aspect` (width / height). The camera's `size` is half the shorter side,
  /// so a tall window sees as far across as a wide one sees up and down. The view stays inside the
  /// scene's bounds: on an axis where it is wider than them it is zoomed in until it fits. Where the
  /// camera says the interface covers the view's edges, the camera's object is drawn at the centre of
  /// the rest and its subject kept out from under the interface, past the bounds if need be.
  View CameraView(float aspect) const;
  float viewAspect() const { return aspect_; }
  void SetViewAspect(float a) { aspect_ = a; }
  /// The world area a scene's view keeps inside: its camera's `boundsMin`/`boundsMax` when set, else
  /// the whole map of a scene built from one. None: the view goes wherever the camera is.
  struct Bounds {
    Vec2 min, max;
  };
  std::optional<Bounds> SceneBounds() const;
  /// The map's area of the scene just loaded (called by the scene load).
  void SetMapBounds(std::optional<Bounds> b) { mapBounds_ = b; }

  // ------------------------------------------------------------------ state
  /// Objects of the scene (name, tag, active, position) as JSON, plus a hash of that and the store.
  nlohmann::ordered_json DumpState() const;
  uint64_t StateHash() const;

  // ------------------------------------------------------------------ internals for the loader
  GameObject* NewObject(std::string name, GameObject* parent);
  void FinishCreate(GameObject* root);  // runs OnCreate/OnEnable for a new tree if active
  void ObjectActivityChanged(GameObject& o);
  void BehaviourEnabledChanged(Behaviour& b);
  /// A behaviour was attached to `o`, which had the step hooks `hooksBefore` until then.
  void BehaviourAttached(GameObject& o, Behaviour& b, uint8_t hooksBefore);
  uint32_t sceneSerial() const { return sceneSerial_; }
  /// A scene load builds its objects beside the old scene: BeginSceneBuild gives the objects made from
  /// now on a new scene's serial and returns the old one; then either AbandonSceneBuild destroys what
  /// was built (`built`) and goes back to the old serial, or EnterScene drops the old scene, names
  /// the new one, keeps its map's area and creates its roots.
  uint32_t BeginSceneBuild();
  void AbandonSceneBuild(uint32_t previousSerial, const std::vector<Handle>& built);
  void EnterScene(std::string_view sceneName, std::optional<Bounds> mapArea, const std::vector<GameObject*>& roots);
  /// Objects whose transform changed (TouchTransform) since the last TakeMovedObjects, each once.
  /// The render system takes them every frame; a parent stands for its whole subtree.
  void NoteMoved(Handle h) { moved_.push_back(h); }
  uint32_t moveEpoch() const { return moveEpoch_; }
  /// Hands over the moved objects and starts a new epoch (empties the list).
  void TakeMovedObjects(std::vector<Handle>& out) {
    out.swap(moved_);
    moved_.clear();
    if (++moveEpoch_ == 0) moveEpoch_ = 1;
  }

  /// The words of one of the engine's own notices (EngineDef::noticeText, else the English text).
  std::string NoticeText(EngineNotice kind, const std::string& detail) const;

 private:
  static Behaviour* PressOperationsOf(const GameObject& o, std::vector<std::string_view>& ops);
  struct Slot {
    std::unique_ptr<GameObject> obj;
    uint32_t generation = 0;  // 0 while the slot is free
  };
  struct Scheduled {
    Handle object;
    Behaviour* behaviour;
    std::string op;
    double due;
    uint64_t order;
  };
  struct RoutineEntry {
    Handle object;
    Routine fn;
    uint64_t startFrame = 0;
  };

  void RunStarts();
  void FixedStepOnce();
  void FlushDestroys();
  void RunScheduled();
  void RunRoutines(float dt);
  void DoSceneLoad();
  void ClearScene(uint32_t keepSerial);
  void RefreshLive(GameObject& o);
  void CreateTree(GameObject& o);
  template <class F>
  void ForEachLiveBehaviour(uint8_t hook, F&& f);

  EngineDef def_;
  SettingsStore* store_ = nullptr;  // given by the set-up (owned by it or by the caller)
  std::unique_ptr<SceneBuilder> builder_;
  std::unique_ptr<Random> ownRandom_;
  Random* random_ = nullptr;
  StickInput input_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  PhysicsSystem* physics_ = nullptr;  // owned by systems_
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Handle> order_;  // live objects in creation order
  // The live objects by name and by tag, each list in creation order: Find and FindAllWithTag look
  // there instead of walking the scene. Objects join at NewObject, move at Rename and Retag and
  // leave at FlushDestroys (whose lists are swept once per batch; empty ones are dropped).
  struct Listed {
    Handle h;
    uint64_t seq;
  };
  struct ListedObjects {
    std::vector<Listed> items;
    bool swept = true;  // no destroyed object waits in it
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Lists = std::unordered_map<std::string, ListedObjects, TextHash, std::equal_to<>>;
  Lists byName_, byTag_, byType_;  // byType_: by each behaviour's registered type and its bases
  std::vector<std::pair<Lists*, Lists::value_type*>> unswept_;  // lists that lost an object in this flush
  static void Enlist(Lists& lists, const std::string& key, const GameObject& o, bool once = false);
  static void Delist(Lists& lists, const std::string& key, Handle h);
  void MarkUnswept(Lists& lists, const std::string& key);
  void SweepLists();
  const std::vector<Listed>* Listing(const Lists& lists, std::string_view key) const;
  mutable std::vector<Listed> listedScratch_;  // ObjectsWith's merge of several lists
  // Per step hook, the objects whose behaviours have it, in creation order, and the objects with a
  // button. Objects that gained a hook (a button) wait in hookPending_ (buttonPending_) until the
  // list is next read; destroyed ones are dropped then (hookDead_: one bit per list).
  struct HookEntry {
    Handle h;
    uint64_t seq;
  };
  std::vector<HookEntry> hookObjects_[4];  // fixed step, frame, after frame, buttons
  std::vector<Handle> hookPending_, buttonPending_;
  uint8_t hookDead_ = 0;
  uint64_t buttonsVersion_ = 0;  // counts changes of the buttons' list and of their calls
  // The buttons by the operations they call, in creation order. Made again when the buttons' list
  // changed or a button's calls did (PressCallsChanged); controls are found by name through byName_.
  struct PressIndex {
    std::map<std::string, std::vector<std::pair<Handle, Behaviour*>>, std::less<>> byOp;
    uint64_t version = ~uint64_t(0);
  };
  PressIndex pressIndex_;
  std::vector<Behaviour*> pressers_;  // ButtonsCalling's list before it is narrowed to its type
  void UpdatePressIndex();
  uint64_t nextSeq_ = 1;
  void UpdateHookLists(std::vector<Handle>& pending, int firstList, int endList);
  mutable const ViewCamera* camera_ = nullptr;
  mutable Handle cameraObject_;
  mutable bool cameraKnown_ = false;
  std::vector<Handle> destroyQueue_;
  std::vector<Handle> startQueue_;
  std::vector<Handle> moved_;
  uint32_t moveEpoch_ = 1;
  std::vector<Scheduled> scheduled_;
  std::vector<RoutineEntry> routines_;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
  std::string activeScene_;
  std::optional<std::string> pendingScene_;
  std::string failedScene_;
  std::unordered_set<std::string> reportedLoadErrors_;
  SceneSource sceneSource_;
  uint32_t sceneSerial_ = 1;
  uint32_t nextSerial_ = 2;
  uint64_t scheduleOrder_ = 0;
  double accumulator_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  float unscaledDt_ = 0;
  float aspect_;
  std::optional<Bounds> mapBounds_;
  uint64_t frameCount_ = 0;
  uint64_t fixedStepCount_ = 0;
  Engine* previous_ = nullptr;
  std::vector<Notice> notices_;
  InputHooks inputHooks_;
  std::map<std::string, PressChoice, std::less<>> pressChoices_;
  bool quitRequested_ = false;
};

}  // namespace rf
