#include "platform/render/baked_layers.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/render/renderer.h"
#include "platform/render/renderer_sdl.h"
#include "platform/scene/log.h"

namespace rf {

namespace {

// The column fills the upper 32 bits and the row the lower 32. The cast through uint32_t stops a
// negative row from spreading its sign into the column: (1, -1) gives 0x00000001FFFFFFFF.
int64_t ChunkKey(int cx, int cy) { return (int64_t(cx) << 32) ^ int64_t(uint32_t(cy)); }

// Chunk coordinates are kept well inside int range, whatever the world coordinate.
int ChunkCoord(float v) {
  const float c = std::floor(v);
  // Written as a negation so that NaN, which fails every comparison, lands here too and never
  // reaches the cast to int.
  if (!(c > -1.0e8f)) return -100000000;
  if (c > 1.0e8f) return 100000000;
  return int(c);
}

// The world rectangle a picture may touch: the bounds of the turned rectangle, and a little more
// for the smoothing at its edges.
void Bounds(Vec2 center, float w, float h, float rotation, float pad, float& minX, float& minY, float& maxX,
            float& maxY) {
  const double a = double(rotation) * 3.14159265358979323846 / 180.0;
  const float c = float(std::fabs(std::cos(a))), s = float(std::fabs(std::sin(a)));
  const float hw = 0.5f * (w * c + h * s) + pad, hh = 0.5f * (w * s + h * c) + pad;
  minX = center.x - hw;
  maxX = center.x + hw;
  minY = center.y - hh;
  maxY = center.y + hh;
}

void Bounds(const BakedPicture& p, float pad, float& minX, float& minY, float& maxX, float& maxY) {
  Bounds(p.center, p.w, p.h, p.rotation, pad, minX, minY, maxX, maxY);
}

bool AllOpaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    // ANDing a row keeps the top alpha byte at FF only if each pixel has it, so one test per row
    // is enough.
    uint32_t all = 0xFF000000u;
    for (int x = 0; x < s->w; ++x) all &= row[x];
    if ((all & 0xFF000000u) != 0xFF000000u) return false;
  }
  return true;
}

}  // namespace

BakedLayers::BakedLayers(int chunkPixels) : n_(std::clamp(chunkPixels, 16, 2048)) {}

BakedLayers::~BakedLayers() = default;

// The scale is used only when the layer is created; a later call with another ppu gets the
// existing layer unchanged. Kept layers start at 0 and get their scale in Prepare.
int BakedLayers::LayerFor(float depth, int order, bool marks, float ppu) {
  for (size_t i = 0; i < layers_.size(); ++i) {
    const Layer& l = *layers_[i];
    if (l.depth == depth && l.order == order && l.marks == marks) return int(i);
  }
  auto layer = std::make_unique<Layer>();
  layer->depth = depth;
  layer->order = order;
  layer->marks = marks;
  layer->ppu = ppu;
  layers_.push_back(std::move(layer));
  const int index = int(layers_.size()) - 1;
  // Larger depth first, then smaller order; kept pictures before marks of the same depth and order.
  auto before = [this](int a, int b) {
    const Layer &x = *layers_[size_t(a)], &y = *layers_[size_t(b)];
    if (x.depth != y.depth) return x.depth > y.depth;
    if (x.order != y.order) return x.order < y.order;
    return !x.marks && y.marks;
  };
  // The comparison looks layers up by index, so the new one must already be in layers_.
  drawOrder_.insert(std::upper_bound(drawOrder_.begin(), drawOrder_.end(), index, before), index);
  return index;
}

// ------------------------------------------------------------------ kept pictures

