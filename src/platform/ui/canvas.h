#pragma once
// The root of a tree of UI elements, scaled to the window.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/scene/vec2.h"

namespace rf {

/// Root of a UI tree. Children with UiRect are laid out in reference pixels (x right, y down).
///
/// Scaling to the window: scale = min(width / reference width, height / reference height), and the
/// canvas covers the whole window, so its size in reference pixels is the window size / scale. In a
/// window of the reference aspect that is exactly the reference resolution; in a wider window the
/// canvas gets wider (a narrower one taller), so elements anchored to an edge or corner stay on it
/// and centred ones stay centred. The UI system sets the size before every layout.
class Canvas : public Behaviour {
 public:
  Vec2 referenceResolution{1920, 1080};
  int sortOrder = 0;  ///< higher canvases draw on top and take the pointer first
  /// A canvas of screens that stop the game: while one of its children shows, nothing under the canvas
  /// gets the pointer (nor the keys that press on-screen buttons), even outside that screen's panel.
  bool modal = false;
  /// A canvas inside another draws as part of it, in its place among the children; with `ownOrder`
  /// it is drawn and hit-tested at its own sortOrder, as a top canvas is. A screen whose objects
  /// belong to a lower canvas (the pause menu in the heads-up display) can so still lie over a
  /// higher one (a station's offer).
  bool ownOrder = false;

  /// True when this canvas is drawn and hit-tested by itself: a top canvas, or a nested one with
  /// `ownOrder`.
  bool Stacked() const;

  /// The canvas's current size in reference pixels (see above); the reference resolution until the
  /// UI system lays it out for a target.
  Vec2 Size() const { return size_.x > 0 && size_.y > 0 ? size_ : referenceResolution; }
  /// Sets the size for a target of `width` x `height` pixels and returns the scale (pixels per
  /// reference pixel). A degenerate target keeps the reference size and gives scale 1.
  float FitTo(float width, float height);
  /// The player's interface scale, multiplying every canvas's fitted scale (1 = as designed; the
  /// canvas's reference size grows by as much, so edge anchors stay on the edges). Only values up
  /// to 1 take effect: above it the reference area would be cropped.
  static inline float userScale = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("modal", &Canvas::modal)
        .Field("ownOrder", &Canvas::ownOrder);
  }

 private:
  Vec2 size_;
};

}  // namespace rf
