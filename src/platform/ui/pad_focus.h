#pragma once
// A pad reaches every control: the d-pad (or a flick of the left stick) moves a focus from button to
// button in the direction pressed, the accept button presses the focused one through the same press
// a click makes, and a ring shows where the focus is. Only buttons a pointer could reach take the
// focus, so a panel on top keeps it to its own buttons. The engine's set-up adds it as a system and
// as an overlay drawn over the interface.
//
// What a pointer drags (a slot's picture) the pad carries: the accept button over it holds it as a
// pointer held down there, moving the focus moves that pointer (the picture follows), and the next
// accept lets go where the focus is, so the UI's own drag and drop (or, on the same spot, its click)
// does the rest. The back button puts it back.
#include <optional>
#include <vector>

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
  /// The button Move(dx, dy) would focus were `from` focused (null: none focused); null when none lies
  /// that way. Nothing changes.
  GameObject* NextFrom(GameObject* from, float dx, float dy);
  /// Gives the focus to button `o` when a pointer could reach it. True when it has the focus.
  bool Focus(GameObject& o);
  /// The focused button while it is still shown and reachable; null otherwise.
  GameObject* Focused();
  /// Presses the focused button as a click would. False when none has the focus.
  bool PressFocused();
  /// The accept button. Holding something: lets go of it over the focused control (a drop there, or a
  /// click when the focus never left it). Else, over something a pointer could drag: picks it up. True
  /// when the press was taken so; false leaves it to PressFocused.
  bool Accept();
  /// The back button while something is held: it goes back where it came from (the drag ends without
  /// a drop). False when nothing is held.
  bool PutBack();
  /// True while the accept button holds something.
  bool Holding() const { return holding_; }
  /// Drops the focus (the player went back to the mouse, the keys or touch) and puts back what it held.
  void Clear();
  /// Draws the ring around the focused button (nothing unless a pad is the device in use).
  void Draw(Renderer& target);

 private:
  Engine& engine_;
  UiSystem& ui_;
  Handle focused_;
  std::vector<GameObject*> buttons_;  // reused by NextFrom
  bool holding_ = false;
  PointF heldAt_;  // where the held pointer is, target pixels
};

}  // namespace rf
