#pragma once
// Where a UI element sits inside its parent, in the wide and the tall shape of the screen.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/scene/vec2.h"

namespace rf {

/// Placement of a UI element inside its parent's rect: the anchor point (0..1 of the parent, (0,0) the
/// top-left corner), an offset in reference pixels from it, a size, and the pivot of the element.
///
/// A tall window (a phone held upright) gives the canvas a tall shape: an element that must sit
/// elsewhere there names its place with `portraitAnchor` (and `portraitOffset`, `portraitSize`);
/// without them it keeps its one placement in both shapes.
class UiRect : public Behaviour {
 public:
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset;
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  bool stretch = false;  ///< fill the parent's rect (offset and size ignored)
  /// Placement in a canvas taller than wide. Unset (negative anchor): the placement above. A negative
  /// size component keeps that component of `size`.
  Vec2 portraitAnchor{-1, -1};
  Vec2 portraitOffset;
  Vec2 portraitSize{-1, -1};
  /// In a canvas taller than wide, the element and everything under it (sizes, offsets, words) are
  /// drawn this many times larger around its place: a panel laid out for a wide screen can use the
  /// width of an upright phone. 1 leaves it as laid out.
  float portraitScale = 1.0f;

  /// True when the element's canvas is taller than wide and the element has a portrait placement.
  bool UsesPortrait() const;
  /// How much larger the element is drawn than laid out: the product of the portrait scales of it
  /// and its parents, in a canvas taller than wide; 1 otherwise.
  float Zoom() const;

  /// The element's rect in canvas reference pixels: top-left x, y, then width and height.
  struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  };
  /// Parents without a UiRect are skipped; the nearest Canvas gives the root box (its Size()).
  Box WorldBox() const;
  /// Moves the element so its pivot sits at canvas point (x, y).
  void SetCanvasPosition(float x, float y);

  static void Describe(TypeBuilder<UiRect>& t) {
    t.Field("anchor", &UiRect::anchor)
        .Field("offset", &UiRect::offset)
        .Field("size", &UiRect::size)
        .Field("pivot", &UiRect::pivot)
        .Field("stretch", &UiRect::stretch)
        .Field("portraitAnchor", &UiRect::portraitAnchor)
        .Field("portraitOffset", &UiRect::portraitOffset)
        .Field("portraitSize", &UiRect::portraitSize)
        .Field("portraitScale", &UiRect::portraitScale);
  }
};

}  // namespace rf
