#pragma once
// Pictures that stay put (floor tiles, blood on the floor), drawn from pre-rendered chunks instead
// of one by one every frame. A layer holds the pictures of one depth and order; its world is cut into
// square chunks of `chunkPixels` pixels at the layer's scale (pixels per world unit, that of the
// target it was first drawn for), so a chunk is drawn as one unscaled copy. Only chunks that hold
// something exist; a frame draws the few that meet the view, whatever the number of pictures.
//
// Two kinds of layer:
// - kept pictures: each is remembered (its object, its place); the chunks it touches are drawn again
//   when it moves, changes or goes, and from scratch at another scale. Chunks far from the view may
//   give back their pixels (ChunkBudget) and are drawn again when seen.
// - marks: drawn into the chunks once and forgotten, so any number of them costs the same, in time
//   and memory; the memory is bounded by the area they cover. At another scale their chunks are
//   drawn stretched. A chunk's new marks wait until it is drawn (at once when in view), and those
//   out of view are drawn a few hundred a frame, so a burst of marks costs what is seen of it.
//
// Marks drawn right after a kept chunk of the same place and scale (blood over the floor) are drawn
// with it as one picture, the kept chunk with its marks blended in: the floor and its blood cost one
// opaque copy. Where sprites drawn between the two layers (walls, cars) lie on the chunk, the marks
// over the rectangle holding them are left out of that picture and drawn after those sprites as a
// piece of the marks chunk, so the order of drawing holds.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_types.h"
#include "platform/render/sprites.h"
#include "platform/scene/handle.h"
#include "platform/scene/vec2.h"
#include "platform/render/fwd.h"

struct SDL_Surface;

namespace rf {

/// A picture as the world draws it: centred at `center` (world units), `w` x `h` world units,
/// turned `rotation` degrees clockwise on screen, mirrored, tinted.
struct BakedPicture {
  Sprite image;
  Vec2 center;
  float w = 0, h = 0;
  float rotation = 0;
  bool flipX = false;
  Rgba tint;
  float depth = 0;
  int order = 0;

  bool SameLook(const BakedPicture& o) const {
    return image.Image() == o.image.Image() && center.x == o.center.x && center.y == o.center.y && w == o.w &&
           h == o.h && rotation == o.rotation && flipX == o.flipX && tint == o.tint && depth == o.depth &&
           order == o.order;
  }
};

/// What the last Prepare found and made.
struct BakedStats {
  size_t layers = 0;
  size_t chunks = 0;        ///< chunks that exist
  size_t chunkBytes = 0;    ///< pixel memory of all chunks
  int chunksDrawn = 0;      ///< chunks meeting the view in the last Prepare
  int chunksRendered = 0;   ///< chunks drawn anew from their pictures since ResetCounts
  int marksStamped = 0;     ///< marks drawn into chunks since ResetCounts
  int chunksMerged = 0;     ///< kept chunks drawn with their marks in them in the last frame
};

class BakedLayers {
 public:
  explicit BakedLayers(int chunkPixels = 256);
  ~BakedLayers();
  BakedLayers(const BakedLayers&) = delete;
  BakedLayers& operator=(const BakedLayers&) = delete;

  // ---- kept pictures
  /// Remembers a picture of `object`; returns its id.
  uint32_t AddKept(Handle object, const BakedPicture& p);
  /// The picture moved or changed: its old and new chunks are drawn again.
  void UpdateKept(uint32_t id, const BakedPicture& p);
  void RemoveKept(uint32_t id);
  size_t KeptCount() const { return keptLive_; }
  /// Slots of kept pictures (some free); for walking them a few at a time.
  size_t KeptSlots() const { return kept_.size(); }
  /// The object and picture in slot `id`, or null when the slot is free.
  const BakedPicture* KeptAt(uint32_t id, Handle* object) const;

  // ---- marks
  /// Takes marks into their layers' chunks: drawn there when the chunk is next drawn, or a few at a time
  /// in the frames after (Prepare). A layer made for them takes `pixelsPerUnit`.
  void Stamp(const std::vector<BakedPicture>& marks, float pixelsPerUnit);
  /// Mark pictures waiting to be drawn into their chunks (a mark over two chunks counts twice).
  size_t PendingMarks() const { return pending_; }
  /// At most this many wait (default 16384); past it the oldest are drawn at once, so that a run that
  /// never draws (headless) holds no more.
  void SetPendingLimit(size_t pictures) { pendingLimit_ = pictures; }
  /// Forgets every mark (a new scene).
  void ClearMarks();

  // ---- drawing
  /// Finds the chunks meeting the world rectangle seen through `center` / `pixelsPerUnit` on a
  /// target of `targetSize`, drawing anew those that need it; kept layers of another scale are
  /// remade at this one.
  void Prepare(Vec2 center, float pixelsPerUnit, PointF targetSize, uint64_t frame);
  /// Whether marks are to be drawn into kept chunks in this frame, so NoteSprite matters.
  bool MergesMarks() const { return anyPairs_; }
  /// A sprite of `depth` and `order`, `w` x `h` world units centred at `center` and turned `rotation`
  /// degrees, is drawn in this frame (told after Prepare, before the drawing): marks are not drawn
  /// into a kept chunk it is drawn between and touches.
  void NoteSprite(float depth, int order, Vec2 center, float w, float h, float rotation);
  /// Draws the prepared chunks of layers that come before a picture of `depth` and `order` in the
  /// drawing order (larger depth first, then smaller order; a layer before the pictures of its own
  /// depth and order).
  void DrawBefore(Renderer& target, float depth, int order);
  /// Draws the prepared chunks not drawn yet.
  void DrawRest(Renderer& target);

