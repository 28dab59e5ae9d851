#pragma once
// The UI system: lays canvases out for the target, draws their images and texts, and routes
// pointers. A pointer that goes down on a UI element that catches rays belongs to the UI until it
// goes up (the sticks never see it); one that misses every element is left to the sticks.
//
// Pointers (mouse or touch, in target pixels) come in through PointerDown / PointerMove / PointerUp
// on the main thread, and the hooks they cause run at once:
//   - click: down and up on the same button (the nearest UiButton up the parent chain of the hit
//     element) presses it: OnPress of its active behaviours, the first that handles it wins;
//   - drag: moving a held pointer more than `dragThreshold` reference pixels starts a drag of the
//     nearest DragSource object (ui.h) above the element it went down on: OnBeginDrag, then OnDrag
//     on every move; on release OnDrop goes to the nearest DropTarget object above the element
//     under the pointer (the dragged object's subtree ignored), and after it OnEndDrag to the
//     dragged object. A drag cancels the click.
// Hit-testing runs topmost first: canvases by sortOrder (higher first, later-enabled first on
// ties; a canvas inside another with `ownOrder` counts as one of them and is left out of its parent's
// tree), inside a canvas the last child first and children before their parent. A modal canvas
// that shows one of its children stops the search: what lies under it is out of reach. An element catches
// the pointer when it is active and has an enabled UiImage or UiText with raycastTarget on.
// Inactive objects are neither drawn nor hit.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/render/draw_types.h"
#include "platform/scene/engine.h"
#include "platform/render/sprites.h"
#include "platform/ui/ui.h"
#include "platform/render/fwd.h"

namespace rf {

struct UiSystemDef {
  /// Movement (reference pixels) that turns a held pointer into a drag.
  float dragThreshold = 10.0f;
};

class UiSystem final : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine, UiSystemDef def = {});
  ~UiSystem() override;
  /// A text's words join the object's entry of the state dump (checks of headless runs read them).
  void DescribeObject(const GameObject& o, nlohmann::ordered_json& entry) const override;

  /// Sets the target size pointers are measured in (the window, in pixels). Until it is set the
  /// target is 1920 x 1080.
  void SetScreenSize(PointF size) { screen_ = size; }
  PointF screenSize() const { return screen_; }

  /// A pointer went down at `p` (target pixels). True when the UI takes it (it hit an element);
  /// the caller then keeps it from the sticks until it goes up.
  bool PointerDown(int64_t pointerId, PointF p);
  /// The pointer moved. True when the UI holds it.
  bool PointerMove(int64_t pointerId, PointF p);
  /// The pointer went up at `p`. True when the UI held it (the click or drop is delivered now).
  bool PointerUp(int64_t pointerId, PointF p);
  /// Forgets every pointer; drags in progress end without a drop (focus lost).
  void CancelPointers();
  /// Forgets one pointer; its drag in progress ends without a drop.
  void CancelPointer(int64_t pointerId);
  /// True when a pointer going down at target pixel `p` would take hold of something it can drag.
  bool DraggableAt(PointF p);
  /// True while the UI holds this pointer.
  bool HoldsPointer(int64_t pointerId) const { return pointers_.count(pointerId) != 0; }

  /// The topmost element catching rays at target pixel `p` (null if none), ignoring `ignore` and its
  /// descendants.
  GameObject* HitTest(PointF p, const GameObject* ignore = nullptr);
  /// True when a pointer at the centre of element `o` would reach it (or one of its children): it is
  /// shown and nothing that catches the pointer lies over it. Keys that press on-screen buttons ask this,
  /// so a key never works a button a panel covers.
  bool ReachableByPointer(const GameObject& o);
  /// The back choice of the top screen: the first shown, interactable UiButton marked `back` in the
  /// order the pointer meets elements (the top canvas first, later children first) that a click
  /// would reach. Null when the top screen has none (its choices must be made) or none is open.
  GameObject* BackButton();
  /// Presses BackButton() as a click would (Escape, the gamepad's B). False when there is none.
  bool PressBack();
  /// The centre of element `o` in target pixels, laid out for the current screen size; nullopt
  /// when it is hidden or on no canvas.
  std::optional<PointF> CentreOnScreen(const GameObject& o);
  /// The rect of element `o` in target pixels, laid out for the current screen size; nullopt when it
  /// is hidden or on no canvas.
  std::optional<RectF> RectOnScreen(const GameObject& o);
  /// A target pixel in the reference pixels of `canvas`, laid out for the current screen size.
  PointF ToCanvas(Canvas& canvas, PointF p);

  /// Draws every canvas into `target` (laid out for its size), sprites from `sprites`. Texts use
  /// the target's TextRenderer; without one they are skipped.
  void Draw(Renderer& target, SpriteCache& sprites);

  // Canvas registry, kept by Canvas's OnEnable / OnDisable.
  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);

 private:
  struct PointerState {
    Handle pressTarget;  // the button it went down on
    Handle dragSource;   // the DragSource object above the element it went down on
    Handle canvas;       // canvas of the element it went down on
    PointF down;         // where it went down, target pixels
    bool dragging = false;
  };
  struct CanvasEntry {
    Canvas* canvas;
    uint64_t seq;
  };

  std::vector<Canvas*> RootCanvases(bool topFirst);
  GameObject* HitTree(GameObject& o, PointF canvasPt, const GameObject* ignore);
  GameObject* BackIn(GameObject& o);
  static bool ShowsModal(const Canvas& c);
  bool Click(GameObject& pressed);
  void EndWithoutDrop(const PointerState& s);
  GameObject* HitCanvas(Canvas& c, PointF p, const GameObject* ignore);
  void DrawTree(Renderer& target, SpriteCache& sprites, GameObject& o, float scale);
  void DrawNotices(Renderer& target, PointF size);
  PointerEvent MakeEvent(GameObject* source, PointF p, GameObject* dragged);
  void Warn(const GameObject& o, const std::string& what);

  Engine& engine_;
  UiSystemDef def_;
  PointF screen_{1920, 1080};
  std::vector<CanvasEntry> canvases_;
  uint64_t nextSeq_ = 0;
  std::map<int64_t, PointerState> pointers_;
  std::unordered_set<std::string> warned_;
  Sprite white_;
};

}  // namespace rf
