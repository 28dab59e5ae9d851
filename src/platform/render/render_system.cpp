/*
 * Finds which sprites the camera sees, tells their objects when that changes, and draws the world
 * in depth order. Plain sprites get a slot in entries_ and a parallel one in cull_, and sit in a
 * hashed grid of square cells or, when too large, in big_; baked pictures and marks go to
 * BakedLayers instead. A frame stamps waiting marks, rereads moved transforms, collects what meets
 * the view, runs the visibility hooks and then draws. The cell and object lists link entries by
 * index plus one, so 0 ends a list.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_sdl.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/scene/view_camera.h"

namespace rf {

namespace {

// Values CellKey cannot produce: they would need a cell x of -2^31, while CellCoord keeps
// coordinates within 250 million either way. kBigCell marks an entry held in big_, kNoCell one
// that is placed nowhere.
constexpr int64_t kBigCell = std::numeric_limits<int64_t>::min();
constexpr int64_t kNoCell = std::numeric_limits<int64_t>::min() + 1;
constexpr float kCellLimit = 1.0e9f;  // cell coordinates are clamped to keep keys apart

// Key of visibleObjects_, with the index in the high half. HandleKey further down, used for
// flashingUntil_, has the halves the other way round, so the two must not be mixed.
uint64_t ObjectKey(Handle h) { return (uint64_t(h.index) << 32) | h.generation; }

// The x cell fills the high 32 bits and the y cell the low ones. Going through uint32_t keeps a
// negative y from spreading its sign bits into x; Collect takes the key apart again.
int64_t CellKey(int64_t cx, int64_t cy) { return (cx << 32) ^ int64_t(uint32_t(cy)); }

int32_t CellCoord(float v, float cellSize) {
  float c = std::floor(v / cellSize);
  return int32_t(std::clamp(c, -kCellLimit / 4, kCellLimit / 4));
}

// True when the circle (x, y, r) shares area with the rectangle.
bool CircleMeetsRect(float x, float y, float r, float minX, float minY, float maxX, float maxY) {
  // Written as a negation so that a NaN radius counts as meeting nothing, like zero.
  if (!(r > 0)) return false;
  float dx = std::max({minX - x, 0.0f, x - maxX});
  float dy = std::max({minY - y, 0.0f, y - maxY});
  return dx * dx + dy * dy < r * r;
}

}  // namespace

// Clamps each channel and rounds it to the nearest step: 0.5 gives 127.5 and so 128. NaN fails the
// first test and becomes 0.
Rgba ToRgba(const Color& c) {
  auto b = [](float v) {
    if (!(v > 0)) return uint8_t(0);
    if (v >= 1) return uint8_t(255);
    return uint8_t(std::lround(v * 255.0f));
  };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

ScreenMapping MapView(const Engine::View& view, PointF targetSize) {
  ScreenMapping m;
  m.center = view.center;
  m.targetSize = targetSize;
  float half = view.halfSize.y;
  // The scale comes from the height alone: 720 pixels over a half height of 5 units give 72 pixels
  // per unit. An empty view or target gets 1, so there is no division by zero.
  m.pixelsPerUnit = half > 0 && targetSize.y > 0 ? targetSize.y / (2.0f * half) : 1.0f;
  return m;
}

RenderSystem::RenderSystem(Engine& engine, RenderSystemDef def) : engine_(engine), def_(def) {
  // CellCoord divides by the cell size, so zero, negative and NaN sizes are replaced.
  if (!(def_.cellSize > 0)) def_.cellSize = 4.0f;
  SpriteCacheDef sd;
  sd.assetsRoot = engine.assetsDir();
  sd.log = [](std::string_view line) { LogLine(line); };
  sprites_ = std::make_unique<SpriteCache>(sd);
  entries_.reserve(256);
  cull_.reserve(256);
  baked_ = std::make_unique<BakedLayers>();
}

RenderSystem::~RenderSystem() = default;

// ------------------------------------------------------------------ the grid

int64_t RenderSystem::CellOf(float x, float y) const {
  return CellKey(CellCoord(x, def_.cellSize), CellCoord(y, def_.cellSize));
}

namespace {
constexpr int64_t kFreeCell = std::numeric_limits<int64_t>::min() + 2;  // no cell key is this
constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();
size_t CellHash(int64_t key) {
  uint64_t h = uint64_t(key) * 0x9E3779B97F4A7C15ull;
  return size_t(h ^ (h >> 29));
}
}  // namespace

// Linear probing from the hashed place. The mask works because the table's size is a power of two,
// and the loop ends because AddCell keeps at least half of the slots free. Cells without sprites
// keep their key, so a run of probes passes over them.
uint32_t RenderSystem::FindCell(int64_t key) const {
  if (cells_.empty()) return kNoSlot;
  const size_t mask = cells_.size() - 1;
  for (size_t i = CellHash(key) & mask;; i = (i + 1) & mask) {
    if (cells_[i].key == key) return uint32_t(i);
    if (cells_[i].key == kFreeCell) return kNoSlot;
  }
}

// The key must not be in the table yet; Place checks with FindCell first. The new cell counts as
// empty until Place puts a sprite into it.
uint32_t RenderSystem::AddCell(int64_t key) {
  // Keeps the table at most half full: with 64 slots the 33rd cell causes a rebuild. The first
  // cell of all also lands here, as the table starts without slots.
  if ((cellsUsed_ + 1) * 2 > cells_.size()) RebuildCells();
  const size_t mask = cells_.size() - 1;
  size_t i = CellHash(key) & mask;
  while (cells_[i].key != kFreeCell) i = (i + 1) & mask;
  cells_[i] = Cell{key, 0, 0};
  ++cellsUsed_;
  ++emptyCells_;
  return uint32_t(i);
}

// Single cells cannot be dropped in place, since a hole would cut off keys probed past it, so the
// whole table is hashed again. Slot numbers and Cell references taken before the call are stale
// after it.
void RenderSystem::RebuildCells() {
  // The cells holding sprites are kept (their lists run through the entries, so they move whole);
  // emptied ones go. The table keeps its size unless the cells kept need more room.
  cellScratch_.clear();
  for (const Cell& c : cells_)
    if (c.key != kFreeCell && c.count > 0) cellScratch_.push_back(c);
  // At most a quarter of the slots are taken afterwards: 32 kept cells ask for 132 slots and get
  // 256, while 10 fit into 64.
  size_t capacity = 64;
  while (capacity < (cellScratch_.size() + 1) * 4) capacity *= 2;
  capacity = std::max(capacity, cells_.size());
  cells_.assign(capacity, Cell{kFreeCell, 0, 0});
  const size_t mask = capacity - 1;
  for (const Cell& c : cellScratch_) {
    size_t i = CellHash(c.key) & mask;
    while (cells_[i].key != kFreeCell) i = (i + 1) & mask;
    cells_[i] = c;
  }
  cellsUsed_ = cellScratch_.size();
  emptyCells_ = 0;
}

// Puts an entry that is in no list into the grid or into big_. The entry remembers its cell's key,
// not the slot, because a rebuild moves slots.
void RenderSystem::Place(uint32_t index, int64_t cell) {
  Entry& e = entries_[index];
  e.cell = cell;
  if (cell == kBigCell) {
    e.slotInCell = uint32_t(big_.size());
    big_.push_back(index);
    return;
  }
  uint32_t slot = FindCell(cell);
  if (slot == kNoSlot) slot = AddCell(cell);
  Cell& c = cells_[slot];
  if (c.count++ == 0) --emptyCells_;
  Cull& me = cull_[index];
  // New entries go to the head of the cell's list, which takes the same time however many sprites
  // the cell holds.
  me.prevInCell = 0;
  me.nextInCell = c.first;
  if (c.first) cull_[c.first - 1].prevInCell = index + 1;
  c.first = index + 1;
}

void RenderSystem::Unplace(uint32_t index) {
  Entry& e = entries_[index];
  if (e.cell == kNoCell) return;
  if (e.cell == kBigCell) {
    // The last entry of big_ fills the gap and learns its new place. This also holds when the
    // entry being removed is itself the last one.
    uint32_t last = big_.back();
    big_[e.slotInCell] = last;
    entries_[last].slotInCell = e.slotInCell;
    big_.pop_back();
    e.cell = kNoCell;
    return;
  }
  const uint32_t slot = FindCell(e.cell);
  e.cell = kNoCell;
  if (slot == kNoSlot) return;
  Cell& c = cells_[slot];
  Cull& me = cull_[index];
  if (me.prevInCell) cull_[me.prevInCell - 1].nextInCell = me.nextInCell;
  else c.first = me.nextInCell;
  if (me.nextInCell) cull_[me.nextInCell - 1].prevInCell = me.prevInCell;
  me.prevInCell = me.nextInCell = 0;
  // Emptied cells stay (sprites move back and forth across cell borders) until they are more than
  // half of all cells.
  if (--c.count == 0 && ++emptyCells_ > std::max<size_t>(64, cellsUsed_ / 2)) RebuildCells();
}

// Copies position, radius and depth from the object and moves the entry to another cell when its
// key changed. Culling and sorting work on these copies, so a transform change has no effect on
// them until this runs.
void RenderSystem::Refresh(uint32_t index) {
  Entry& e = entries_[index];
  if (!e.sprite) return;
  GameObject* o = engine_.Get(e.object);
  if (!o) return;
  Vec2 p = o->Position();
  e.x = p.x;
  e.y = p.y;
  e.radius = e.sprite->BoundingRadius();
  e.depth = o->Depth();
  Cull& c = cull_[index];
  c.x = e.x;
  c.y = e.y;
  c.radius = e.radius;
  c.refreshed = pass_;
  bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(e.radius);
  // A sprite stays in the grid while its diameter fits a cell, so it reaches at most half a cell
  // past its centre's cell; Collect pads the view by that much. With cells of 4 units a radius of
  // 2 stays in and 2.5 goes to big_. Non-finite values go to big_ too, as they have no cell.
  int64_t cell = !finite || 2.0f * e.radius > def_.cellSize ? kBigCell : CellOf(p.x, p.y);
  if (cell == e.cell) return;
  Unplace(index);
  Place(index, cell);
}

// Gives the sprite a slot, reusing a freed one if possible, links it to its object and places it
// by its current transform. Registering twice does nothing. A baked sprite takes the other path
// and gets no entry here.
void RenderSystem::Register(SpriteRenderer& s) {
  if (s.renderEntry >= 0) return;
  if (Bakes(s)) {
    RegisterBaked(s);
    return;
  }
  uint32_t index;
  if (!freeEntries_.empty()) {
    index = freeEntries_.back();
    freeEntries_.pop_back();
  } else {
    index = uint32_t(entries_.size());
    entries_.emplace_back();
    cull_.emplace_back();
  }
  Entry& e = entries_[index];
  e.sprite = &s;
  e.object = s.object().handle();
  // Slots are reused but sequence numbers are not, so ties in drawing and the order of hooks
  // follow registration.
  e.seq = nextSeq_++;
  e.cell = kNoCell;
  uint32_t& first = ObjectSprites(e.object);
  e.nextInObject = first;
  first = index + 1;
  // Clears the stamp left by the slot's former sprite; otherwise the new one could pass for a
  // sprite that was in view in the last pass.
  cull_[index] = Cull{};
  cull_[index].live = true;
  cull_[index].seq = e.seq;
  s.renderEntry = int(index);
  s.visible = false;
  ++stats_.registered;
  Refresh(index);
}

void RenderSystem::Unregister(SpriteRenderer& s) {
  // Here -1 means not baked, -2 a mark waiting to be stamped, and 0 or more the id of a kept
  // picture.
  if (s.bakeEntry != -1) {
    UnregisterBaked(s);
    return;
  }
  if (s.renderEntry < 0 || size_t(s.renderEntry) >= entries_.size()) return;
  uint32_t index = uint32_t(s.renderEntry);
  Entry& e = entries_[index];
  if (e.sprite != &s) return;
  Unplace(index);
  // The object is queued instead of notified at once: the next UpdateVisibility looks at its
  // remaining sprites and decides whether it went out of view.
  if (s.visible) {
    s.visible = false;
    affected_.push_back(e.object);
  }
  for (uint32_t* link = &ObjectSprites(e.object); *link; link = &entries_[*link - 1].nextInObject)
    if (*link == index + 1) {
      *link = e.nextInObject;
      break;
    }
  e.nextInObject = 0;
  cull_[index].live = false;
  e.sprite = nullptr;
  e.object = {};
  // Makes the reference to this slot in lastVisible_ stale, so the next pass does not take a new
  // sprite in the slot for the old one.
  ++e.generation;
  e.image = {};
  e.loadedPath.clear();
  freeEntries_.push_back(index);
  s.renderEntry = -1;
  --stats_.registered;
}

// Appends the entries whose bounding circle meets the view. Candidates come from the cells around
// it and from big_; each entry is in one list, so none comes twice. The order is that of the grid,
// and callers sort.
void RenderSystem::Collect(const WorldRect& v, std::vector<uint32_t>& out, bool freshThisPass) {
  scratch_.clear();
  const float cs = def_.cellSize, pad = 0.5f * cs;
  int64_t cx0 = CellCoord(v.minX - pad, cs), cx1 = CellCoord(v.maxX + pad, cs);
  int64_t cy0 = CellCoord(v.minY - pad, cs), cy1 = CellCoord(v.maxY + pad, cs);
  // Number of cell lookups the view would need. With cells of 4, a view from (0, 0) to (16, 9) is
  // padded to -2..18 by -2..11, which is 6 x 4 = 24 cells. It is a double because a huge view
  // could overflow an integer product.
  double span = double(cx1 - cx0 + 1) * double(cy1 - cy0 + 1);
  auto take = [this](const Cell& c) {
    for (uint32_t k = c.first; k; k = cull_[k - 1].nextInCell) scratch_.push_back(k - 1);
  };
  if (span > double(cellsUsed_)) {
    // A view wider than the occupied cells (zoomed far out): walk the occupied ones instead.
    for (const Cell& c : cells_) {
      if (c.key == kFreeCell || c.count == 0) continue;
      int64_t cx = c.key >> 32;
      // The cast to int32_t brings back the sign of y that CellKey stripped.
      int64_t cy = int64_t(int32_t(uint32_t(c.key & 0xffffffff)));
      if (cx >= cx0 && cx <= cx1 && cy >= cy0 && cy <= cy1) take(c);
    }
  } else {
    for (int64_t cy = cy0; cy <= cy1; ++cy)
      for (int64_t cx = cx0; cx <= cx1; ++cx)
        if (uint32_t slot = FindCell(CellKey(cx, cy)); slot != kNoSlot) take(cells_[slot]);
  }
  scratch_.insert(scratch_.end(), big_.begin(), big_.end());
  stats_.candidates = int(scratch_.size());
  // The candidates were copied out first because Refresh may move an entry to another cell or
  // rebuild the table, which would break a walk along the live lists.
  for (uint32_t i : scratch_) {
    // In or near the view: read the transform as it is now (unless read moments ago in this pass).
    if (!freshThisPass || cull_[i].refreshed != pass_) Refresh(i);
    const Cull& c = cull_[i];
    if (c.live && CircleMeetsRect(c.x, c.y, c.radius, v.minX, v.minY, v.maxX, v.maxY)) out.push_back(i);
  }
}

// Head of the sprite list for a handle index, growing the table as needed. The reference dies when
// the table next grows.
uint32_t& RenderSystem::ObjectSprites(Handle h) {
  if (h.index >= objectSprites_.size()) objectSprites_.resize(size_t(h.index) + 1, 0);
  return objectSprites_[h.index];
}

void RenderSystem::RefreshObjectSprites(const GameObject& o) {
  const Handle h = o.handle();
  // Objects without sprites may lie past the end of the table; returning here avoids growing it
  // for them.
  if (h.index >= objectSprites_.size()) return;
  for (uint32_t k = objectSprites_[h.index]; k; k = entries_[k - 1].nextInObject)
    if (entries_[k - 1].object == h) Refresh(k - 1);
}

// ------------------------------------------------------------------ visibility

void RenderSystem::UpdateVisibility() {
  ++pass_;
  engine_.TakeMovedObjects(movedScratch_);
  for (Handle h : movedScratch_) {
    GameObject* root = engine_.Get(h);
    if (!root) continue;
    // The object and its whole subtree moved.
    std::vector<GameObject*>& stack = walkScratch_;
    stack.assign(1, root);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      RefreshObjectSprites(*o);
      // An inactive subtree has no sprites in the registry.
      for (size_t i = 0; i < o->children().size(); ++i)
        if (GameObject* c = o->Child(i); c && c->activeSelf()) stack.push_back(c);
    }
  }
  movedScratch_.clear();
  // Transforms written without TouchTransform are caught by walking the registry a little each frame.
  for (int k = 0; k < def_.revalidatePerFrame && !entries_.empty(); ++k) {
    // The cursor goes round all slots: with 1000 entries and 50 a frame, an unannounced move is
    // noticed within 20 frames.
    cursor_ = (cursor_ + 1) % entries_.size();
    Refresh(uint32_t(cursor_));
  }

  visibleView_ = engine_.CameraView();
  const Engine::View& view = visibleView_;
  WorldRect rect{view.center.x - view.halfSize.x, view.center.y - view.halfSize.y, view.center.x + view.halfSize.x,
                 view.center.y + view.halfSize.y};
  visibleNow_.clear();
  Collect(rect, visibleNow_, true);  // the moved objects' sprites were read just above
  stats_.visible = int(visibleNow_.size());
  // Registration order, so hooks run in the same order whatever the grid's layout. Most of what is
  // in view was in view in the pass before, and that list is in order already: only the sprites
  // that came into view are sorted, then merged in.
  newlyVisible_.clear();
  for (uint32_t i : visibleNow_) {
    Cull& c = cull_[i];
    // A sprite in view in the last pass carries the stamp pass_ - 1. Zero needs its own test
    // because in pass 1 an untouched stamp would satisfy 0 + 1 == 1.
    if (c.stamp == 0 || c.stamp + 1 != pass_) newlyVisible_.push_back(i);  // 0: never in view
    c.stamp = pass_;
  }
  auto bySeq = [this](uint32_t a, uint32_t b) { return cull_[a].seq < cull_[b].seq; };
  std::sort(newlyVisible_.begin(), newlyVisible_.end(), bySeq);
  stillVisible_.clear();
  // Splits the old list into sprites still in view, kept in their order, and sprites that left.
  // Together with newlyVisible_ the first group covers the new list exactly, without overlap,
  // which the resize and merge below rely on.
  for (const VisibleRef& r : lastVisible_) {
    Entry& e = entries_[r.index];
    if (e.generation != r.generation || !e.sprite) continue;
    if (cull_[r.index].stamp == pass_) {
      stillVisible_.push_back(r.index);
      continue;
    }
    e.sprite->visible = false;
    affected_.push_back(e.object);
  }
  visibleNow_.resize(stillVisible_.size() + newlyVisible_.size());
  std::merge(stillVisible_.begin(), stillVisible_.end(), newlyVisible_.begin(), newlyVisible_.end(),
             visibleNow_.begin(), bySeq);
  lastVisible_.clear();
  for (uint32_t i : visibleNow_) {
    Entry& e = entries_[i];
    lastVisible_.push_back({i, e.generation});
    if (!e.sprite->visible) {
      e.sprite->visible = true;
      affected_.push_back(e.object);
    }
  }
  // Hooks may enable, disable or destroy things; what they change is handled on the next pass.
  std::vector<Handle>& affected = notifyScratch_;  // swapped back and forth, so both keep their capacity
  affected.clear();
  // Taking the queue out before calling hooks lets Unregister append to affected_ while this list
  // is being walked.
  affected.swap(affected_);
  for (Handle h : affected) NotifyObject(h);
}

// Visibility belongs to the object: it is visible while at least one of its sprites is. An object
// queued once per sprite gets a single call, since the second time the state already matches.
void RenderSystem::NotifyObject(Handle h) {
  uint64_t key = ObjectKey(h);
  GameObject* o = engine_.Get(h);
  if (!o || o->IsDestroyed()) {
    visibleObjects_.erase(key);
    return;
  }
  bool any = false;
  if (h.index < objectSprites_.size())
    for (uint32_t k = objectSprites_[h.index]; k && !any; k = entries_[k - 1].nextInObject) {
      const Entry& e = entries_[k - 1];
      // The handle is compared because the list is found by index alone, and a later object can
      // have the same index with another generation.
      any = e.object == h && e.sprite && e.sprite->visible;
    }
  bool was = visibleObjects_.count(key) != 0;
  if (any == was) return;
  if (any) {
    visibleObjects_.insert(key);
  } else {
    visibleObjects_.erase(key);
  }
  // Hooks can change the list of behaviours. Those added meanwhile are left out by n, and the
  // second condition stops the loop if the list became shorter.
  const size_t n = o->behaviours().size();
  for (size_t i = 0; i < n && i < o->behaviours().size(); ++i) {
    Behaviour* b = o->behaviours()[i].get();
    if (!b->IsActiveAndEnabled()) continue;
    if (any) {
      b->OnBecameVisible();
    } else {
      b->OnBecameInvisible();
    }
  }
}

void RenderSystem::ObjectDestroyed(GameObject& o) {
  visibleObjects_.erase(ObjectKey(o.handle()));
  if (o.handle() == player_) player_ = {};
}

// ------------------------------------------------------------------ drawing

void RenderSystem::Frame(float dt) {
  // A new scene drops the drawn marks and the signs before StampMarks runs, so marks still waiting
  // in marks_ are stamped after the clearing and not lost to it.
  if (engine_.sceneSerial() != marksScene_) {
    marksScene_ = engine_.sceneSerial();
    baked_->ClearMarks();
    signs_.Clear();
  }
  StampMarks();
  RevalidateBaked(def_.revalidatePerFrame);
  UpdateVisibility();
  // Feedback that has run its time goes.
  const double now = engine_.unscaledTime();
  std::erase_if(flashes_, [now](const Flash& f) { return f.until <= now; });
  std::erase_if(flashingUntil_, [now](const auto& kv) { return kv.second <= now; });
  signs_.NextFrame(now);
  // Without a renderer the steps above still run, so hooks fire and timed feedback expires.
  if (!renderer_) return;
  Draw(*renderer_);
  renderer_->EndFrame();
}

void RenderSystem::Draw(Renderer& target) {
  if (!target.GetTextRenderer()) {
    if (!ownText_) {
      TextRendererDef td;
      td.log = [](std::string_view line) { LogLine(line); };
      ownText_ = std::make_unique<TextRenderer>(td);
    }
    target.SetTextRenderer(ownText_.get());
  }
  PointF size = target.OutputSize();
  Engine::View view = size.y > 0 ? engine_.CameraView(size.x / size.y) : engine_.CameraView();
  Color background{0.08f, 0.08f, 0.1f, 1};
  if (const ViewCamera* cam = engine_.camera()) background = cam->background;
  target.BeginFrame(ToRgba(background));

  const std::vector<uint32_t>* list = &visibleNow_;
  std::vector<uint32_t> other;
  // The tolerance is relative above 1 and fixed below: 0.0001 near the origin, 0.1 at a coordinate
  // of 1000.
  auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a)); };
  // The list from UpdateVisibility serves again when this target sees the same view. Another
  // aspect ratio, as a screenshot may have, or drawing before the first pass needs a collection of
  // its own; it changes no visible flag and calls no hook.
  if (pass_ == 0 || !same(view.center.x, visibleView_.center.x) || !same(view.center.y, visibleView_.center.y) ||
      !same(view.halfSize.x, visibleView_.halfSize.x) || !same(view.halfSize.y, visibleView_.halfSize.y)) {
    Collect({view.center.x - view.halfSize.x, view.center.y - view.halfSize.y, view.center.x + view.halfSize.x,
             view.center.y + view.halfSize.y},
            other);
    list = &other;
  }
  Engine::View drawn = view;
  // The shake shifts just the mapping to the screen. The list and the visibility hooks keep to the
  // steady view.
  drawn.center = drawn.center + ShakeOffset();
  const ScreenMapping map = MapView(drawn, size);
  DrawWorld(target, map, *list);
  DrawFeedback(target, map);
  signs_.Draw(target, map, *sprites_, engine_.unscaledTime());
  for (const Overlay& draw : overlays_) draw(target);
  signs_.DrawGoal(target, map, *sprites_, engine_.unscaledTime());
  // Hidden while the game's time stands still.
  if (crosshair_ && engine_.timeScale > 0.0f) {
    const PointF c = *crosshair_;
    const Rgba ring{255, 255, 255, 210}, dark{0, 0, 0, 160};
    target.DrawCircle(c, 13.0f, dark, false);
    target.DrawCircle(c, 12.0f, ring, false);
    for (int k = 0; k < 4; ++k) {
      // The arms go right, left, down and up, each from 6 to 18 pixels off the centre: the right
      // one spans c.x + 6 to c.x + 18, the left one c.x - 18 to c.x - 6.
      float dx = k == 0 ? 1.0f : k == 1 ? -1.0f : 0.0f, dy = k == 2 ? 1.0f : k == 3 ? -1.0f : 0.0f;
      RectF r = dx != 0 ? RectF{c.x + (dx > 0 ? 6.0f : -18.0f), c.y - 1.0f, 12.0f, 2.0f}
                        : RectF{c.x - 1.0f, c.y + (dy > 0 ? 6.0f : -18.0f), 2.0f, 12.0f};
      target.DrawRect(r, ring, true);
    }
    target.DrawRect({c.x - 1.0f, c.y - 1.0f, 2.0f, 2.0f}, ring, true);
  }
}

namespace {
uint64_t HandleKey(Handle h) { return (uint64_t(h.generation) << 32) | h.index; }
}  // namespace

void RenderSystem::Shake(float strength, float seconds) {
  if (!shakeEnabled || strength <= 0 || seconds <= 0) return;
  const double now = engine_.unscaledTime();
  // A new shake takes over when it is stronger than what is left of the one running.
  float left = shakeSeconds_ > 0 ? shakeStrength_ * std::max(0.0f, 1.0f - float(now - shakeStart_) / shakeSeconds_) : 0;
  // What is left fades linearly: a shake of 0.4 over 2 seconds has 0.2 left after one second, so a
  // new one of 0.3 replaces it and one of 0.1 is ignored.
  if (strength < left) return;
  shakeStrength_ = strength;
  shakeSeconds_ = seconds;
  shakeStart_ = now;
}

Vec2 RenderSystem::ShakeOffset() const {
  if (!shakeEnabled || shakeSeconds_ <= 0) return {};
  const float t = float(engine_.unscaledTime() - shakeStart_);
  if (t < 0 || t >= shakeSeconds_) return {};
  const float a = shakeStrength_ * (1.0f - t / shakeSeconds_);
  // Two different frequencies keep the view from swinging along one line. Each axis stays within
  // a, which falls to zero at the end, so the view comes to rest without a jump.
  return {a * std::sin(t * 97.0f), a * std::cos(t * 83.0f + 1.3f)};
}

void RenderSystem::FlashObject(GameObject& o, float seconds) {
  if (!hitFlashEnabled || seconds <= 0) return;
  // A further hit replaces the end time, even by an earlier one.
  flashingUntil_[HandleKey(o.handle())] = engine_.unscaledTime() + seconds;
}

bool RenderSystem::IsFlashing(const GameObject& o) const {
  auto it = flashingUntil_.find(HandleKey(o.handle()));
  // The option is asked again here, so switching it off ends flashes already running.
  return hitFlashEnabled && it != flashingUntil_.end() && it->second > engine_.unscaledTime();
}

void RenderSystem::AddFlash(const std::string& sprite, Vec2 at, float rotationDeg, Vec2 size, float seconds) {
  if (seconds <= 0) return;
  flashes_.push_back({sprite, at, size, rotationDeg, engine_.unscaledTime() + seconds});
}

void RenderSystem::DrawFeedback(Renderer& target, const ScreenMapping& map) {
  const double now = engine_.unscaledTime();
  for (const Flash& f : flashes_) {
    if (f.until <= now) continue;
    Sprite img = sprites_->Get(f.sprite);
    if (img.Empty()) continue;
    PointF c = map.ToScreen(f.at);
    float w = f.size.x * map.pixelsPerUnit, h = f.size.y * map.pixelsPerUnit;
    target.DrawSprite(img, {c.x - 0.5f * w, c.y - 0.5f * h, w, h}, -f.rotation, Rgba{255, 255, 255, 255}, false);
  }
}

void RenderSystem::DrawWorld(Renderer& target, const ScreenMapping& map, const std::vector<uint32_t>& list) {
  // Prepare has to come before NoteSprite and DrawBefore: it picks this frame's chunks and decides
  // whether marks can be merged into them.
  baked_->Prepare(map.center, map.pixelsPerUnit, map.targetSize, engine_.frameCount());
  drawList_.clear();
  for (uint32_t i : list)
    if (entries_[i].sprite) drawList_.push_back(i);
  // Larger depth first (smaller depth lands on top), then by order, then by registration.
  std::sort(drawList_.begin(), drawList_.end(), [this](uint32_t a, uint32_t b) {
    const Entry &x = entries_[a], &y = entries_[b];
    if (x.depth != y.depth) return x.depth > y.depth;
    if (x.sprite->order != y.sprite->order) return x.sprite->order < y.sprite->order;
    return x.seq < y.seq;
  });
  // Marks go into the floor's chunks under them where no sprite drawn between the two covers them.
  if (baked_->MergesMarks()) {
    for (uint32_t i : drawList_) {
      const Entry& e = entries_[i];
      const GameObject* o = engine_.Get(e.object);
      if (!o) continue;
      const Vec2 scale = o->LossyScale();
      baked_->NoteSprite(e.depth, e.sprite->order, {e.x, e.y}, e.sprite->size.x * std::fabs(scale.x),
                         e.sprite->size.y * std::fabs(scale.y), o->Rotation());
    }
  }
  for (uint32_t i : drawList_) {
    Entry& e = entries_[i];
    const SpriteRenderer& s = *e.sprite;
    // Called for every sprite in the list, also one without a picture, so that baked layers due
    // before it are drawn first and the depth order holds across both kinds.
    baked_->DrawBefore(target, e.depth, s.order);
    if (s.sprite.empty()) continue;
    GameObject* o = engine_.Get(e.object);
    if (!o) continue;
    if (e.loadedPath != s.sprite || e.image.Empty()) {
      // Looked up when the path changed, so a path that gave an empty picture is not asked for
      // again each frame.
      if (e.loadedPath != s.sprite) e.image = sprites_->Get(s.sprite);
      e.loadedPath = s.sprite;
    }
    if (e.image.Empty()) continue;
    Vec2 scale = o->LossyScale();
    float w = s.size.x * std::fabs(scale.x) * map.pixelsPerUnit;
    float h = s.size.y * std::fabs(scale.y) * map.pixelsPerUnit;
    PointF c = map.ToScreen({e.x, e.y});
    float rotation = -o->Rotation();  // counter-clockwise in the world is clockwise on a y-down screen
    // A negative x scale mirrors the sprite and cancels out a flipX that is already set.
    bool flip = s.flipX != (scale.x < 0);
    // Mirroring top to bottom equals a half turn plus a mirroring left to right, and the renderer
    // takes just a rotation and a horizontal flip.
    if (scale.y < 0) {
      rotation += 180.0f;
      flip = !flip;
    }
    RectF dst{c.x - 0.5f * w, c.y - 0.5f * h, w, h};
    if (std::fmod(rotation, 90.0f) == 0.0f) {
      // Snap the edges to whole pixels so neighbouring tiles meet without seams.
      float x0 = std::round(dst.x), y0 = std::round(dst.y);
      // The size is the distance between rounded edges, not a rounded width. A tile at 10.4 that
      // is 32.3 wide runs from 10 to 43, and its neighbour starting at 42.7 begins at 43.
      dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
    }
    Rgba tint = ToRgba(s.color);
    // Dims green and blue to 35 percent and sets red to full: white becomes 255, 89, 89. Alpha
    // stays.
    if (!flashingUntil_.empty() && IsFlashing(*o)) tint = {255, uint8_t(tint.g * 0.35f), uint8_t(tint.b * 0.35f), tint.a};
    if (s.fillAmount < 1.0f || std::isnan(s.fillAmount)) {
      // NaN and negative amounts are drawn as empty.
      float fill = std::isnan(s.fillAmount) ? 0.0f : std::max(s.fillAmount, 0.0f);
      target.DrawSpriteFilled(e.image, dst, fill, FillMethod::Horizontal, rotation, tint, flip);
    } else {
      target.DrawSprite(e.image, dst, rotation, tint, flip);
    }
  }
  baked_->DrawRest(target);
}

// ------------------------------------------------------------------ baked pictures and marks

bool RenderSystem::Bakes(const SpriteRenderer& s) const {
  return (s.baked || s.mark) && s.fillAmount >= 1.0f;  // false for NaN too
}

// The picture as DrawWorld would draw it.
BakedPicture RenderSystem::Picture(const SpriteRenderer& s, const GameObject& o) {
  // Follows the same mirroring and rotation rules as DrawWorld but keeps sizes in world units. A
  // change to one must be made in the other, or a sprite would look different once baked.
  BakedPicture p;
  if (!s.sprite.empty()) p.image = sprites_->Get(s.sprite);
  const Vec2 scale = o.LossyScale();
  p.center = o.Position();
  p.w = s.size.x * std::fabs(scale.x);
  p.h = s.size.y * std::fabs(scale.y);
  p.rotation = -o.Rotation();
  p.flipX = s.flipX != (scale.x < 0);
  if (scale.y < 0) {
    p.rotation += 180.0f;
    p.flipX = !p.flipX;
  }
  p.tint = ToRgba(s.color);
  p.depth = o.Depth();
  p.order = s.order;
  return p;
}

void RenderSystem::RegisterBaked(SpriteRenderer& s) {
  if (s.bakeEntry != -1) return;
  GameObject& o = s.object();
  // Stamping a mark destroys its object, so this path needs an object with nothing but the sprite
  // on it. A mark with other behaviours or children is kept as a baked picture instead.
  if (s.mark && o.behaviours().size() == 1 && o.children().empty()) {
    s.bakeEntry = -2;
    marks_.push_back({o.handle(), &s});
    return;
  }
  const uint32_t id = baked_->AddKept(o.handle(), Picture(s, o));
  if (bakedOwners_.size() <= id) bakedOwners_.resize(id + 1, nullptr);
  // bakedOwners_ is indexed by picture id and leads RevalidateBaked back to the sprite.
  bakedOwners_[id] = &s;
  s.bakeEntry = int(id);
}

void RenderSystem::UnregisterBaked(SpriteRenderer& s) {
  if (s.bakeEntry == -2) {
    // Removes the waiting mark so that StampMarks does not follow a pointer to a sprite that is
    // gone.
    std::erase_if(marks_, [&s](const WaitingMark& m) { return m.sprite == &s; });
  } else if (s.bakeEntry >= 0) {
    baked_->RemoveKept(uint32_t(s.bakeEntry));
    bakedOwners_[size_t(s.bakeEntry)] = nullptr;
  }
  s.bakeEntry = -1;
}

// The scale marks are drawn at: that of the attached target, else of a 1280 x 720 one.
float RenderSystem::BakePixelsPerUnit() {
  const PointF size = renderer_ ? renderer_->OutputSize() : PointF{1280.0f, 720.0f};
  if (!(size.x > 0) || !(size.y > 0)) return 0.0f;
  return MapView(engine_.CameraView(size.x / size.y), size).pixelsPerUnit;
}

void RenderSystem::StampMarks() {
  if (marks_.empty()) return;
  stampScratch_.clear();
  std::vector<WaitingMark> waiting;
  // Marks registered while this batch is worked through collect in the emptied marks_ for the next
  // frame.
  waiting.swap(marks_);
  for (const WaitingMark& m : waiting) {
    GameObject* o = engine_.Get(m.object);
    // Tested before m.sprite is touched, since the sprite is reached through an object that may be
    // gone.
    if (!o || o->IsDestroyed()) continue;
    stampScratch_.push_back(Picture(*m.sprite, *o));
    // Reset before Destroy, so a later Unregister finds neither a baked nor a plain entry and does
    // nothing.
    m.sprite->bakeEntry = -1;
    engine_.Destroy(o);
  }
  baked_->Stamp(stampScratch_, BakePixelsPerUnit());
}

// Baked pictures moved or changed without telling anyone are found by reading a few each frame.
void RenderSystem::RevalidateBaked(int count) {
  const size_t slots = baked_->KeptSlots();
  for (int k = 0; k < count && slots > 0; ++k) {
    bakeCursor_ = (bakeCursor_ + 1) % slots;
    Handle h;
    const BakedPicture* was = baked_->KeptAt(uint32_t(bakeCursor_), &h);
    SpriteRenderer* s = bakeCursor_ < bakedOwners_.size() ? bakedOwners_[bakeCursor_] : nullptr;
    GameObject* o = engine_.Get(h);
    if (!was || !s || !o) continue;
    if (!Bakes(*s)) {  // no longer a baked picture: drawn on its own from now on
      // Unregistering first frees the kept picture; Register then takes the plain path because
      // Bakes is false now.
      UnregisterBaked(*s);
      Register(*s);
      continue;
    }
    BakedPicture now = Picture(*s, *o);
    // An update has the touched chunks drawn again, so unchanged pictures are left alone.
    if (!now.SameLook(*was)) baked_->UpdateKept(uint32_t(bakeCursor_), now);
  }
}

bool RenderSystem::SaveScreenshot(const std::string& pngPath, int width, int height, std::string* error,
                                  TextRenderer* text) {
  auto target = SdlRenderer::Software(width, height, error, [](std::string_view line) { LogLine(line); });
  if (!target) return false;
  if (text) target->SetTextRenderer(text);
  // Uses the live visibility state without running a pass, so taking a screenshot triggers no
  // hooks. When text is null, Draw falls back to the system's own text renderer.
  Draw(*target);
  target->EndFrame();
  if (!target->SavePng(pngPath)) {
    if (error) *error = "cannot write the screenshot " + pngPath;
    return false;
  }
  return true;
}

std::optional<PointF> RenderSystem::PlayerOnScreen(PointF targetSize) {
  GameObject* p = engine_.Get(player_);
  if (def_.survivorTag.empty()) return std::nullopt;
  // The remembered handle is dropped as soon as the object is gone, inactive or tagged
  // differently.
  if (!p || p->IsDestroyed() || p->tag != def_.survivorTag || !p->ActiveInHierarchy()) {
    player_ = {};
    p = nullptr;
    // Looking costs a walk over every object, so a scene without a player is searched twice a second.
    if (!playerSearched_ || engine_.frameCount() >= playerSearchFrame_ + 25) {
      playerSearched_ = true;
      playerSearchFrame_ = engine_.frameCount();
      auto found = engine_.FindAllWithTag(def_.survivorTag);
      if (!found.empty()) {
        p = found.front();
        player_ = p->handle();
      }
    }
  }
  if (!p) return std::nullopt;
  const Engine::View view = targetSize.y > 0 ? engine_.CameraView(targetSize.x / targetSize.y) : engine_.CameraView();
  // The point comes from the view without shake and is not clamped, so it can lie outside the
  // target.
  return MapView(view, targetSize).ToScreen(p->Position());
}

}  // namespace rf
