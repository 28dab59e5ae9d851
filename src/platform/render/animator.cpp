/*
 * Picks a state from the flags and turns elapsed time into a frame of it. A changed flag leads
 * SetBool to Choose, which restarts the clock when the pick differs; OnFrame advances the clock
 * and Show gives the renderer a new sprite path only when the frame's id changes. The ReadValue
 * overloads fill flags and states from JSON, returning an empty string on success.
 */
#include "platform/render/animator.h"

#include <string_view>
#include <unordered_map>

#include "platform/scene/object.h"
#include "platform/render/sprite_renderer.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(Animator)

namespace {

// Frame paths by id, shared by every animator of the run (main thread). Id 0 stands for none.
uint32_t FrameId(const std::string& path) {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  static std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> ids;
  auto it = ids.find(std::string_view(path));
  // Ids count up from 1 (first path 1, second 2), leaving 0 free for none.
  if (it == ids.end()) it = ids.emplace(path, uint32_t(ids.size() + 1)).first;
  return it->second;
}

}  // namespace

// The pointer lasts only until a flag is added or the flags are cleared, as either may move or
// destroy the entries.
bool* AnimFlags::Find(std::string_view name) {
  for (auto& [key, value] : entries_)
    if (std::string_view(key) == name) return &value;  // the lengths are compared first
  return nullptr;
}

const bool* AnimFlags::Find(std::string_view name) const { return const_cast<AnimFlags*>(this)->Find(name); }

bool& AnimFlags::operator[](std::string_view name) {
  if (bool* v = Find(name)) return *v;
  return entries_.emplace_back(std::string(name), false).second;
}

namespace {
// Reads {"flag": true|false, ...} into a map of flags or an animator's flags, replacing what they held.
template <class Flags>
std::string ReadFlags(const Json& v, Flags& out) {
  if (!v.is_object()) return "expected {\"flag\": true|false}";
  out.clear();
  // An error stops here with the flags read before it already stored.
  for (auto& [k, b] : v.items()) {
    if (!b.is_boolean()) return "flag '" + k + "': expected true or false";
    out[k] = b.template get<bool>();
  }
  return {};
}
}  // namespace

std::string ReadValue(const Json& v, std::map<std::string, bool, std::less<>>& out) {
  return ReadFlags(v, out);
}

std::string ReadValue(const Json& v, AnimFlags& out) {
  return ReadFlags(v, out);
}

// Keys left out keep what `out` held, so a fresh state plays at 8 fps and loops.
std::string ReadValue(const Json& v, AnimState& out) {
  if (!v.is_object()) return "expected a state object";
  for (auto& [k, x] : v.items()) {
    std::string e;
    if (k == "name") e = ReadValue(x, out.name);
    else if (k == "when") e = ReadValue(x, out.when);
    else if (k == "fps") e = ReadValue(x, out.fps);
    else if (k == "loop") e = ReadValue(x, out.loop);
    else if (k == "frames") {
      if (!x.is_array()) return "frames: expected an array of sprite paths";
      out.frames.clear();
      for (auto& f : x) {
        if (!f.is_string()) return "frames: expected sprite paths";
        out.frames.push_back(f.get<std::string>());
      }
    } else {
      return "unknown key '" + k + "' in a state";
    }
    if (!e.empty()) return k + ": " + e;
  }
  return {};
}

void Animator::SetBool(std::string_view flag, bool value) {
  bool* known = flags.Find(flag);
  if (!known) {
    flags[flag] = value;  // a new flag changes no choice made so far
    return;
  }
  if (*known == value) return;
  *known = value;
  Choose();
}

// A flag never set reads as false, so a condition wanting false holds for it.
bool Animator::GetBool(std::string_view flag) const {
  const bool* v = flags.Find(flag);
  return v && *v;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return state_ >= 0 ? states[size_t(state_)].name : none;
}

// A state without conditions matches at once, hiding those listed after it. Picking the playing
// state again leaves its clock running; when nothing matches, the last sprite stays.
void Animator::Choose() {
  int pick = -1;
  for (size_t i = 0; i < states.size() && pick < 0; ++i) {
    bool ok = true;
    for (auto& [f, want] : states[i].when)
      if (GetBool(f) != want) ok = false;
    if (ok) pick = int(i);
  }
  if (pick != state_) {
    state_ = pick;
    clock_ = 0;
    finished_ = false;
    Show();
  }
}

void Animator::Show() {
  if (state_ < 0) return;
  const AnimState& s = states[size_t(state_)];
  if (s.frames.empty()) return;
  size_t n = s.frames.size();
  // At 0.4 s and 8 fps this is frame 3; with two frames a looping state shows 3 % 2 = 1, another
  // holds frame 1 and is finished. The last frame counts as finished when reached, not after its
  // time.
  size_t i = size_t(clock_ * s.fps);
  if (s.loop) {
    i %= n;
  } else if (i >= n - 1) {
    i = n - 1;
    finished_ = true;
  }
  // Behaviours stay on their object for its whole life, so the renderer once found is kept.
  if (!renderer_) renderer_ = object().Get<SpriteRenderer>();
  if (!renderer_) return;
  if (firstFrame_.size() != states.size()) InternFrames();
  const uint32_t id = frameIds_[firstFrame_[size_t(state_)] + i];
  // Compared with what this animator last gave, so a sprite set by other code stays until the
  // frame changes.
  if (id == shown_) return;
  renderer_->sprite = s.frames[i];
  shown_ = id;
}

void Animator::InternFrames() {
  frameIds_.clear();
  firstFrame_.clear();
  for (const AnimState& st : states) {
    // States of 2, 2 and 1 frames start at 0, 2 and 4.
    firstFrame_.push_back(uint32_t(frameIds_.size()));
    for (const std::string& f : st.frames) frameIds_.push_back(FrameId(f));
  }
  shown_ = 0;
}

void Animator::OnStart() {
  // Differs from every pick, even -1 for none, so Choose restarts the clock whatever was chosen
  // before.
  state_ = -2;
  Choose();
}

void Animator::OnFrame(float dt) {
  if (state_ < 0) return;
  clock_ += dt;
  Show();
}

}  // namespace rf
