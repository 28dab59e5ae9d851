#pragma once
// The user-interface layer as the game sees it: canvases in a 1920x1080 reference resolution, rects
// anchored in their parent, images (sprite, colour, fill fraction), texts and buttons bound to
// registered operations. The UI system draws them, hit-tests pointers (UI first, then the sticks)
// and delivers begin-drag, drag, drop and end-drag to behaviours of the objects under the pointer.
// Each control is a behaviour in its own file; this header gathers them with the drag and drop
// markers for the code that uses the interface as a whole.
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace rf {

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

}  // namespace rf