uint32_t BakedLayers::AddKept(Handle object, const BakedPicture& p) {
  uint32_t id;
  // Slots of removed pictures are reused, so a caller must drop its id after RemoveKept or it may
  // reach a different picture.
  if (!freeKept_.empty()) {
    id = freeKept_.back();
    freeKept_.pop_back();
  } else {
    id = uint32_t(kept_.size());
    kept_.emplace_back();
  }
  Kept& k = kept_[id];
  k.object = object;
  k.picture = p;
  // The sequence number, not the id, decides stacking within a layer: a reused slot still goes on
  // top of older pictures.
  k.seq = nextSeq_++;
  k.layer = LayerFor(p.depth, p.order, false, 0.0f);
  ++layers_[size_t(k.layer)]->items;
  ++keptLive_;
  Place(id);
  return id;
}

void BakedLayers::UpdateKept(uint32_t id, const BakedPicture& p) {
  if (id >= kept_.size() || kept_[id].layer < 0) return;
  // Must come before the layer changes, because Unplace looks for the chunks in the layer the
  // picture still names. The sequence number is kept, so an update does not raise the picture
  // above its neighbours.
  Unplace(id);
  Kept& k = kept_[id];
  --layers_[size_t(k.layer)]->items;
  k.picture = p;
  k.layer = LayerFor(p.depth, p.order, false, 0.0f);
  ++layers_[size_t(k.layer)]->items;
  Place(id);
}

void BakedLayers::RemoveKept(uint32_t id) {
  if (id >= kept_.size() || kept_[id].layer < 0) return;
  Unplace(id);
  Kept& k = kept_[id];
  --layers_[size_t(k.layer)]->items;
  // A negative layer marks the slot as free. It makes a second removal return early, so the same
  // id cannot enter the free list twice.
  k.layer = -1;
  k.object = {};
  k.picture = {};
  freeKept_.push_back(id);
  --keptLive_;
}

const BakedPicture* BakedLayers::KeptAt(uint32_t id, Handle* object) const {
  if (id >= kept_.size() || kept_[id].layer < 0) return nullptr;
  if (object) *object = kept_[id].object;
  return &kept_[id].picture;
}

// Enters the picture in the chunks it touches (a layer without a scale yet places it when it gets one).
void BakedLayers::Place(uint32_t id) {
  Kept& k = kept_[id];
  Layer& layer = *layers_[size_t(k.layer)];
  k.chunks.clear();
  if (!(layer.ppu > 0) || k.picture.image.Empty()) return;
  // Chunk side in world units: 256 pixels at 64 per unit make 4 units, so a picture spanning x 3
  // to 5 enters columns 0 and 1.
  const float side = float(n_) / layer.ppu;
  float minX, minY, maxX, maxY;
  Bounds(k.picture, 1.5f / layer.ppu, minX, minY, maxX, maxY);
  if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return;
  const int cx0 = ChunkCoord(minX / side), cx1 = ChunkCoord(maxX / side);
  const int cy0 = ChunkCoord(minY / side), cy1 = ChunkCoord(maxY / side);
  if (int64_t(cx1 - cx0 + 1) * int64_t(cy1 - cy0 + 1) > 4096) return;  // absurdly large: not drawn
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) {
      const int64_t key = ChunkKey(cx, cy);
      auto [it, added] = layer.chunks.try_emplace(key);
      Chunk& c = it->second;
      if (added) {
        c.cx = cx;
        c.cy = cy;
      }
      // Oldest first: a picture placed again keeps its place among the others.
      auto at = std::lower_bound(c.items.begin(), c.items.end(), k.seq,
                                 [this](uint32_t item, uint64_t seq) { return kept_[item].seq < seq; });
      c.items.insert(at, id);
      c.dirty = true;
      // Remembered so that Unplace can find these chunks without working out the bounds again.
      k.chunks.push_back(key);
    }
}

void BakedLayers::Unplace(uint32_t id) {
  Kept& k = kept_[id];
  Layer& layer = *layers_[size_t(k.layer)];
  for (int64_t key : k.chunks) {
    auto it = layer.chunks.find(key);
    if (it == layer.chunks.end()) continue;
    Chunk& c = it->second;
    std::erase(c.items, id);
    c.dirty = true;
    // An emptied chunk goes away with its pixels, so Prepare has nothing to draw there.
    if (c.items.empty()) layer.chunks.erase(it);
  }
  k.chunks.clear();
}

