#pragma once
// The render system: keeps every live SpriteRenderer in a uniform grid of world cells, works out
// each frame which ones the camera sees (calling OnBecameVisible / OnBecameInvisible on their
// objects, headless too), and, when a renderer is attached, draws the frame: the world (by depth,
// then order), the UI canvases, then the on-screen sticks.
//
// World to screen: the camera's centre maps to the target's centre, `ViewCamera::size` world units
// map to half the target's height, world y points up and screen y down, and a world rotation
// (counter-clockwise) becomes the same angle clockwise on screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/baked_layers.h"
#include "platform/render/draw_types.h"
#include "platform/render/world_signs.h"
#include "platform/scene/engine.h"
#include "platform/scene/refs.h"
#include "platform/render/sprites.h"
#include "platform/render/fwd.h"

namespace rf {

/// Maps world points to the pixels of a target for a camera view.
struct ScreenMapping {
  Vec2 center;             ///< world point at the target's centre
  float pixelsPerUnit = 1;
  PointF targetSize;

  /// A world point in target pixels (y down).
  PointF ToScreen(Vec2 world) const {
    return {targetSize.x * 0.5f + (world.x - center.x) * pixelsPerUnit,
            targetSize.y * 0.5f - (world.y - center.y) * pixelsPerUnit};
  }
  /// A target pixel back in world units.
  Vec2 ToWorld(PointF screen) const {
    return {center.x + (screen.x - targetSize.x * 0.5f) / pixelsPerUnit,
            center.y - (screen.y - targetSize.y * 0.5f) / pixelsPerUnit};
  }
};

/// The mapping of a camera of half-height `view.halfSize.y` centred at `view.center` onto a target of
/// `targetSize` pixels (the view's width follows the target's aspect).
ScreenMapping MapView(const Engine::View& view, PointF targetSize);

/// Settings of the render system.
struct RenderSystemDef {
  /// Side of a grid cell in world units. Sprites larger than half a cell live in a list that is
  /// checked every frame.
  float cellSize = 4.0f;
  /// Registered sprites re-read per frame to notice transforms written without TouchTransform.
  int revalidatePerFrame = 64;
  /// The tag of the survivor the mouse aims from (PlayerOnScreen); empty: none.
  std::string survivorTag;
};

/// What the last visibility pass found.
struct VisibilityStats {
  int registered = 0;  ///< live sprites in the grid
  int candidates = 0;  ///< sprites in the cells around the view that were tested
  int visible = 0;     ///< of those, inside the view
};

class RenderSystem final : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine, RenderSystemDef def = {});
  ~RenderSystem() override;

  /// The renderer frames are drawn into (not owned; null = compute visibility only, the headless
  /// default). Detach it before destroying it. Attaching one reads the pictures of the scene entered
  /// meanwhile (SceneContent), which a run without a renderer never draws and so never reads.
  void SetRenderer(Renderer* r);
  Renderer* renderer() const { return renderer_; }

  /// Something the rooms above draw over the world and its feedback, before the crosshair: the UI,
  /// then the on-screen sticks (the engine's set-up adds them). Drawn in the order added.
  using Overlay = std::function<void(Renderer& target)>;
  void AddOverlay(Overlay draw) { overlays_.push_back(std::move(draw)); }

  // ---- feedback: drawn only, they change nothing in the world ----
  /// The crosshair at a point of the target (window pixels), or none.
  void SetCrosshair(std::optional<PointF> at) { crosshair_ = at; }
  std::optional<PointF> crosshair() const { return crosshair_; }
  /// Shakes the drawn view by up to `strength` world units, dying away over `seconds` (real time).
  /// Ignored while shakeEnabled is off.
  void Shake(float strength, float seconds);
  /// Tints the object's sprites red for `seconds` (real time). Ignored while hitFlashEnabled is off.
  void FlashObject(GameObject& o, float seconds);
  /// Signs over objects, rising hit numbers, the goal arrow and the low-health vignette.
  WorldSigns& signs() { return signs_; }
  const WorldSigns& signs() const { return signs_; }
  /// Draws `sprite` at a world point on top of the world for `seconds` (a muzzle flash).
  void AddFlash(const std::string& sprite, Vec2 at, float rotationDeg, Vec2 size, float seconds);
  bool shakeEnabled = true;
  bool hitFlashEnabled = true;
  /// The offset the shake adds to the drawn view now (world units).
  Vec2 ShakeOffset() const;
  bool IsFlashing(const GameObject& o) const;
  size_t flashesShown() const { return flashes_.size(); }

  /// Runs the visibility pass, then draws the frame into the attached renderer (BeginFrame ...
  /// EndFrame) if there is one. Called by the engine after the frame's destroys.
  void Frame(float dt) override;
  void ObjectDestroyed(GameObject& o) override;
  /// Starts reading every picture the texts of the scene being loaded name (its sprites, its map's
  /// floor, its templates' pictures, animation frames and interface pictures) while the scene is
  /// built, so no frame of play reads a file; the next frame takes them in before it draws, and its
  /// renderer makes their textures ahead, a few a frame. Without a renderer (headless) nothing is
  /// read until one is attached.
  void SceneContent(const std::vector<std::string>& strings) override;
  /// Pictures that any scene may show although no scene text names them (pictures the game picks
  /// in code, such as every item's), read with each scene's own.
  void SetPicturesOfEveryScene(std::vector<std::string> resourcePaths) { everyScene_ = std::move(resourcePaths); }

  /// Draws the current frame into `target` between its BeginFrame and the caller's EndFrame: clear
  /// to the camera's background, world sprites, the overlays (UI, sticks). Changes no game state.
  void Draw(Renderer& target);
  /// Renders the current frame on an off-screen software surface of `width` x `height` pixels and
  /// writes it to `pngPath`; works with no display. Texts use `text` (null: a TextRenderer made on
  /// first use and kept). False with `error` when the surface or the file cannot be made.
  bool SaveScreenshot(const std::string& pngPath, int width, int height, std::string* error,
                      TextRenderer* text = nullptr);

  /// Sprites by resource path; shared by world and UI drawing.
  SpriteCache& sprites() { return *sprites_; }
  const VisibilityStats& visibilityStats() const { return stats_; }
  /// The pre-rendered chunks of baked pictures and marks (SpriteRenderer::baked / mark).
  BakedLayers& baked() { return *baked_; }
  /// Marks made since the last frame, not drawn into the chunks yet.
  size_t marksWaiting() const { return marks_.size(); }

  /// Where the active object tagged with the survivor's tag appears on a target of `targetSize` pixels, if there
  /// is one (the mouse aims from there). The object is looked up again only when it goes away.
  std::optional<PointF> PlayerOnScreen(PointF targetSize);

  // Registry of live sprites, kept by SpriteRenderer's OnEnable / OnDisable.
  void Register(SpriteRenderer& s);
  void Unregister(SpriteRenderer& s);

 private:
  struct Entry {
    SpriteRenderer* sprite = nullptr;  // null when the entry is free
    Handle object;
    uint32_t generation = 0;
    uint32_t nextInObject = 0;  // the next entry of the same object, plus one (0: none)
    uint64_t seq = 0;        // registration order: the last tie-break of drawing
    float x = 0, y = 0, radius = 0, depth = 0;
    int64_t cell = 0;        // grid cell key, or kBigCell
    uint32_t slotInCell = 0;  // place in big_
    std::string loadedPath;  // the path `image` was fetched for
    Sprite image;
  };
  // What the visibility pass reads of every sprite in or near the view each frame, kept apart from
  // the rest of its entry (same index) so the pass walks a compact array.
  struct Cull {
    float x = 0, y = 0, radius = 0;
    bool live = false;       // the entry holds a sprite
    uint32_t prevInCell = 0, nextInCell = 0;  // neighbours in its grid cell's list, plus one (0: none)
    uint64_t seq = 0;        // the entry's registration order
    uint64_t stamp = 0;      // visibility pass that last saw it in view
    uint64_t refreshed = 0;  // visibility pass that last read its transform
  };
  struct WorldRect {
    float minX, minY, maxX, maxY;
  };

  void Refresh(uint32_t index);
  void Place(uint32_t index, int64_t cell);
  void Unplace(uint32_t index);
  int64_t CellOf(float x, float y) const;
  // Entries whose circle meets the view, their transforms read anew; with `freshThisPass`, entries
  // already read in this visibility pass (nothing has run since) are not read again.
  void Collect(const WorldRect& view, std::vector<uint32_t>& out, bool freshThisPass = false);
  void UpdateVisibility();
  void NotifyObject(Handle h);
  // The first sprite entry of the object in slot `h.index`, plus one (0: none); Entry::nextInObject
  // chains the others.
  uint32_t& ObjectSprites(Handle h);
  void RefreshObjectSprites(const GameObject& o);
  void DrawWorld(Renderer& target, const ScreenMapping& map, const std::vector<uint32_t>& list);
  // Baked pictures and marks.
  bool Bakes(const SpriteRenderer& s) const;
  BakedPicture Picture(const SpriteRenderer& s, const GameObject& o);
  void RegisterBaked(SpriteRenderer& s);
  void UnregisterBaked(SpriteRenderer& s);
  void StampMarks();
  void RevalidateBaked(int count);
  float BakePixelsPerUnit();
  void DrawFeedback(Renderer& target, const ScreenMapping& map);

  Engine& engine_;
  RenderSystemDef def_;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<SpriteCache> sprites_;
  std::vector<std::string> everyScene_;  // SetPicturesOfEveryScene
  std::vector<std::string> sceneWaiting_;  // pictures of the scene, not begun yet (no renderer)
  std::vector<std::string> sceneReading_;  // pictures of the scene being read, for the renderer to make ready
  std::vector<Sprite> toPrepare_;          // the scene's pictures read, made ready a few a frame
  size_t prepared_ = 0;                    // of those, how many are ready
  void StartScenePictures();
  void PrepareScenePictures();
  std::unique_ptr<TextRenderer> ownText_;
  std::vector<Entry> entries_;
  std::vector<Cull> cull_;                 // one per entry
  std::vector<uint32_t> objectSprites_;    // by object slot: see ObjectSprites
  std::vector<uint32_t> freeEntries_;
  // The grid: an open-addressed table of the cells that hold (or lately held) sprites. A cell's
  // sprites are a list through their Cull records, so sprites crossing cells take no memory.
  struct Cell {
    int64_t key = 0;
    uint32_t first = 0;  // entry plus one (0: none)
    uint32_t count = 0;
  };
  std::vector<Cell> cells_;       // size a power of two; free slots hold kFreeCell
  std::vector<Cell> cellScratch_; // the cells kept while the table is made again
  size_t cellsUsed_ = 0;          // slots holding a cell
  size_t emptyCells_ = 0;         // of those, cells holding no sprite
  uint32_t FindCell(int64_t key) const;  // its slot, or kNoSlot
  uint32_t AddCell(int64_t key);
  void RebuildCells();
  std::vector<uint32_t> big_;
  uint64_t nextSeq_ = 0;
  uint64_t pass_ = 0;
  size_t cursor_ = 0;
  struct VisibleRef {
    uint32_t index;
    uint32_t generation;
  };
  std::vector<VisibleRef> lastVisible_;
  std::vector<uint32_t> visibleNow_;       // entries in the engine's view this pass, by registration
  std::vector<uint32_t> newlyVisible_;     // of those, the ones not in view in the pass before
  std::vector<uint32_t> stillVisible_;     // and the others, still by registration
  Engine::View visibleView_{};             // the view visibleNow_ was computed for
  std::vector<Handle> affected_;           // objects whose sprites changed visibility
  std::unordered_set<uint64_t> visibleObjects_;
  std::vector<Handle> movedScratch_;
  std::vector<GameObject*> walkScratch_;   // subtree walk of a moved object
  std::vector<Handle> notifyScratch_;      // affected_ of the pass being notified
  std::vector<uint32_t> scratch_;
  std::vector<uint32_t> drawList_;
  std::vector<Overlay> overlays_;
  VisibilityStats stats_;
  std::optional<PointF> crosshair_;
  float shakeStrength_ = 0, shakeSeconds_ = 0;
  double shakeStart_ = 0;
  std::unordered_map<uint64_t, double> flashingUntil_;  // object handle bits -> real time
  struct Flash {
    std::string sprite;
    Vec2 at, size;
    float rotation;
    double until;
  };
  std::vector<Flash> flashes_;
  std::unique_ptr<BakedLayers> baked_;
  std::vector<SpriteRenderer*> bakedOwners_;  // by kept picture id
  struct WaitingMark {
    Handle object;
    SpriteRenderer* sprite;
  };
  std::vector<WaitingMark> marks_;
  std::vector<BakedPicture> stampScratch_;
  uint32_t marksScene_ = 0;
  WorldSigns signs_;
  size_t bakeCursor_ = 0;
  Handle player_;
  uint64_t playerSearchFrame_ = 0;
  bool playerSearched_ = false;
};

/// An 8-bit colour from a 0..1 float colour (clamped; NaN counts as 0).
Rgba ToRgba(const Color& c);

}  // namespace rf
