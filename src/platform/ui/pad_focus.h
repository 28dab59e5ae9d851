#pragma once
// A pad reaches every control: the d-pad (or a flick of the left stick) moves a focus from button to
// button in the direction pressed, the accept button presses the focused one through the same press
// a click makes, and a ring shows where the focus is. Only buttons a pointer could reach take the
// focus, so a panel on top keeps it to its own buttons. The engine's set-up adds it as a system and
// as an overlay drawn over the interface.
#include <optional>

#include "platform/render/draw_types.h"
#include "platform/render/fwd.h"
#include "platform/scene/engine.h"
#include "platform/scene/handle.h"
#include "platform/ui/fwd.h"

namespace rf {

class PadFocus final : public EngineSystem {
 public:
  PadFocus(Engine& engine, UiSystem& ui) : engine_(engine), ui_(ui) {}

  /// Moves the focus to the nearest reachable button in direction (dx, dy) (screen sense, y down)
  /// from the focused one; with none focused, takes the reachable button nearest the screen's
  /// centre-top. True when a button has the focus afterwards.
  bool Move(float dx, float dy);
  /// The focused button while it is still shown and reachable; null otherwise.
  GameObject* Focused();
  /// Presses the focused button as a click would. False when none has the focus.
  bool PressFocused();
  /// Drops the focus (the player went back to the mouse, the keys or touch).
  void Clear() { focused_ = {}; }
  /// Draws the ring around the focused button (nothing unless a pad is the device in use).
  void Draw(Renderer& target);

 private:
  Engine& engine_;
  UiSystem& ui_;
  Handle focused_;
};

}  // namespace rf
