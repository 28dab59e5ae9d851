/*
 * Runs a table of timed steps against the timeline's clock. The derived class advances the clock
 * first, then calls RunSteps, which filters steps by case and window, applies their changes
 * through Target and SetShown, and writes the flag before acting on `then`.
 */
#include "story/story_timeline.h"

#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"

namespace rf {

bool StoryTimeline::Window(float from, float to) {
  const bool inside = from < clock && clock < to;
  for (SeenWindow& w : windows_) {
    // Exact float comparison works as a key because a step passes the same two bounds each time.
    if (w.from == from && w.to == to) {
      w.hit = w.hit || inside;
      return inside;
    }
  }
  windows_.push_back({from, to, inside});
  return inside;
}

const ObjectRef& StoryTimeline::Target(const Change& c) const {
  // Static because the function returns a reference, which must outlive the call.
  static const ObjectRef kNone;
  if (c.field) return this->*c.field;
  if (c.list) {
    const std::vector<ObjectRef>& lines = this->*c.list;
    return c.line < lines.size() ? lines[c.line] : kNone;
  }
  if (c.choose) return (this->*c.choose)();
  return kNone;
}

bool StoryTimeline::RunSteps(const std::vector<Step>& steps, int currentCase) {
  for (const Step& s : steps) {
    if (s.when != kAnyCase && s.when != currentCase) continue;
    if (!Window(s.from, s.to)) continue;
    for (const Change& c : s.changes) SetShown(Target(c), c.show);
    if (s.flag) engine().store().SetInt(s.flag, s.value);
    switch (s.then) {
      case Then::goOn:
        continue;
      case Then::rewind:
        // The return below keeps later steps from being tested against the reset clock.
        clock = 0;
        [[fallthrough]];
      case Then::stop:
        running = false;
        [[fallthrough]];
      case Then::end:
        return true;
    }
  }
  return false;
}

void StoryTimeline::SetShown(const ObjectRef& o, bool on) {
  o.SetActive(on);
}

bool StoryTimeline::IsSurvivor(const GameObject& other) { return other.tag == "Player"; }

}  // namespace rf
