/*
 * Owns the game objects in reusable slots reached through generation-checked handles, keeps them
 * findable by name, tag and behaviour type, and drives their hooks. A new object gets OnCreate
 * from CreateTree, then OnEnable from RefreshLive, which also queues it for OnStart. Destroy
 * merely marks and queues; FlushDestroys later runs the closing hooks and frees the slots, so
 * pointers held during a walk last until the flush. Frame fixes the order of the rest: starts,
 * fixed steps, posted and scheduled calls, frame hooks, routines, flush, systems, and at the end a
 * requested scene load. Objects are listed by a growing sequence number, so lookups and walks
 * follow creation order.
 */
#include "platform/scene/engine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/json_file.h"
#include "platform/scene/log.h"
#include "platform/scene/main_thread.h"
#include "platform/scene/registry.h"
#include "platform/scene/view_camera.h"

namespace rf {

namespace {
// Set by the constructor and for the length of Frame; previous_ lets an engine made while another
// was current hand the place back.
Engine* g_current = nullptr;

// A function-local static is built on first use, so setups may register from other files' static
// initialisers in whatever order those run.
std::vector<EngineSetup>& EngineSetups() {
  static std::vector<EngineSetup> setups;
  return setups;
}

}  // namespace

Engine* Engine::Current() { return g_current; }

// Reaches engines constructed after this call; the constructor runs the list once and existing
// engines do not look at it again.
void RegisterEngineSetup(EngineSetup setup) { EngineSetups().push_back(setup); }

// The body reads def_ because def has been moved from. A Random given in the def is used without
// being owned. The setups run last, when Current() already gives this engine.
Engine::Engine(EngineDef def) : def_(std::move(def)), aspect_(def_.viewAspect) {
  ownRandom_ = std::make_unique<Random>(def_.seed);
  random_ = def_.random ? def_.random : ownRandom_.get();
  previous_ = g_current;
  g_current = this;
  slots_.reserve(1024);
  order_.reserve(1024);
  // The rooms above this one add the systems, the store and the scene builder.
  for (EngineSetup setup : EngineSetups()) setup(*this, def_);
}

// The order matters: posted calls are dropped first, then ClearScene(0) and the loop over order_
// mark what is left, kept objects included. The flush runs their OnDisable and OnDestroy while the
// systems still exist to hear ObjectDestroyed; the systems go after that.
Engine::~Engine() {
  DropPostedCalls(*this);
  ClearScene(0);
  for (Handle h : std::vector<Handle>(order_)) Destroy(Get(h));
  FlushDestroys();
  physics_ = nullptr;
  systems_.clear();
  builder_.reset();
  if (g_current == this) g_current = previous_;
}

// ------------------------------------------------------------------ objects

GameObject* Engine::Get(Handle h) const {
  // Generation 0 means an empty handle or a free slot. A handle to a reused slot fails the
  // comparison: {5, 12} gives null once slot 5 holds generation 40. An object marked by Destroy is
  // still returned until the flush, so callers that care test destroyed_ too.
  if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  return s.generation == h.generation ? s.obj.get() : nullptr;
}

// Makes and lists the object but runs no hooks; FinishCreate must follow, at once in CreateObject
// or through EnterScene for a scene being built. Objects sit behind unique_ptr, so their addresses
// survive growth of slots_, while the reference to the slot would not.
GameObject* Engine::NewObject(std::string name, GameObject* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  // Generations are unique across engines too, so a handle kept from an earlier engine reads as empty.
  static uint32_t nextGeneration = 1;
  s.generation = nextGeneration++;
  // On wrap-around the counter skips 0, which Get takes as empty.
  if (nextGeneration == 0) nextGeneration = 1;
  Handle h{index, s.generation};
  s.obj = std::make_unique<GameObject>(*this, h);
  GameObject* o = s.obj.get();
  o->name_ = std::move(name);
  // The stamp of the scene build in progress, by which ClearScene tells the new scene's objects
  // from the old one's.
  o->sceneSerial_ = sceneSerial_;
  if (parent) {
    o->parent_ = parent->handle();
    parent->children_.push_back(h);
    o->keep_ = parent->keep_;
  }
  // The number only grows here, so a new object goes straight to the end of the lists it joins and
  // they stay sorted.
  o->seq_ = nextSeq_++;
  order_.push_back(h);
  Enlist(byName_, o->name_, *o);
  Enlist(byTag_, o->tag_, *o);
  return o;
}

// ------------------------------------------------------------------ names and tags

void Engine::Enlist(Lists& lists, const std::string& key, const GameObject& o, bool once) {
  // Keeps the list sorted by seq, which the binary search relies on. An older object arrives out
  // of turn after a rename, a retag or a late behaviour: seq 5 joining 3, 7, 9 goes before 7.
  std::vector<Listed>& list = lists[key].items;
  const Listed e{o.handle(), o.seq_};
  if (list.empty() || list.back().seq < e.seq) {
    list.push_back(e);  // the common case: a new object comes last
    return;
  }
  auto at = std::lower_bound(list.begin(), list.end(), e.seq, [](const Listed& x, uint64_t seq) { return x.seq < seq; });
  if (once && at != list.end() && at->seq == e.seq) return;  // listed already (a second behaviour of the type)
  list.insert(at, e);
}

// Erases an emptied entry, so it must not run between MarkUnswept and SweepLists, which hold
// pointers to entries.
void Engine::Delist(Lists& lists, const std::string& key, Handle h) {
  auto it = lists.find(key);
  if (it == lists.end()) return;
  std::erase_if(it->second.items, [h](const Listed& x) { return x.h == h; });
  if (it->second.items.empty()) lists.erase(it);
}

// The swept flag doubles as "not yet queued": when 100 objects of one name die in a batch, their
// list is queued once and filtered once.
void Engine::MarkUnswept(Lists& lists, const std::string& key) {
  auto it = lists.find(key);
  if (it == lists.end() || !it->second.swept) return;
  it->second.swept = false;
  unswept_.push_back({&lists, &*it});
}

void Engine::SweepLists() {
  // Elements of an unordered map stay where they are while it grows, so the pointers still hold.
  for (auto [lists, entry] : unswept_) {
    // Works only after the slots were released, since Get has to return null for the dead.
    std::erase_if(entry->second.items, [this](const Listed& x) { return !Get(x.h); });
    entry->second.swept = true;
    // Erasing one element of an unordered map leaves pointers to the others valid, so the walk can
    // go on.
    if (entry->second.items.empty()) lists->erase(lists->find(entry->first));
  }
  unswept_.clear();
}

// Null when nothing is listed under the key. Adding or removing objects can change the vector, so
// callers must not run hooks while walking it.
const std::vector<Engine::Listed>* Engine::Listing(const Lists& lists, std::string_view key) const {
  auto it = lists.find(key);
  return it == lists.end() ? nullptr : &it->second.items;
}

// Unlike Find, this also gives inactive objects and those marked for destruction but not yet
// flushed.
void Engine::ObjectsNamed(std::string_view name, std::vector<GameObject*>& out) const {
  out.clear();
  if (const std::vector<Listed>* list = Listing(byName_, name))
    for (const Listed& e : *list)
      if (GameObject* o = Get(e.h)) out.push_back(o);
}

// An object with behaviours of two of the types is listed under both, so the joined lists are
// sorted and made unique by seq: 2, 5 and 3, 5 give 2, 3, 5. A single type needs neither, as
// Enlist keeps its list sorted and without repeats.
void Engine::ObjectsWith(std::initializer_list<std::string_view> typeNames, std::vector<GameObject*>& out) const {
  out.clear();
  // A buffer shared between calls to save allocations; its content lasts only until the next call.
  std::vector<Listed>& merged = listedScratch_;
  merged.clear();
  for (std::string_view t : typeNames)
    if (const std::vector<Listed>* list = Listing(byType_, t)) merged.insert(merged.end(), list->begin(), list->end());
  if (typeNames.size() > 1) {
    std::sort(merged.begin(), merged.end(), [](const Listed& a, const Listed& b) { return a.seq < b.seq; });
    merged.erase(std::unique(merged.begin(), merged.end(), [](const Listed& a, const Listed& b) { return a.seq == b.seq; }),
                 merged.end());
  }
  for (const Listed& e : merged)
    if (GameObject* o = Get(e.h)) out.push_back(o);
}

void Engine::Rename(GameObject& o, std::string name) {
  if (name == o.name_) return;
  // Must come before the assignment, because the old name is the key to remove. Enlist then places
  // the object by its seq, so a rename does not change its rank in creation order.
  Delist(byName_, o.name_, o.handle());
  o.name_ = std::move(name);
  Enlist(byName_, o.name_, o);
}

void Engine::Retag(GameObject& o, std::string tag) {
  if (tag == o.tag_) return;
  Delist(byTag_, o.tag_, o.handle());
  o.tag_ = std::move(tag);
  Enlist(byTag_, o.tag_, o);
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  GameObject* o = NewObject(std::move(name), parent);
  FinishCreate(o);
  return o;
}

// Stops at an inactive object and leaves its createPending_ as it is, so that subtree gets its
// OnCreate when ObjectActivityChanged comes here again.
void Engine::CreateTree(GameObject& o) {
  // OnCreate for every behaviour of an active object, parents first.
  if (!o.ActiveInHierarchy()) return;
  if (o.createPending_) {
    // Cleared before the hooks, as created_ is below, so an OnCreate that leads back here does not
    // run the same hooks twice.
    o.createPending_ = false;
    // Walks by index and rereads the size because OnCreate may attach behaviours and so move the
    // vector's elements.
    for (size_t i = 0; i < o.behaviours_.size(); ++i) {
      Behaviour* b = o.behaviours_[i].get();
      if (!b->created_) {
        b->created_ = true;
        b->OnCreate();
      }
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i)
    if (GameObject* c = Get(o.children_[i])) CreateTree(*c);
}

// Compares the wanted state with live_ and calls hooks only on a change, so calling it again on an
// unchanged tree has no effect.
void Engine::RefreshLive(GameObject& o) {
  bool active = o.ActiveInHierarchy();
  for (size_t i = 0; i < o.behaviours_.size(); ++i) {
    Behaviour* b = o.behaviours_[i].get();
    // While the object's creation is pending its behaviours are not live, which keeps OnEnable
    // from coming before OnCreate.
    bool live = active && b->enabled_ && !o.createPending_;
    if (live == b->live_) continue;
    // Stored before the hooks, so a nested refresh from OnEnable or OnDisable sees no change and
    // does not call them again.
    b->live_ = live;
    if (live) {
      if (!b->created_) {
        b->created_ = true;
        b->OnCreate();
      }
      b->OnEnable();
      // The object is queued once per behaviour that went live; RunStarts tests started_, so the
      // repeats do no harm.
      if (!b->started_) startQueue_.push_back(o.handle());
    } else {
      b->OnDisable();
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i)
    if (GameObject* c = Get(o.children_[i])) RefreshLive(*c);
}

void Engine::FinishCreate(GameObject* root) {
  if (!root) return;
  // The whole tree is created before any of it is enabled, so an OnEnable finds the tree's active
  // objects past their OnCreate.
  CreateTree(*root);
  RefreshLive(*root);
}

void Engine::ObjectActivityChanged(GameObject& o) {
  // An object switched on may carry a camera that comes before the known one, so the next camera()
  // searches again.
  cameraKnown_ = false;
  CreateTree(o);
  RefreshLive(o);
}

void Engine::BehaviourEnabledChanged(Behaviour& b) {
  GameObject& o = b.object();
  // A pending object is created as a whole. Otherwise just this behaviour may lack its OnCreate,
  // having been attached to an object already created.
  if (o.createPending_) {
    CreateTree(o);
  } else if (!b.created_ && o.ActiveInHierarchy()) {
    b.created_ = true;
    b.OnCreate();
  }
  RefreshLive(o);
}

namespace {
std::vector<TemplateSource>& TemplateSources() {
  static std::vector<TemplateSource> sources;
  return sources;
}
}  // namespace

void RegisterTemplateSource(TemplateSource source) { TemplateSources().push_back(source); }

// hooksBefore holds the object's hook bits from before the attachment. Only a gained bit queues
// the object: a second behaviour with the same frame hook leaves the bits equal, as the object is
// already listed or waiting.
void Engine::BehaviourAttached(GameObject& o, Behaviour& b, uint8_t hooksBefore) {
  if (const BehaviourType* t = b.type_) {
    Enlist(byType_, t->name, o, true);
    // Listed under its base types as well, so a search by a base's name finds objects with derived
    // behaviours.
    for (const std::string& base : t->bases) Enlist(byType_, base, o, true);
  }
  if ((o.stepHooks_ & kHookPress) && !(hooksBefore & kHookPress)) buttonPending_.push_back(o.handle());
  if ((o.stepHooks_ & kAllStepHooks) != (hooksBefore & kAllStepHooks)) hookPending_.push_back(o.handle());
  // A camera added anywhere may come first; any object may bring the first one.
  if (!camera_ || dynamic_cast<ViewCamera*>(&b)) cameraKnown_ = false;
}

// The result is cached, a null one too, so a scene without a camera does not search on every call;
// attaching a behaviour drops that null.
const ViewCamera* Engine::camera() const {
  if (cameraKnown_ && camera_) {
    // The object of the camera known may have been destroyed or switched off since.
    const GameObject* o = Get(cameraObject_);
    if (!o || !o->ActiveInHierarchy()) cameraKnown_ = false;
  }
  if (!cameraKnown_) {
    camera_ = FindBehaviour<ViewCamera>();
    cameraObject_ = camera_ ? camera_->object().handle() : Handle{};
    cameraKnown_ = true;
  }
  return camera_;
}

// Lists 0 to 3 hold the objects with fixed-step, frame, after-frame and press hooks. A set bit in
// hookDead_ means its list may hold dead handles; it is filtered here, just before use. Waiting
// objects are then merged in by seq. Callers pass the ranges 0 to 3 or 3 to 4, end excluded, each
// with its own waiting list.
void Engine::UpdateHookLists(std::vector<Handle>& pending, int firstList, int endList) {
  for (int k = firstList; k < endList; ++k) {
    if (!(hookDead_ & (1u << k))) continue;
    auto& list = hookObjects_[k];
    list.erase(std::remove_if(list.begin(), list.end(), [this](const HookEntry& e) { return !Get(e.h); }),
               list.end());
    // Clears this list's bit alone: 0xF with k = 3 becomes 0x7, so the other three are still
    // filtered later.
    hookDead_ = uint8_t(hookDead_ & ~(1u << k));
    if (k == 3) ++buttonsVersion_;
  }
  // Buttons joined or left, so the version moves and UpdatePressIndex rebuilds. The range test
  // holds only for calls that cover list 3.
  if (!pending.empty() && firstList <= 3 && endList > 3) ++buttonsVersion_;
  for (Handle h : pending) {
    GameObject* o = Get(h);
    if (!o) continue;
    for (int k = firstList; k < endList; ++k) {
      if (!(o->stepHooks_ & (1u << k))) continue;
      auto& list = hookObjects_[k];
      const HookEntry e{h, o->seq_};
      if (list.empty() || list.back().seq < e.seq) {
        list.push_back(e);
        continue;
      }
      auto at = std::lower_bound(list.begin(), list.end(), e.seq,
                                 [](const HookEntry& x, uint64_t seq) { return x.seq < seq; });
      // An object that gained a second hook is queued again and may already be in the list for its
      // first one.
      if (at == list.end() || at->seq != e.seq) list.insert(at, e);
    }
  }
  pending.clear();
}

void Engine::ButtonObjects(std::vector<GameObject*>& out) {
  UpdateHookLists(buttonPending_, 3, 4);
  out.clear();
  for (const HookEntry& e : hookObjects_[3])
    if (GameObject* o = Get(e.h)) out.push_back(o);
}

// The first behaviour of `o` that names the operations a press calls (a button), with them in `ops`.
Behaviour* Engine::PressOperationsOf(const GameObject& o, std::vector<std::string_view>& ops) {
  for (const auto& b : o.behaviours_) {
    // Cleared for each behaviour, as one that returned false may have left names behind.
    ops.clear();
    if (b->PressOperations(ops)) return b.get();
  }
  return nullptr;
}

// For a button whose operations changed. It only moves the version; the index is rebuilt at the
// next query.
void Engine::PressCallsChanged(GameObject& o) {
  if (o.stepHooks_ & kHookPress) ++buttonsVersion_;
}

void Engine::UpdatePressIndex() {
  // Must come before the version test, because merging new buttons or dropping dead ones can move
  // the version.
  UpdateHookLists(buttonPending_, 3, 4);
  if (pressIndex_.version == buttonsVersion_) return;
  pressIndex_.byOp.clear();
  std::vector<std::string_view> ops;
  for (const HookEntry& e : hookObjects_[3]) {
    const GameObject* o = Get(e.h);
    if (!o) continue;
    if (Behaviour* b = PressOperationsOf(*o, ops))
      for (std::string_view op : ops) {
        auto& list = pressIndex_.byOp[std::string(op)];
        // One object's entries for an operation come in a row, so looking at the last is enough to
        // list a button once when it names the operation twice.
        if (list.empty() || list.back().first != e.h) list.push_back({e.h, b});
      }
  }
  pressIndex_.version = buttonsVersion_;
}

GameObject* Engine::FindPressable(std::string_view name) {
  if (const std::vector<Listed>* list = Listing(byName_, name))
    for (const Listed& e : *list)
      if (GameObject* o = Get(e.h); o && !o->destroyed_ && (o->stepHooks_ & kHookPress) && o->ActiveInHierarchy())
        return o;
  return nullptr;
}

// The index holds inactive buttons too and activity is tested here, so switching objects on or off
// needs no rebuild.
void Engine::PressersCalling(std::string_view op, std::vector<Behaviour*>& out) {
  out.clear();
  UpdatePressIndex();
  if (auto it = pressIndex_.byOp.find(op); it != pressIndex_.byOp.end())
    for (auto [h, b] : it->second)
      if (GameObject* o = Get(h); o && !o->destroyed_ && o->ActiveInHierarchy()) out.push_back(b);
}

// Looks in the cache, then for a file, then asks the registered sources. Only successes are
// cached, so a failed name is tried again on the next call. Templates sit behind unique_ptr, so a
// returned pointer stays valid while the map grows.
const Template* Engine::FindTemplate(std::string_view name, std::string* error) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
  std::string err;
  if (!ValidAssetName(name)) {
    err = "template name '" + std::string(name) + "' is not a valid template name";
  } else {
    std::string path = def_.assetsDir + "/templates/" + std::string(name) + ".json";
    auto t = std::make_unique<Template>();
    t->name = std::string(name);
    t->file = path;
    if (!std::filesystem::exists(path)) {
      bool claimed = false;
      for (TemplateSource source : TemplateSources()) {
        std::string why;
        // False means the source does not know the name. True with a reason means it claimed the
        // name and failed; true without one means it filled root. The first to claim decides, and
        // later sources are not asked.
        if (!source(*this, name, *t, &why)) continue;
        claimed = true;
        if (!why.empty()) {
          err = "template '" + std::string(name) + "': " + why;
        } else if (!t->root.is_object()) {
          err = "template '" + std::string(name) + "' was not made as one object entry";
        } else {
          t->root["name"] = t->name;
          // Taken before the move below empties t; the Template itself keeps its address.
          const Template* r = t.get();
          templates_.emplace(std::string(name), std::move(t));
          return r;
        }
        break;
      }
      if (!claimed) err = "no template '" + std::string(name) + "' (" + path + ")";
    } else if (ReadJsonFile(path, t->root, &err)) {
      if (!t->root.is_object()) {
        err = path + ": a template file holds one object entry";
      } else {
        // The copies carry the template's name unless the file says otherwise.
        if (!t->root.contains("name")) t->root["name"] = t->name;
        const Template* r = t.get();
        templates_.emplace(std::string(name), std::move(t));
        return r;
      }
    }
  }
  if (error) *error = err;
  return nullptr;
}

GameObject* Engine::Instantiate(const Template& t, Vec2 position, float rotationDeg, GameObject* parent) {
  if (!builder_) {
    LogLine("Cannot copy template '" + t.name + "': the engine has no scene builder");
    return nullptr;
  }
  return builder_->Instantiate(*this, t, position, rotationDeg, parent);
}

// Runs no hooks and frees nothing. The mark stops a second queueing and hides the object from
// Find; children are queued after their parent. FlushDestroys does the rest.
void Engine::Destroy(GameObject* o) {
  if (!o || o->destroyed_) return;
  o->destroyed_ = true;
  destroyQueue_.push_back(o->handle());
  for (Handle h : o->children_) Destroy(Get(h));
}

void Engine::KeepAcrossLoads(GameObject* o) {
  if (!o) return;
  if (GameObject* p = o->Parent()) {
    (void)p;
    // Made a root first: ClearScene tests roots only, and destroying a parent that is not kept
    // would take this object along.
    o->SetParent(nullptr, true);
  }
  std::function<void(GameObject*)> mark = [&](GameObject* x) {
    // Descendants are marked too, so one that later becomes a root of its own still survives a
    // load.
    x->keep_ = true;
    for (Handle h : x->children_)
      if (GameObject* c = Get(h)) mark(c);
  };
  mark(o);
}

// Gives the first created match; an inactive or destroyed namesake does not hide a later one.
GameObject* Engine::Find(std::string_view name) const {
  if (const std::vector<Listed>* list = Listing(byName_, name))
    for (const Listed& e : *list)
      if (GameObject* o = Get(e.h); o && !o->destroyed_ && o->ActiveInHierarchy()) return o;
  return nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
  if (const std::vector<Listed>* list = Listing(byName_, name))
    for (const Listed& e : *list)
      if (GameObject* o = Get(e.h); o && !o->destroyed_) return o;
  return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  FindAllWithTag(tag, out);
  return out;
}

void Engine::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  out.clear();
  if (const std::vector<Listed>* list = Listing(byTag_, tag))
    for (const Listed& e : *list)
      if (GameObject* o = Get(e.h); o && !o->destroyed_ && o->ActiveInHierarchy()) out.push_back(o);
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  for (Handle h : order_)
    if (GameObject* o = Get(h)) out.push_back(o);
  return out;
}

// Each batch takes two passes: hooks and systems run while the batch's objects are still in their
// slots, so an OnDestroy can reach the others; then the slots are released. Objects destroyed by
// those hooks join the queue and form the next batch.
void Engine::FlushDestroys() {
  while (!destroyQueue_.empty()) {
    std::vector<Handle> batch;
    batch.swap(destroyQueue_);
    for (Handle h : batch) {
      GameObject* o = Get(h);
      if (!o) continue;
      for (auto& b : o->behaviours_) {
        if (b->live_) {
          b->live_ = false;
          b->OnDisable();
        }
        // A behaviour that never had OnCreate gets no OnDestroy, so an object that was never
        // active goes without hooks.
        if (b->created_) b->OnDestroy();
      }
      for (auto& s : systems_) s->ObjectDestroyed(*o);
    }
    for (Handle h : batch) {
      GameObject* o = Get(h);
      if (!o) continue;
      // A parent that is itself doomed is left alone, as its list of children goes with it.
      if (GameObject* p = o->Parent(); p && !p->destroyed_) p->RemoveChild(h);
      // The lists are only marked here; SweepLists filters each once after the batch, instead of
      // searching it for every object.
      MarkUnswept(byName_, o->name_);
      MarkUnswept(byTag_, o->tag_);
      for (const auto& b : o->behaviours_)
        if (const BehaviourType* t = b->type_) {
          MarkUnswept(byType_, t->name);
          for (const std::string& base : t->bases) MarkUnswept(byType_, base);
        }
      Slot& s = slots_[h.index];
      s.obj.reset();
      // From here on old handles to this slot read as null, and the slot can be reused.
      s.generation = 0;
      freeSlots_.push_back(h.index);
    }
    order_.erase(std::remove_if(order_.begin(), order_.end(), [this](Handle x) { return Get(x) == nullptr; }),
                 order_.end());
    SweepLists();
    // All four hook lists may now hold dead handles; UpdateHookLists filters each when it is next
    // needed.
    hookDead_ = 0xF;
  }
}

// ------------------------------------------------------------------ scenes

bool Engine::SceneExists(std::string_view name) const {
  if (!ValidAssetName(name)) return false;
  if (std::filesystem::exists(def_.assetsDir + "/scenes/" + std::string(name) + ".json")) return true;
  if (sceneSource_) {
    std::string err;
    // True as the last argument only asks for the scene; LoadSceneNow passes false to load it.
    return const_cast<Engine*>(this)->sceneSource_(*const_cast<Engine*>(this), name, &err, true);
  }
  return false;
}

// Destroys the roots that are neither kept nor stamped with keepSerial; Destroy takes their
// children. Scheduled calls and routines are dropped after the flush, when Get gives null for
// their objects.
void Engine::ClearScene(uint32_t keepSerial) {
  for (Handle h : order_)
    if (GameObject* o = Get(h); o && !o->keep_ && !o->Parent() && o->sceneSerial_ != keepSerial) Destroy(o);
  FlushDestroys();
  scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                  [this](const Scheduled& s) { return Get(s.object) == nullptr; }),
                   scheduled_.end());
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [this](const RoutineEntry& r) { return Get(r.object) == nullptr; }),
                  routines_.end());
}