void BakedLayers::Rescale(Layer& layer, float ppu) {
  layer.ppu = ppu;
  // Old chunks are laid out for the old scale, so all are dropped; Place then clears each
  // picture's stale keys and enters it afresh.
  layer.chunks.clear();
  for (uint32_t id = 0; id < kept_.size(); ++id)
    if (kept_[id].layer >= 0 && layers_[size_t(kept_[id].layer)].get() == &layer) Place(id);
}

// ------------------------------------------------------------------ pixels

bool BakedLayers::EnsurePixels(Chunk& c) {
  if (c.image) return true;
  // This format has alpha in the top byte of each 32-bit pixel, which AllOpaque relies on.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n_, n_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    LogLine(std::string("render: no memory for a pre-rendered chunk (") + SDL_GetError() + ")");
    return false;
  }
  c.image = std::make_shared<SpriteImage>(s);
  return true;
}

// Draws a picture into a chunk exactly as the world draws it onto the screen, the chunk's top-left
// corner standing for the screen's.
void BakedLayers::DrawInto(SdlRenderer& baker, const Layer& layer, const Chunk& c, const BakedPicture& p) {
  const float ppu = layer.ppu;
  // World y grows upward and pixel y downward, so the chunk's top edge is row cy + 1. With 256
  // pixels, 64 per unit and chunk (1, 0), a center at (5, 1) lands at pixel (64, 192).
  const float x = p.center.x * ppu - float(c.cx) * float(n_), y = float(c.cy + 1) * float(n_) - p.center.y * ppu;
  const float w = p.w * ppu, h = p.h * ppu;
  RectF dst{x - 0.5f * w, y - 0.5f * h, w, h};
  if (std::fmod(p.rotation, 90.0f) == 0.0f) {
    // Whole pixels, so neighbouring tiles meet without seams.
    const float x0 = std::round(dst.x), y0 = std::round(dst.y);
    // The size comes from the rounded edges, not from rounding the width: a tile from 10.4 to 20.8
    // covers 10 to 21, and its neighbour starting at 20.8 begins at 21.
    dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
  }
  baker.DrawSprite(p.image, dst, p.rotation, p.tint, p.flipX);
}

// One renderer draws every chunk, moved from chunk to chunk, so a picture scaled or turned for one
// chunk is not scaled or turned again for the next (a mark over four chunks, a tile in every chunk).
SdlRenderer* BakedLayers::BakerOn(SDL_Surface* s) {
  std::string error;
  if (!baker_) {
    baker_ = SdlRenderer::OnSurface(s, &error);
    if (baker_) baker_->SetScaledCacheBudget(kBakerCopiesBytes);
  } else if (!baker_->Retarget(s, &error)) {
    baker_.reset();
  }
  if (!baker_) LogLine("render: cannot draw into a pre-rendered chunk: " + error);
  return baker_.get();
}

void BakedLayers::Render(Layer& layer, Chunk& c) {
  c.dirty = false;
  if (!EnsurePixels(c)) return;
  SDL_Surface* s = c.image->Surface();
  SDL_FillRect(s, nullptr, 0);
  SdlRenderer* baker = BakerOn(s);
  if (!baker) return;
  for (uint32_t id : c.items) DrawInto(*baker, layer, c, kept_[id].picture);
  baker->EndFrame();
  c.image->PixelsChanged(AllOpaque(s));
  ++stats_.chunksRendered;
}

// ------------------------------------------------------------------ marks

