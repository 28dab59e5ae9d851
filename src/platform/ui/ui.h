#pragma once
// The user-interface layer as the game sees it: canvases in a 1920x1080 reference resolution, rects
// anchored in their parent, images (sprite, colour, fill fraction), texts and buttons bound to
// registered operations. The UI system draws them, hit-tests pointers (UI first, then the sticks)
// and delivers begin-drag, drag, drop and end-drag to behaviours of the objects under the pointer.
#include <optional>
#include <string>
#include <vector>

#include "platform/render/text.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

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

/// Marker for behaviours that take pointer drags. A pointer that goes down on a UI element and moves
/// a few pixels starts a drag of the nearest object, from the element up its parent chain, that has
/// a behaviour deriving from DragSource; every active behaviour of that object then gets OnBeginDrag,
/// OnDrag and OnEndDrag.
///
///   class Slot : public Behaviour, public DragSource, public DropTarget { ... };
class DragSource {
 public:
  virtual ~DragSource() = default;
};

/// Marker for behaviours that take drops. When a drag ends, the element under the pointer (the
/// dragged object and its children are ignored) is found, then the nearest object up its parent
/// chain with a DropTarget behaviour; its active behaviours get OnDrop (PointerEvent::dragged set)
/// before the dragged object gets OnEndDrag.
class DropTarget {
 public:
  virtual ~DropTarget() = default;
};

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

class UiImage : public Behaviour {
 public:
  std::string sprite;              ///< resource path; empty draws a plain rectangle of `color`
  Color color;
  float fillAmount = 1.0f;         ///< 0..1 of the picture shown
  std::string fillMethod = "none"; ///< "none", "horizontal" (from the left) or "radial" (clockwise from the top)
  bool raycastTarget = true;       ///< catches the pointer (off: the pointer goes through to what lies below)
  bool preserveAspect = false;

  static void Describe(TypeBuilder<UiImage>& t) {
    t.Field("sprite", &UiImage::sprite)
        .Field("color", &UiImage::color)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("raycastTarget", &UiImage::raycastTarget)
        .Field("preserveAspect", &UiImage::preserveAspect);
  }
};

class UiText : public Behaviour {
 public:
  std::string text;
  Color color;
  float fontSize = 36;              ///< reference pixels
  std::string align = "center";     ///< "left", "center" or "right"; vertically always centred
  bool raycastTarget = false;       ///< catches the pointer
  /// The layout it was last drawn with (not a field: never saved, read or shown): a label drawn
  /// unchanged is not laid out again.
  FitMemo drawn;

  static void Describe(TypeBuilder<UiText>& t) {
    t.Field("text", &UiText::text)
        .Field("color", &UiText::color)
        .Field("fontSize", &UiText::fontSize)
        .Field("align", &UiText::align)
        .Field("raycastTarget", &UiText::raycastTarget);
  }
};

/// One bound call of a control: an operation of a behaviour on a target object, with an optional int.
struct ControlCall {
  ObjectRef target;
  std::string op;
  std::optional<int> arg;
};
std::string ReadValue(const Json& v, ControlCall& out, LoadContext& ctx);

class UiButton : public Behaviour {
 public:
  /// The bound calls, in order. Changed through AddCall and SetCallArguments only: the engine finds
  /// buttons by the operations they call and keeps that look-up as calls are added.
  const std::vector<ControlCall>& onClick() const { return onClick_; }
  /// Binds one more call (tells the engine, so the button is found by its operation at once).
  void AddCall(ControlCall call);
  /// Gives every bound call the same argument (the operations stay).
  void SetCallArguments(std::optional<int> arg) {
    for (ControlCall& c : onClick_) c.arg = arg;
  }
  bool interactable = true;
  /// The close or back choice of its screen: Escape and the gamepad's B press it while its screen is
  /// the top one (UiSystem::PressBack). A screen whose choices must be made has none.
  bool back = false;

  /// Runs the bound calls in order (a click, or a scripted press).
  bool OnPress() override;
  /// The operations of the bound calls, in order: the engine finds buttons by them.
  bool PressOperations(std::vector<std::string_view>& out) const override {
    for (const ControlCall& c : onClick_) out.push_back(c.op);
    return true;
  }

  static void Describe(TypeBuilder<UiButton>& t) {
    t.Field("onClick", &UiButton::onClick_).Field("interactable", &UiButton::interactable).Field("back", &UiButton::back);
  }

 private:
  std::vector<ControlCall> onClick_;
};

}  // namespace rf