bool Engine::LoadSceneJson(const nlohmann::json& doc, std::string_view sceneName, std::string* error) {
  if (!builder_) {
    if (error) *error = std::string(sceneName) + ": the engine has no scene builder";
    return false;
  }
  return builder_->LoadScene(*this, doc, sceneName, error);
}

// The new scene is built beside the old one under a fresh serial, so a build that fails can be
// taken away without touching the old scene. The caller keeps the returned serial for
// AbandonSceneBuild.
uint32_t Engine::BeginSceneBuild() {
  uint32_t previous = sceneSerial_;
  sceneSerial_ = nextSerial_++;
  return previous;
}

void Engine::AbandonSceneBuild(uint32_t previousSerial, const std::vector<Handle>& built) {
  for (Handle h : built)
    if (GameObject* o = Get(h)) Destroy(o);
  FlushDestroys();
  sceneSerial_ = previousSerial;
}

void Engine::EnterScene(std::string_view sceneName, std::optional<Bounds> mapArea, const std::vector<GameObject*>& roots) {
  // Relies on the serial set by BeginSceneBuild to spare the new objects. The scene's name and
  // bounds are set next, so the new objects' hooks already see them.
  ClearScene(sceneSerial_);
  activeScene_ = std::string(sceneName);
  mapBounds_ = mapArea;
  for (GameObject* r : roots)
    if (r->keep_) KeepAcrossLoads(r);
  // Hooks run root by root: the first root's OnCreate can find later roots by name, but those have
  // not had their own OnCreate yet.
  for (GameObject* r : roots) FinishCreate(r);
}