void BakedLayers::Stamp(const std::vector<BakedPicture>& marks, float pixelsPerUnit) {
  if (marks.empty() || !(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return;
  for (const BakedPicture& p : marks) {
    if (p.image.Empty()) continue;
    Layer& layer = *layers_[size_t(LayerFor(p.depth, p.order, true, pixelsPerUnit))];
    const float side = float(n_) / layer.ppu;
    float minX, minY, maxX, maxY;
    Bounds(p, 1.5f / layer.ppu, minX, minY, maxX, maxY);
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) continue;
    const int cx0 = ChunkCoord(minX / side), cx1 = ChunkCoord(maxX / side);
    const int cy0 = ChunkCoord(minY / side), cy1 = ChunkCoord(maxY / side);
    if (int64_t(cx1 - cx0 + 1) * int64_t(cy1 - cy0 + 1) > 64) continue;  // not a mark: far too large
    for (int cy = cy0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx) {
        auto [it, added] = layer.chunks.try_emplace(ChunkKey(cx, cy));
        Chunk& c = it->second;
        if (added) {
          c.cx = cx;
          c.cy = cy;
          c.dirty = false;
        }
        if (c.pending.empty()) waiting_.push_back({&layer, &c});
        c.pending.push_back(p);
        ++pending_;
      }
    ++stats_.marksStamped;
  }
  if (pending_ > pendingLimit_) DrainPending(pending_ - pendingLimit_);
  Recount();
}

// Draws a marks chunk's pending marks into it in the order they came: all, or the `most` oldest.
// Returns how many went.
size_t BakedLayers::DrawPending(const Layer& layer, Chunk& c, size_t most) {
  const size_t n = std::min(most, c.pending.size());
  if (n == 0) return 0;
  pending_ -= n;
  std::vector<BakedPicture> marks;
  if (n == c.pending.size()) {
    marks.swap(c.pending);  // gives back the list's memory too
  } else {
    marks.assign(std::make_move_iterator(c.pending.begin()), std::make_move_iterator(c.pending.begin() + ptrdiff_t(n)));
    c.pending.erase(c.pending.begin(), c.pending.begin() + ptrdiff_t(n));
  }
  if (!EnsurePixels(c)) return n;
  SdlRenderer* baker = BakerOn(c.image->Surface());
  if (!baker) return n;
  // Marks at every angle need more turned copies at once than the chunks' pictures keep between
  // frames: while marks wait, each is turned once for all of them; the extra goes when none is left.
  baker->SetScaledCacheBudget(kBakerBatchBytes);
  for (const BakedPicture& p : marks) DrawInto(*baker, layer, c, p);
  baker->EndFrame();
  c.image->PixelsChanged(false);
  if (pending_ == 0) baker->SetScaledCacheBudget(kBakerCopiesBytes);
  return n;
}

// Draws `pictures` of the waiting marks, those of the chunks that waited longest first.
void BakedLayers::DrainPending(size_t pictures) {
  size_t drawn = 0;
  for (size_t i = waitingDone_; i < waiting_.size() && drawn < pictures; ++i)
    drawn += DrawPending(*waiting_[i].layer, *waiting_[i].chunk, pictures - drawn);
  while (waitingDone_ < waiting_.size() && waiting_[waitingDone_].chunk->pending.empty()) ++waitingDone_;
  if (waitingDone_ == waiting_.size()) {
    waiting_.clear();
    waitingDone_ = 0;
  }
}

void BakedLayers::ClearMarks() {
  prepared_.clear();
  drawn_ = 0;
  waiting_.clear();
  waitingDone_ = 0;
  pending_ = 0;
  for (auto& layer : layers_)
    if (layer->marks) layer->chunks.clear();
  Recount();
}

// ------------------------------------------------------------------ drawing

void BakedLayers::Prepare(Vec2 center, float ppu, PointF targetSize, uint64_t frame) {
  prepared_.clear();
  drawn_ = 0;
  anyPairs_ = false;
  stats_.chunksDrawn = 0;
  stats_.chunksMerged = 0;
  if (!(ppu > 0) || !std::isfinite(ppu)) return;
  auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(a)); };
  const float halfW = 0.5f * targetSize.x / ppu, halfH = 0.5f * targetSize.y / ppu;
  for (int index : drawOrder_) {
    Layer& layer = *layers_[size_t(index)];
    if (!layer.marks && layer.items == 0) continue;
    if (!layer.marks && !same(layer.ppu, ppu)) Rescale(layer, ppu);
    if (layer.chunks.empty()) continue;
    const float lp = layer.ppu, side = float(n_) / lp;
    const int cx0 = ChunkCoord((center.x - halfW) / side), cx1 = ChunkCoord((center.x + halfW) / side);
    const int cy0 = ChunkCoord((center.y - halfH) / side), cy1 = ChunkCoord((center.y + halfH) / side);
    // The screen position of world (0, 0) in whole pixels: every chunk lands a whole number of chunk
    // sides from it, so neighbours meet exactly.
    const bool exact = same(lp, ppu);
    const float ox = std::round(targetSize.x * 0.5f - center.x * ppu), oy = std::round(targetSize.y * 0.5f + center.y * ppu);
    auto visit = [&](Chunk& c) {
      if (!layer.marks && (c.dirty || !c.image)) Render(layer, c);
      if (layer.marks) DrawPending(layer, c, SIZE_MAX);
      if (!c.image) return;
      c.lastDrawn = frame;
      RectF dst;
      if (exact) {
        dst = {ox + float(c.cx) * float(n_), oy - float(c.cy + 1) * float(n_), float(n_), float(n_)};
      } else {
        // Marks made at another scale: stretched to where their chunk lies now.
        const float x0 = std::round(targetSize.x * 0.5f + (float(c.cx) * side - center.x) * ppu);
        const float x1 = std::round(targetSize.x * 0.5f + (float(c.cx + 1) * side - center.x) * ppu);
        const float y0 = std::round(targetSize.y * 0.5f - (float(c.cy + 1) * side - center.y) * ppu);
        const float y1 = std::round(targetSize.y * 0.5f - (float(c.cy) * side - center.y) * ppu);
        dst = {x0, y0, x1 - x0, y1 - y0};
      }
      prepared_.push_back({&layer, &c, dst, exact, -1, false, Box{}});
    };
    if (int64_t(cx1 - cx0 + 1) * int64_t(cy1 - cy0 + 1) > int64_t(layer.chunks.size())) {
      // A view wider than the layer's chunks: walk the chunks instead.
      for (auto& [key, c] : layer.chunks)
        if (c.cx >= cx0 && c.cx <= cx1 && c.cy >= cy0 && c.cy <= cy1) visit(c);
    } else {
      for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx)
          if (auto it = layer.chunks.find(ChunkKey(cx, cy)); it != layer.chunks.end()) visit(it->second);
    }
  }
  stats_.chunksDrawn = int(prepared_.size());
  // Marks out of view are drawn a few at a time, so they are there before they are seen.
  if (pending_ > 0) DrainPending(kDrainPerFrame);
  frame_ = frame;
  PairMarks();
  Trim(frame);
  Recount();
}

