#pragma once
// A small animator: named boolean flags choose a state; a state plays frames on the object's
// SpriteRenderer. States are listed in priority order; the first whose conditions all hold plays.
//
//   {"type":"Animator","flags":{"walking":false},
//    "states":[{"name":"die","when":{"dying":true},"frames":["Guard/Die1","Guard/Die2"],"fps":8,"loop":false},
//              {"name":"walk","when":{"walking":true},"frames":["Guard/Walk1","Guard/Walk2"],"fps":6},
//              {"name":"idle","frames":["Guard/Idle"]}]}
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/render/fwd.h"

namespace rf {

struct AnimState {
  std::string name;
  std::map<std::string, bool, std::less<>> when;
  std::vector<std::string> frames;
  float fps = 8;
  bool loop = true;
};
std::string ReadValue(const Json& v, AnimState& out);

/// An animator's flags, side by side in one block: a crowd's animators are asked for them on every
/// step, and one block per animator is one or two cache lines where a tree of nodes was several.
class AnimFlags {
 public:
  /// The flag's value, or null when it was never set.
  bool* Find(std::string_view name);
  const bool* Find(std::string_view name) const;
  /// The flag's value, added as false when it was never set.
  bool& operator[](std::string_view name);
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  std::vector<std::pair<std::string, bool>> entries_;  // in the order first set
};
std::string ReadValue(const Json& v, AnimFlags& out);

class Animator : public Behaviour {
 public:
  AnimFlags flags;
  std::vector<AnimState> states;  ///< fixed once the animator has shown a frame

  /// Sets a flag (any name; unknown names are simply remembered).
  void SetBool(std::string_view flag, bool value);
  bool GetBool(std::string_view flag) const;
  /// Name of the state playing now ("" when none).
  const std::string& currentState() const;
  /// True once a non-looping state has shown its last frame.
  bool finished() const { return finished_; }

  void OnStart() override;
  void OnFrame(float dt) override;

  static void Describe(TypeBuilder<Animator>& t) {
    t.Field("flags", &Animator::flags).Field("states", &Animator::states);
  }

 private:
  void Choose();
  void Show();
  void InternFrames();
  SpriteRenderer* renderer_ = nullptr;  // the object's first, once found
  // Every state's frames as ids of one table shared by all animators (equal paths, equal ids), so
  // the frame shown is compared as a number; frameIds_[firstFrame_[s] + i] is frame i of state s.
  std::vector<uint32_t> frameIds_;
  std::vector<uint32_t> firstFrame_;
  uint32_t shown_ = 0;  // id of the frame last given to the renderer (0: none yet)
  int state_ = -1;
  float clock_ = 0;
  bool finished_ = false;
};

}  // namespace rf