bool Engine::LoadSceneNow(std::string_view name, std::string* error) {
  if (!ValidAssetName(name)) {
    if (error) *error = "'" + std::string(name) + "' is not a scene name";
    return false;
  }
  std::string path = def_.assetsDir + "/scenes/" + std::string(name) + ".json";
  if (!std::filesystem::exists(path)) {
    // Asked only when there is no file. If the source does not have the scene, its message is
    // dropped and the general one below is used.
    if (sceneSource_) {
      std::string err;
      if (sceneSource_(*this, name, &err, true)) {
        bool ok = sceneSource_(*this, name, &err, false);
        if (!ok && error) *error = err;
        return ok;
      }
    }
    if (error) *error = "no scene '" + std::string(name) + "' (" + path + ")";
    return false;
  }
  nlohmann::json doc;
  std::string err;
  if (!ReadJsonFile(path, doc, &err)) {
    if (error) *error = err;
    return false;
  }
  if (!LoadSceneJson(doc, name, &err)) {
    // Puts the file's path in place of a leading scene name: for "Town", "Town: bad entry" becomes
    // the path of Town.json followed by ": bad entry".
    if (error) *error = err.rfind(std::string(name) + ":", 0) == 0 ? path + err.substr(name.size()) : err;
    return false;
  }
  return true;
}