// A marks chunk pairs with the chunk drawn just before it at the same place, when that is a kept one
// and both are at the view's scale: nothing else of the layers comes between them there.
void BakedLayers::PairMarks() {
  anyPairs_ = false;
  for (size_t i = 0; i < prepared_.size(); ++i) {
    Prepared& m = prepared_[i];
    if (!m.layer->marks || !m.exact) continue;
    for (size_t j = i; j-- > 0;) {
      Prepared& k = prepared_[j];
      if (k.chunk->cx != m.chunk->cx || k.chunk->cy != m.chunk->cy) continue;
      if (!k.layer->marks && k.exact && k.marksOver < 0) {
        k.marksOver = int(i);
        m.drawnWith = true;
        anyPairs_ = true;
      }
      break;
    }
  }
}

void BakedLayers::NoteSprite(float depth, int order, Vec2 center, float w, float h, float rotation) {
  if (!anyPairs_) return;
  // Drawn after a layer when the layer comes before it in the drawing order (see DrawBefore).
  auto before = [depth, order](const Layer& l) { return l.depth > depth || (l.depth == depth && l.order <= order); };
  for (Prepared& k : prepared_) {
    if (k.marksOver < 0) continue;
    Prepared& m = prepared_[size_t(k.marksOver)];
    if (!before(*k.layer) || before(*m.layer)) continue;  // not drawn between the two
    // Its bounds in the chunk's pixels (y down), a pixel or two to spare for the smoothing.
    const float ppu = k.layer->ppu, side = float(n_) / ppu;
    float minX, minY, maxX, maxY;
    Bounds(center, w, h, rotation, 2.0f / ppu, minX, minY, maxX, maxY);
    const float left = (minX - float(k.chunk->cx) * side) * ppu, right = (maxX - float(k.chunk->cx) * side) * ppu;
    const float top = (float(k.chunk->cy + 1) * side - maxY) * ppu, bottom = (float(k.chunk->cy + 1) * side - minY) * ppu;
    if (!(left < float(n_) && right > 0.0f && top < float(n_) && bottom > 0.0f)) {
      if (!std::isfinite(left + right + top + bottom)) k.hole = {0, 0, n_, n_};  // no telling where: all of it
      continue;
    }
    const Box b{std::max(0, int(std::floor(left))), std::max(0, int(std::floor(top))),
                std::min(n_, int(std::ceil(right)) + 1), std::min(n_, int(std::ceil(bottom)) + 1)};
    k.hole = k.hole.Empty() ? b
                            : Box{std::min(k.hole.x0, b.x0), std::min(k.hole.y0, b.y0), std::max(k.hole.x1, b.x1),
                                  std::max(k.hole.y1, b.y1)};
  }
}

