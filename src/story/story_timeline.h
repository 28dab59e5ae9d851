#pragma once
// What every story timeline shares: its own clock, advanced by the physics step, and a table of steps
// run on it. A step's window a-b holds while a < clock < b (both bounds exclusive); its changes apply
// on every physics step that ends inside it, so a step longer than the window can jump it, and a
// jumped window is never caught up.
//
// A timeline class derives from StoryTimeline and declares its table, in the order the steps are
// tried on each physics step:
//
//   const std::vector<StoryTimeline::Step> kSteps = {
//       {.from = 0, .to = 0.5f, .changes = {Show(&Door::panel), Hide(&Door::closing), Show(&Door::text, 1)}},
//       {.from = 5, .to = 5.2f, .changes = {Hide(&Door::panel)}, .flag = keys::kVariableFase, .then = Then::rewind},
//   };
//
// and in its OnFixedStep advances the clock (Advance) and runs the table (RunSteps). The clock also
// remembers every window it was asked about and whether a step ever ended inside it, so a test can
// run a timeline at the game's step and see every window hit.
#include <limits>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class StoryTimeline : public Behaviour {
 public:
  float clock = 0;       ///< seconds counted on this timeline
  bool running = false;  ///< the timeline runs only while true (those that run from scene start ignore it)

  /// A window asked about, and whether some step ended inside it.
  struct SeenWindow {
    float from, to;
    bool hit;
  };
  const std::vector<SeenWindow>& windows() const { return windows_; }

  /// One object a step shows or hides: a reference field of the timeline, line `line` of a list of
  /// them (nothing when the list is shorter), or the one a member function chooses.
  struct Change {
    ObjectRef StoryTimeline::*field = nullptr;
    std::vector<ObjectRef> StoryTimeline::*list = nullptr;
    size_t line = 0;
    const ObjectRef& (StoryTimeline::*choose)() const = nullptr;
    bool show = true;
  };
  /// What a timeline does after a step's changes: go on with the next steps, stop (it waits for its
  /// trigger again), rewind (clock back to 0, then stop: the next trigger plays it again), or end the
  /// pass (RunSteps answers true and the class does the rest).
  enum class Then { goOn, stop, rewind, end };
  /// RunSteps runs a step only in this case (see RunSteps), or in any.
  static constexpr int kAnyCase = -1;
  /// A window that opens at `from` and never closes.
  static constexpr float kForever = std::numeric_limits<float>::infinity();
  /// One step of a timeline: while its window holds, its changes in order, then the store key `flag`
  /// set to `value` (when given), then `then`.
  struct Step {
    float from = 0, to = 0;
    std::vector<Change> changes = {};
    const char* flag = nullptr;
    int value = 1;
    Then then = Then::goOn;
    int when = kAnyCase;
  };

 protected:
  /// clock += dt.
  void Advance(float dt) { clock += dt; }
  /// True while from < clock < to.
  bool Window(float from, float to);
  /// Runs, in order, the steps of `steps` whose window holds and whose `when` is `currentCase` (or
  /// any). True when one of them stopped, rewound or ended the timeline; the steps after it wait for
  /// the next physics step.
  bool RunSteps(const std::vector<Step>& steps, int currentCase = kAnyCase);
  /// Shows or hides a scene object (switches its active state); an empty reference does nothing.
  static void SetShown(const ObjectRef& o, bool on);
  /// True when `other` is the survivor (tag "Player"); the story's triggers react to nothing else.
  static bool IsSurvivor(const GameObject& other);

  /// Table entries: show or hide a reference field (`Show(&Door::panel)`), line n of a list field
  /// (`Show(&Door::text, 2)`), or what a member function chooses (`Show(&Door::Chosen)`).
  template <class T>
  static Change Show(ObjectRef T::*field) {
    return {.field = static_cast<ObjectRef StoryTimeline::*>(field)};
  }
  template <class T>
  static Change Show(std::vector<ObjectRef> T::*list, size_t line) {
    return {.list = static_cast<std::vector<ObjectRef> StoryTimeline::*>(list), .line = line};
  }
  template <class T>
  static Change Show(const ObjectRef& (T::*choose)() const) {
    return {.choose = static_cast<const ObjectRef& (StoryTimeline::*)() const>(choose)};
  }
  template <class... A>
  static Change Hide(A... a) {
    return Set(false, a...);
  }
  template <class... A>
  static Change Set(bool show, A... a) {
    Change c = Show(a...);
    c.show = show;
    return c;
  }

 private:
  const ObjectRef& Target(const Change& c) const;
  std::vector<SeenWindow> windows_;
};

}  // namespace rf