// Only notes the name; DoSceneLoad acts on it at the end of the frame, and a later request in the
// same frame replaces it.
bool Engine::RequestSceneLoad(std::string_view name) {
  if (!SceneExists(name)) {
    LogLine("Scene '" + std::string(name) + "' is not a scene of the game; load refused");
    return false;
  }
  pendingScene_ = std::string(name);
  if (failedScene_ == name) failedScene_.clear();
  return true;
}

void Engine::DoSceneLoad() {
  if (!pendingScene_) return;
  std::string name = *pendingScene_;
  // Reset before loading, so a request made by the new scene's hooks is kept for the next frame.
  pendingScene_.reset();
  std::string err;
  if (LoadSceneNow(name, &err)) return;
  // Reported once, however often it is asked for again; the player is taken somewhere that works.
  failedScene_ = name;
  // The key joins name and error, so the same scene failing for another reason is reported again.
  if (reportedLoadErrors_.insert(name + '\n' + err).second) {
    LogLine("Scene '" + name + "' failed to load: " + err);
    Notify(NoticeText(EngineNotice::kSceneLoadFailed, name), 8.0f);
  }
  // A failed fallback scene is not tried a second time as its own fallback.
  if (!def_.fallbackScene.empty() && name != def_.fallbackScene) {
    std::string again;
    if (!LoadSceneNow(def_.fallbackScene, &again) && reportedLoadErrors_.insert(def_.fallbackScene + '\n' + again).second)
      LogLine("Scene '" + def_.fallbackScene + "' failed to load: " + again);
  }
}