void BakedLayers::DrawPrepared(Renderer& target, Prepared& p) {
  if (p.drawnWith) {
    // Marks drawn with the kept chunk before them; those over the sprites between come now.
    if (p.hole.Empty()) return;
    if (const auto* piece = Piece(*p.chunk, p.hole)) {
      const Box& b = p.hole;
      target.DrawSprite(Sprite(*piece), {p.dst.x + float(b.x0), p.dst.y + float(b.y0), float(b.x1 - b.x0), float(b.y1 - b.y0)},
                        0.0f, Rgba{}, false);
    }
    return;
  }
  const std::shared_ptr<SpriteImage>* image = &p.chunk->image;
  if (p.marksOver >= 0) {
    Prepared& m = prepared_[size_t(p.marksOver)];
    // Sprites between over most of the chunk: the two are simply drawn apart.
    const Box& h = p.hole;
    const bool most = !h.Empty() && int64_t(h.x1 - h.x0) * (h.y1 - h.y0) * 2 > int64_t(n_) * n_;
    const auto* merged = most ? nullptr : Merged(*p.chunk, *m.chunk, h);
    // The piece over the sprites is made now, so that a chunk drawn merged never lacks it.
    if (merged && (h.Empty() || Piece(*m.chunk, h))) {
      image = merged;
      m.hole = h;
      ++stats_.chunksMerged;
    } else {
      m.drawnWith = false;  // drawn on its own after all
    }
  }
  target.DrawSprite(Sprite(*image), p.dst, 0.0f, Rgba{}, false);
}

// The piece of a marks chunk inside `box`, cut again only when the chunk or the box changed.
const std::shared_ptr<SpriteImage>* BakedLayers::Piece(Chunk& marks, const Box& box) {
  marks.pieceDrawn = frame_;
  const SpriteImage& m = *marks.image;
  if (marks.piece && marks.pieceVersion == m.Version() && marks.pieceBox == box) return &marks.piece;
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    marks.piece.reset();
    return nullptr;
  }
  const SDL_Surface* from = m.Surface();
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<const uint8_t*>(from->pixels) + (box.y0 + y) * from->pitch + box.x0 * 4, size_t(w) * 4);
  marks.piece = std::make_shared<SpriteImage>(s);
  marks.pieceVersion = m.Version();
  marks.pieceBox = box;
  return &marks.piece;
}