  /// Pixel memory of kept chunks allowed before those least recently drawn give their pixels back.
  void SetChunkBudget(size_t bytes) { budget_ = bytes; }
  int chunkPixels() const { return n_; }
  const BakedStats& stats() const { return stats_; }
  void ResetCounts() {
    stats_.chunksRendered = 0;
    stats_.marksStamped = 0;
  }

 private:
  // A rectangle of chunk pixels, x0 <= x < x1, y0 <= y < y1 (empty when x0 >= x1).
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const Box&) const = default;
  };
  struct Chunk {
    int cx = 0, cy = 0;
    std::shared_ptr<SpriteImage> image;  // null until drawn (or after giving its pixels back)
    bool dirty = true;
    std::vector<uint32_t> items;  // kept pictures touching it, oldest first
    uint64_t lastDrawn = 0;
    // Kept chunks: this chunk with the marks over it blended in, and what it was made from.
    std::shared_ptr<SpriteImage> merged;
    uint64_t mergedFrom = 0, mergedMarksId = 0, mergedMarksVersion = 0, mergedDrawn = 0;
    Box mergedHole;  // chunk pixels whose marks the merged copy leaves out
    // Marks chunks: the piece of it drawn over sprites between the layers, and what it was cut from.
    std::shared_ptr<SpriteImage> piece;
    uint64_t pieceVersion = 0, pieceDrawn = 0;
    Box pieceBox;
    // Marks chunks: marks taken but not drawn into it yet, oldest first.
    std::vector<BakedPicture> pending;
  };
  struct Layer {
    float depth = 0;
    int order = 0;
    bool marks = false;
    float ppu = 0;
    std::unordered_map<int64_t, Chunk> chunks;
    size_t items = 0;  // kept pictures in it
  };
  struct Kept {
    Handle object;
    BakedPicture picture;
    uint64_t seq = 0;
    int layer = -1;  // -1: the slot is free
    std::vector<int64_t> chunks;
  };
  struct Prepared {
    const Layer* layer;
    Chunk* chunk;
    RectF dst;
    bool exact = false;   // at the view's own scale
    int marksOver = -1;   // a kept chunk: the prepared marks chunk drawn into it (-1: none)
    bool drawnWith = false;  // a marks chunk drawn as part of the kept chunk before it
    Box hole;  // a kept chunk with marks over it: the chunk pixels holding sprites drawn between
  };

  int LayerFor(float depth, int order, bool marks, float ppu);
  void Place(uint32_t id);
  void Unplace(uint32_t id);
  void Render(Layer& layer, Chunk& c);
  void Rescale(Layer& layer, float ppu);
  bool EnsurePixels(Chunk& c);
  SdlRenderer* BakerOn(SDL_Surface* s);
  void DrawInto(SdlRenderer& baker, const Layer& layer, const Chunk& c, const BakedPicture& p);
  size_t DrawPending(const Layer& layer, Chunk& c, size_t most);
  void DrainPending(size_t pictures);
  void PairMarks();
  void DrawPrepared(Renderer& target, Prepared& p);
  const std::shared_ptr<SpriteImage>* Merged(Chunk& kept, const Chunk& marks, const Box& hole);
  const std::shared_ptr<SpriteImage>* Piece(Chunk& marks, const Box& box);
  void Trim(uint64_t frame);
  void Recount();

  int n_;
  std::vector<std::unique_ptr<Layer>> layers_;  // in the order made; Kept::layer indexes it
  std::vector<int> drawOrder_;                   // layers_ in drawing order
  std::vector<Kept> kept_;
  std::vector<uint32_t> freeKept_;
  size_t keptLive_ = 0;
  uint64_t nextSeq_ = 0;
  std::vector<Prepared> prepared_;
  size_t drawn_ = 0;  // prepared_ drawn so far this frame
  uint64_t frame_ = 0;  // of the last Prepare
  // Marks chunks with pending marks, in the order their first one came (some since drawn).
  struct Waiting {
    const Layer* layer;
    Chunk* chunk;
  };
  std::vector<Waiting> waiting_;
  size_t waitingDone_ = 0;  // waiting_ before this are drawn
  size_t pending_ = 0, pendingLimit_ = 16384;
  bool anyPairs_ = false;
  size_t budget_ = size_t{40} << 20;  // about three views at 1920 x 1080
  BakedStats stats_;
  // Draws the chunks; its kept copies (tiles at the chunks' scale, marks at each angle) are bounded.
  // A batch of marks may hold more while it is drawn: every angle of the seven blood pictures.
  // Frames a kept chunk's copy with its marks outlives its last drawing (walking to and fro).
  static constexpr uint64_t kMergedFrames = 120;
  // Pending mark pictures drawn per frame into chunks out of view.
  static constexpr size_t kDrainPerFrame = 200;
  static constexpr size_t kBakerCopiesBytes = size_t{16} << 20, kBakerBatchBytes = size_t{64} << 20;
  std::unique_ptr<SdlRenderer> baker_;
};

}  // namespace rf