// ------------------------------------------------------------------ time

template <class F>
void Engine::ForEachLiveBehaviour(uint8_t hook, F&& f) {
  // Objects created during the walk wait for the next one; destroyed ones stay until the flush.
  // Objects whose behaviours do not override the hook are passed over.
  UpdateHookLists(hookPending_, 0, 3);
  UpdateHookLists(buttonPending_, 3, 4);  // keeps the waiting list short when nobody asks for buttons
  const int k = hook == kHookFixedStep ? 0 : hook == kHookFrame ? 1 : 2;
  const std::vector<HookEntry>& objects = hookObjects_[k];
  // The count is fixed at the start of the walk; the second test in the loop covers a list that
  // has become shorter since.
  const size_t n = objects.size();
  for (size_t i = 0; i < n && i < objects.size(); ++i) {
    GameObject* o = Get(objects[i].h);
    if (!o) continue;
    auto& list = o->behaviours_;
    for (size_t j = 0; j < list.size(); ++j) {
      if (!o->BehaviourHas(j, hook)) continue;  // passed over without reading the behaviour
      Behaviour* b = list[j].get();
      // A behaviour enabled during the walk has not had OnStart and is passed over until RunStarts
      // has reached it.
      if (b->live_ && b->started_) f(*b);
    }
  }
}