// The kept chunk with the marks chunk of its place blended over it, as the target would blend it;
// made again only when either changed. Null when it cannot be made.
const std::shared_ptr<SpriteImage>* BakedLayers::Merged(Chunk& kept, const Chunk& marks, const Box& hole) {
  kept.mergedDrawn = frame_;
  const SpriteImage& k = *kept.image;
  const SpriteImage& m = *marks.image;
  if (kept.merged && kept.mergedFrom == k.Version() && kept.mergedMarksId == m.Id() &&
      kept.mergedMarksVersion == m.Version() && kept.mergedHole == hole)
    return &kept.merged;
  if (!kept.merged) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n_, n_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    kept.merged = std::make_shared<SpriteImage>(s);
  }
  SDL_Surface* out = kept.merged->Surface();
  const SDL_Surface* from = k.Surface();
  for (int y = 0; y < n_; ++y)
    std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch,
                static_cast<const uint8_t*>(from->pixels) + y * from->pitch, size_t(n_) * 4);
  SdlRenderer* baker = BakerOn(out);
  if (!baker) {
    kept.merged.reset();
    return nullptr;
  }
  baker->DrawSprite(Sprite(marks.image), {0.0f, 0.0f, float(n_), float(n_)}, 0.0f, Rgba{}, false);
  baker->EndFrame();
  // The marks over the sprites drawn between come later, with their piece: here the chunk stays bare.
  for (int y = hole.y0; y < hole.y1; ++y)
    std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch + hole.x0 * 4,
                static_cast<const uint8_t*>(from->pixels) + y * from->pitch + hole.x0 * 4, size_t(hole.x1 - hole.x0) * 4);
  kept.merged->PixelsChanged(k.Opaque());
  kept.mergedFrom = k.Version();
  kept.mergedMarksId = m.Id();
  kept.mergedMarksVersion = m.Version();
  kept.mergedHole = hole;
  return &kept.merged;
}

void BakedLayers::DrawBefore(Renderer& target, float depth, int order) {
  while (drawn_ < prepared_.size()) {
    const Layer& l = *prepared_[drawn_].layer;
    if (!(l.depth > depth || (l.depth == depth && l.order <= order))) return;
    DrawPrepared(target, prepared_[drawn_++]);
  }
}

void BakedLayers::DrawRest(Renderer& target) {
  while (drawn_ < prepared_.size()) DrawPrepared(target, prepared_[drawn_++]);
}

// Kept chunks not drawn lately give their pixels back once they hold more than the budget.
void BakedLayers::Trim(uint64_t frame) {
  size_t bytes = 0;
  std::vector<std::pair<uint64_t, Chunk*>> idle;
  const size_t chunkBytes = size_t(n_) * size_t(n_) * 4;
  for (auto& layer : layers_) {
    if (layer->marks) {
      for (auto& [key, c] : layer->chunks)
        if (c.piece && c.pieceDrawn + kMergedFrames < frame) c.piece.reset();
      continue;
    }
    for (auto& [key, c] : layer->chunks) {
      // A chunk drawn with its marks keeps that copy only while it is in view or near it in time.
      if (c.merged && (!c.image || c.mergedDrawn + kMergedFrames < frame)) c.merged.reset();
      if (c.merged) bytes += chunkBytes;
      if (!c.image) continue;
      bytes += chunkBytes;
      if (c.lastDrawn != frame) idle.emplace_back(c.lastDrawn, &c);
    }
  }
  if (bytes <= budget_) return;
  std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [when, c] : idle) {
    if (bytes <= budget_ - std::min(budget_, budget_ / 4)) break;
    c->image.reset();
    c->dirty = true;
    bytes -= chunkBytes;
    if (c->merged) {
      c->merged.reset();
      bytes -= chunkBytes;
    }
  }
}

void BakedLayers::Recount() {
  stats_.layers = layers_.size();
  stats_.chunks = 0;
  stats_.chunkBytes = 0;
  for (auto& layer : layers_)
    for (auto& [key, c] : layer->chunks) {
      ++stats_.chunks;
      if (c.image) stats_.chunkBytes += size_t(n_) * size_t(n_) * 4;
      if (c.merged) stats_.chunkBytes += size_t(n_) * size_t(n_) * 4;
    }
}

}  // namespace rf
