#pragma once
// What the player's buttons do to the interface in one frame, the same for every source of them (the
// window's keys and pads, and the bot playing as a pad): Escape and the pad's B close the top screen,
// the d-pad moves the pad's focus and its A works the focused control (or picks up and lets go of what
// a pointer would drag), the interact control works what is at hand, and every other bound control is
// pressed where a click would reach its button.
#include <vector>

#include "core/game_options.h"
#include "platform/input/fwd.h"
#include "platform/input/input.h"
#include "platform/scene/fwd.h"
#include "platform/ui/fwd.h"

namespace rf {

/// Binds the player's keys and pad buttons (and the fixed ones: Escape and Start pause) on `input`;
/// unknown names are logged.
void BindControls(SdlInput& input, const GameOptions& options);

class PlayerControls {
 public:
  /// `engine` must have the UI system and the pad focus (every engine's set-up adds them).
  explicit PlayerControls(Engine& engine);
  /// Works the frame's keys, buttons and bound controls (`in.presses`) on the engine's interface. Call
  /// before the engine's frame.
  void Work(const InputFrame& in);

 private:
  /// Moves the focus; true when the accept button went to it (the focused control is then `pressed`).
  bool MovePadFocus(const InputFrame& in, GameObject*& pressed);

  Engine& engine_;
  UiSystem& ui_;
  PadFocus& focus_;
  bool stickFlicked_ = false;  // the left stick is out past the flick line (one focus move per flick)
};

}  // namespace rf