void Engine::RunStarts() {
  while (!startQueue_.empty()) {
    std::vector<Handle> batch;
    // Taken out by swap because OnStart may enable more behaviours, which then form the next
    // batch. One switched off before its turn is skipped, and RefreshLive queues it again when it
    // goes live.
    batch.swap(startQueue_);
    for (Handle h : batch) {
      GameObject* o = Get(h);
      if (!o) continue;
      for (size_t j = 0; j < o->behaviours_.size(); ++j) {
        Behaviour* b = o->behaviours_[j].get();
        if (b->live_ && !b->started_) {
          b->started_ = true;
          b->OnStart();
        }
      }
    }
  }
}

// Objects destroyed by the step's hooks are still there for the systems' step and are gone before
// the next step.
void Engine::FixedStepOnce() {
  RunStarts();
  float dt = def_.fixedStep;
  ForEachLiveBehaviour(kHookFixedStep, [dt](Behaviour& b) { b.OnFixedStep(dt); });
  for (auto& s : systems_) s->FixedStep(dt);
  FlushDestroys();
  ++fixedStepCount_;
}

void Engine::RunScheduled() {
  if (scheduled_.empty()) return;
  // Calls due now, in due order; calls scheduled by these run on a later frame.
  std::vector<Scheduled> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    // The margin covers rounding in the summed frame times: a call due at 0.5 runs when time_ has
    // reached 0.4999995.
    if (it->due <= time_ + 1e-6) {
      due.push_back(*it);
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
    // Calls due at the same moment run in the order they were scheduled.
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& s : due) {
    GameObject* o = Get(s.object);
    if (!o) continue;
    // The stored pointer is only compared until it is found among the object's behaviours, since
    // the behaviour may have gone while its object lives on.
    bool found = false;
    for (auto& b : o->behaviours_)
      if (b.get() == s.behaviour) found = true;
    if (!found) continue;
    if (const OpDesc* op = s.behaviour->type().FindOp(s.op); op && op->call0) op->call0(*s.behaviour);
  }
}

// Routines started during the walk wait for a later frame, and one started earlier in this frame
// is skipped because StartRoutine already ran its first step.
void Engine::RunRoutines(float dt) {
  size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    if (!Get(routines_[i].object) || routines_[i].startFrame == frameCount_) continue;
    // Starting another routine can move the vector's elements while this one runs. The copy is not
    // written back, so a routine's progress has to live where its copies share it.
    Routine fn = routines_[i].fn;  // the routine may start others
    // A finished routine only loses its handle here; erasing it at once would shift the indexes of
    // the walk.
    if (!fn(dt)) routines_[i].object = {};
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [this](const RoutineEntry& r) { return Get(r.object) == nullptr; }),
                  routines_.end());
}

