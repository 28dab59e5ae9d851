#pragma once
// Input scripts: stick values over frames, presses of controls by object name, drags from slot to slot.
//   {"events":[{"at":0,"move":[1,0]},{"at":50,"aim":[0.7,0.7]},{"at":60,"press":"OpenBag"},
//              {"at":70,"drag":{"from":3,"to":26}},{"at":80,"back":true}]}
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/vec2.h"
#include "platform/scene/fwd.h"

namespace rf {

struct ScriptEvent {
  int at = 0;  ///< frame number, counted from 0
  std::optional<Vec2> move, aim;
  std::optional<Vec2> face;  ///< keyboard and mouse: the direction the pointer is in (a turn, not a shot)
  std::string press;
  std::optional<std::pair<int, int>> drag;
  bool back = false;  ///< Escape or the gamepad's B: the top screen's close or back choice
};

class InputScript {
 public:
  /// Parses a script document; on error returns nullopt and names the file and event in *error.
  static std::optional<InputScript> Parse(const std::string& text, const std::string& file, std::string* error);
  static std::optional<InputScript> Load(const std::string& path, std::string* error);

  /// Applies the events of frame `frame` to the engine: sticks hold until changed; presses and drags
  /// go to the engine's controls and to `drag` (slot from, slot to).
  void Apply(Engine& engine, int frame, const std::function<bool(int, int)>& drag) const;
  int lastFrame() const { return events_.empty() ? 0 : events_.back().at; }
  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::vector<ScriptEvent> events_;  // sorted by frame, stable
};

/// The game's handler for scripted drags from one inventory slot to another (set by the inventory
/// screen); returns false when the drag cannot be made.
std::function<bool(int from, int to)>& SlotDragHandler();

/// Writes what a live session did as a script (for --record): the sticks once per frame, presses
/// and slot drags as the engine's input hooks report them.
class InputRecorder {
 public:
  /// `face` is written only once it is not zero (sessions without a mouse record none).
  void Frame(int frame, Vec2 move, Vec2 aim, Vec2 face = {});
  void Press(int frame, const std::string& objectName);
  void Drag(int frame, int from, int to);
  std::string Document() const;

 private:
  std::vector<std::string> lines_;
  Vec2 move_, aim_, face_;
};

}  // namespace rf