// realDt is in seconds. It drives unscaledTime_ and the routines; time_, the fixed steps and the
// frame hooks get it multiplied by timeScale, with a negative scale taken as 0.
void Engine::Frame(float realDt) {
  Engine* prev = g_current;
  g_current = this;
  ++frameCount_;
  unscaledDt_ = realDt;
  unscaledTime_ += realDt;
  float scale = std::max(0.0f, timeScale);
  float scaledDt = realDt * scale;
  time_ += scaledDt;
  RunStarts();
  accumulator_ += double(scaledDt);
  int steps = 0;
  const double step = def_.fixedStep;
  // Time short of a whole step is carried over: with steps of 0.02, a frame of 0.05 runs two and
  // leaves 0.01. timeScale is read on each turn, so a step that pauses the game ends the loop.
  while (accumulator_ + 1e-7 >= step && steps < def_.maxStepsPerFrame && timeScale > 0) {
    accumulator_ -= step;
    FixedStepOnce();
    ++steps;
  }
  // With a cap of 5 steps of 0.02, a frame of 0.5 uses 0.1 and drops the other 0.4, so slow frames
  // do not pile up ever more steps.
  if (steps == def_.maxStepsPerFrame && accumulator_ > step) accumulator_ = 0;  // too far behind: drop
  // The margin in the loop can let a step start slightly early, which leaves a tiny negative
  // remainder.
  if (accumulator_ < 0) accumulator_ = 0;
  RunPostedCalls(*this);
  RunScheduled();
  // Run again so that behaviours enabled by the steps or calls above have their OnStart before
  // this frame's OnFrame.
  RunStarts();
  ForEachLiveBehaviour(kHookFrame, [scaledDt](Behaviour& b) { b.OnFrame(scaledDt); });
  // Given real time, so routines go on while timeScale is 0.
  RunRoutines(realDt);
  ForEachLiveBehaviour(kHookAfterFrame, [](Behaviour& b) { b.OnAfterFrame(); });
  FlushDestroys();
  for (auto& s : systems_) s->Frame(scaledDt);
  for (auto& s : systems_) s->EndFrame();  // the store commits the frame's writes
  std::erase_if(notices_, [this](const Notice& n) { return n.until <= unscaledTime_; });
  // Comes last, when no walk over objects is under way, because loading destroys the old scene's
  // objects.
  DoSceneLoad();
  g_current = prev ? prev : this;
}

std::string Engine::NoticeText(EngineNotice kind, const std::string& detail) const {
  if (def_.noticeText) return def_.noticeText(kind, detail);
  switch (kind) {
    case EngineNotice::kSceneLoadFailed:
      return "The place '" + detail + "' could not be loaded; the game's files may be damaged.";
    case EngineNotice::kSaveFailing:
      return "Your progress is not being saved right now.";
  }
  return {};
}

// A notice already showing is extended, never shortened or doubled: one lasting until 10 stays so
// when asked for until 8. Times are unscaled, so notices also expire while the game is paused.
void Engine::Notify(std::string text, float seconds) {
  const double until = unscaledTime_ + double(seconds);
  for (Notice& n : notices_)
    if (n.text == text) {
      n.until = std::max(n.until, until);
      return;
    }
  LogLine("Notice: " + text);
  notices_.push_back({std::move(text), until});
}

void Engine::RunSeconds(float seconds) {
  // Rounded rather than cut: a quotient such as 49.99999 still gives 50 frames.
  int frames = int(std::lround(seconds / def_.fixedStep));
  for (int i = 0; i < frames; ++i) Frame(def_.fixedStep);
}

// ------------------------------------------------------------------ calls

void Engine::Schedule(Behaviour& b, std::string_view op, float delay) {
  // A negative delay counts as 0, and even then the call waits for RunScheduled. The due moment is
  // in scaled time, so a pause holds it back.
  scheduled_.push_back({b.object().handle(), &b, std::string(op), time_ + double(std::max(0.0f, delay)),
                        scheduleOrder_++});
}

bool Engine::IsScheduled(const Behaviour& b, std::string_view op) const {
  for (auto& s : scheduled_)
    if (s.behaviour == &b && s.op == op && Get(s.object)) return true;
  return false;
}

// Takes effect on waiting calls; those RunScheduled has already moved to its due list still run.
void Engine::CancelScheduled(const Behaviour& b, std::string_view op) {
  scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                  [&](const Scheduled& s) { return s.behaviour == &b && s.op == op; }),
                   scheduled_.end());
}

void Engine::StartRoutine(Behaviour& owner, Routine r) {
  // The first step runs at once with a dt of 0, and a routine that ends there is never stored.
  if (!r(0.0f)) return;
  routines_.push_back({owner.object().handle(), std::move(r), frameCount_});
}

bool Engine::CallOperation(GameObject& o, std::string_view op, std::optional<int> arg) {
  for (auto& b : o.behaviours_) {
    const OpDesc* d = b->type().FindOp(op);
    if (!d) continue;
    // The form must match: an argument is not dropped to fit an operation without one; the search
    // goes on to the next behaviour instead.
    if (arg && d->call1) {
      d->call1(*b, *arg);
      return true;
    }
    if (!arg && d->call0) {
      d->call0(*b);
      return true;
    }
  }
  return false;
}

// A pressable object of that name comes first; only without one does a registered choice under the
// name pick the target.
GameObject* Engine::PressTarget(std::string_view name) {
  if (GameObject* o = FindPressable(name)) return o;
  auto it = pressChoices_.find(name);
  return it == pressChoices_.end() ? nullptr : it->second(*this);
}

bool Engine::Press(std::string_view objectName) {
  GameObject* o = PressTarget(objectName);
  return o && PressObject(*o);
}

// Offers the press to the live behaviours in order until one handles it, and returns at once, as
// the hook may have changed the list. Only a handled press is noted.
bool Engine::PressObject(GameObject& o) {
  const std::string name = o.name;  // the press may rename or destroy it
  for (auto& b : o.behaviours_) {
    if (b->live_ && b->OnPress()) {
      NotePressed(name);
      return true;
    }
  }
  return false;
}

// ------------------------------------------------------------------ view & state

std::optional<Engine::Bounds> Engine::SceneBounds() const {
  if (const ViewCamera* cam = camera()) {
    // Corners that are equal or swapped count as no bounds, and the area given to EnterScene is
    // used.
    if (cam->boundsMax.x > cam->boundsMin.x && cam->boundsMax.y > cam->boundsMin.y)
      return Bounds{cam->boundsMin, cam->boundsMax};
  }
  return mapBounds_;
}

namespace {
// The shares of a view's width and height the interface covers at each edge, for a view of `aspect`:
// the camera's reference pixels scaled as a canvas scales them. None when they leave no room.
struct CoveredShares {
  float left = 0, top = 0, right = 0, bottom = 0;
};
CoveredShares Covered(const ViewCamera& cam, float aspect) {
  const bool tall = aspect < 1;
  const Vec2 lt = tall ? cam.coverLeftTopTall : cam.coverLeftTop;
  const Vec2 rb = tall ? cam.coverRightBottomTall : cam.coverRightBottom;
  const Vec2 ref = cam.coverReference;
  // Written as negated comparisons so that NaN is refused as well.
  if (!(ref.x > 0) || !(ref.y > 0)) return {};
  // The canvas scale is the smaller of the two ratios of view to reference, here divided by the
  // view's width or height. For a 1920 by 1080 reference at aspect 4:3 this gives 1/1920 and
  // 1/1440, so 192 pixels at the left cover 0.1 of the width and 144 at the top 0.1 of the height.
  const float perWidth = std::min(1 / ref.x, 1 / (aspect * ref.y));
  const float perHeight = std::min(aspect / ref.x, 1 / ref.y);
  CoveredShares c{std::max(0.0f, lt.x) * perWidth, std::max(0.0f, lt.y) * perHeight, std::max(0.0f, rb.x) * perWidth,
                  std::max(0.0f, rb.y) * perHeight};
  if (!(c.left + c.right < 1) || !(c.top + c.bottom < 1)) return {};
  return c;
}
}  // namespace

Engine::View Engine::CameraView(float aspect) const {
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 16.0f / 9.0f;
  const ViewCamera* cam = camera();
  // Half of the view's shorter side: 5 gives half sizes of 10 by 5 at aspect 2, and 5 by 10 at
  // aspect 0.5.
  float half = cam ? cam->size : 5.0f;
  View v{cam ? cam->object().Position() : Vec2{0, 0},
         aspect >= 1 ? Vec2{half * aspect, half} : Vec2{half, half / aspect}};
  if (!cam) return v;
  std::optional<Bounds> b = SceneBounds();
  if (b) {
    // Zoomed in (keeping the aspect) until the view fits the bounds.
    const Vec2 room{0.5f * (b->max.x - b->min.x), 0.5f * (b->max.y - b->min.y)};
    // Never above 1, so the view only shrinks: half sizes 10 by 5 in bounds 16 by 20 give min(1,
    // 0.8, 2) = 0.8, hence 8 by 4.
    const float fit = std::min({1.0f, room.x / v.halfSize.x, room.y / v.halfSize.y});
    v.halfSize = v.halfSize * fit;
  }
  // The camera's object is drawn at the centre of what the interface leaves uncovered.
  const CoveredShares c = Covered(*cam, aspect);
  // The view moves toward the covered side. With 0.2 covered at the left and a half width of 10,
  // the free part is centred 2 right of the middle, so the centre moves 2 left. World y points up,
  // hence top minus bottom below.
  v.center.x += (c.right - c.left) * v.halfSize.x;
  v.center.y += (c.top - c.bottom) * v.halfSize.y;
  if (b) {
    // Depends on the zoom above: for a view wider than the bounds the lower limit would exceed the
    // upper, which std::clamp does not allow.
    v.center.x = std::clamp(v.center.x, b->min.x + v.halfSize.x, b->max.x - v.halfSize.x);
    v.center.y = std::clamp(v.center.y, b->min.y + v.halfSize.y, b->max.y - v.halfSize.y);
  }
  // The subject stays out from under the interface: near the bounds' edge the view goes past them.
  if (const GameObject* s = cam->subject.get(); s && s->ActiveInHierarchy()) {
    const Vec2 p = s->Position();
    // The edges of the uncovered part: with a half width of 10 and 0.2 covered, the left edge lies
    // 6 from the centre. Covered keeps opposite shares below 1 together, so left stays below right
    // and the view is pushed one way at most on each axis.
    const float left = v.center.x - v.halfSize.x * (1 - 2 * c.left);
    const float right = v.center.x + v.halfSize.x * (1 - 2 * c.right);
    const float bottom = v.center.y - v.halfSize.y * (1 - 2 * c.bottom);
    const float top = v.center.y + v.halfSize.y * (1 - 2 * c.top);
    if (p.x < left) v.center.x -= left - p.x;
    if (p.x > right) v.center.x += p.x - right;
    if (p.y < bottom) v.center.y -= bottom - p.y;
    if (p.y > top) v.center.y += p.y - top;
  }
  return v;
}

nlohmann::ordered_json Engine::DumpState() const {
  nlohmann::ordered_json objs = nlohmann::ordered_json::array();
  for (Handle h : order_) {
    GameObject* o = Get(h);
    if (!o) continue;
    Vec2 p = o->Position();
    objs.push_back({{"name", o->name},
                    {"tag", o->tag},
                    {"active", o->ActiveInHierarchy()},
                    {"position", {std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000}}});
    // What the systems add (a text's words), for checks of a headless run (not part of the state hash).
    for (auto& s : systems_) s->DescribeObject(*o, objs.back());
  }
  nlohmann::ordered_json out;
  out["scene"] = activeScene_;
  out["objects"] = std::move(objs);
  char buf[32];
  // Written as 16 hex digits in a string, since JSON readers that use doubles would lose bits of a
  // 64-bit number.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(StateHash()));
  out["hash"] = buf;
  return out;
}

// Depends on order as well as content: the same objects created in another order give another
// hash. Positions go in as text with four decimals and rotation with three, so smaller differences
// mostly vanish.
uint64_t Engine::StateHash() const {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::string_view s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ull;
    }
  };
  mix(activeScene_);
  for (Handle hd : order_) {
    GameObject* o = Get(hd);
    if (!o) continue;
    Vec2 p = o->Position();
    char buf[96];
    std::snprintf(buf, sizeof buf, "|%s|%d|%.4f|%.4f|%.3f", o->tag.c_str(), int(o->ActiveInHierarchy()), p.x, p.y,
                  o->Rotation());
    mix(o->name);
    mix(buf);
  }
  for (auto& s : systems_) mix(s->StateText());  // the store's keys
  return h;
}

}  // namespace rf
