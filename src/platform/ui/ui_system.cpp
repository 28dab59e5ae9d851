/*
 * Keeps the list of enabled canvases and uses it to draw the interface, find the element under a
 * point and turn pointer input into clicks and drags. Drawing goes from the bottom canvas up and
 * from parent to child, and hit-testing walks the same order backwards, so what is seen in front
 * is hit first. A pointer's state is made on the way down, followed while it moves and removed
 * before the final hooks run. Hooks may destroy objects or cancel pointers, so targets are held as
 * handles and resolved again after game code has run.
 */
#include "platform/ui/ui_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text.h"

namespace rf {

namespace {

// The element's rect in its canvas's reference pixels; false for objects that are not laid out.
bool BoxOf(const GameObject& o, UiRect::Box& out) {
  // An object with both a rect and a canvas is placed by its rect.
  if (auto* r = o.Get<UiRect>()) {
    out = r->WorldBox();
    return true;
  }
  if (auto* c = o.Get<Canvas>()) {
    Vec2 s = c->Size();
    out = {0, 0, s.x, s.y};
    return true;
  }
  return false;
}

// A nested canvas with its own order: its parent's tree leaves it to be drawn and hit by itself.
bool StackedApart(const GameObject& o) {
  // The flag decides even while that canvas is disabled; RootCanvases leaves a disabled canvas
  // out, so its whole subtree is then neither drawn nor hit.
  const Canvas* c = o.Get<Canvas>();
  return c && c->ownOrder;
}

bool CatchesRays(const GameObject& o) {
  if (auto* img = o.Get<UiImage>(); img && img->enabled() && img->raycastTarget) return true;
  if (auto* txt = o.Get<UiText>(); txt && txt->enabled() && txt->raycastTarget) return true;
  return false;
}

bool HasLiveButton(const GameObject& o) {
  auto* b = o.Get<UiButton>();
  return b && b->IsActiveAndEnabled();
}

bool HasLive(const GameObject& o, bool dropTarget) {
  for (const auto& b : o.behaviours()) {
    if (!b->IsActiveAndEnabled()) continue;
    if (dropTarget ? dynamic_cast<const DropTarget*>(b.get()) != nullptr
                   : dynamic_cast<const DragSource*>(b.get()) != nullptr)
      return true;
  }
  return false;
}

template <class Pred>
GameObject* FindUp(GameObject* o, Pred pred) {
  for (; o; o = o->Parent())
    if (pred(*o)) return o;
  return nullptr;
}

// Calls `hook` on every active behaviour of `o` (behaviours added meanwhile wait for the next event).
template <class Hook>
void ForLive(GameObject& o, Hook hook) {
  // Walks by index because a hook may reallocate the list. The count taken first leaves out
  // behaviours added meanwhile, and the second bound covers a list that shrank.
  const size_t n = o.behaviours().size();
  for (size_t i = 0; i < n && i < o.behaviours().size(); ++i) {
    Behaviour* b = o.behaviours()[i].get();
    if (b->IsActiveAndEnabled()) hook(*b);
  }
}

RectF ToScreen(const UiRect::Box& b, float scale) { return {b.x * scale, b.y * scale, b.w * scale, b.h * scale}; }

}  // namespace

UiSystem::UiSystem(Engine& engine, UiSystemDef def) : engine_(engine), def_(def) {
  // One white pixel stands in as the picture of a partly filled plain rectangle, so the tint alone
  // gives its colour.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  white_ = Sprite::FromSurface(s);
}

UiSystem::~UiSystem() = default;

void UiSystem::DescribeObject(const GameObject& o, nlohmann::ordered_json& entry) const {
  if (const UiText* t = o.Get<UiText>(); t && !t->text.empty()) entry["text"] = t->text;
}

void UiSystem::AddCanvas(Canvas& c) {
  for (const CanvasEntry& e : canvases_)
    if (e.canvas == &c) return;
  // A canvas removed and added again gets a new number, so it comes back above others with the
  // same sortOrder.
  canvases_.push_back({&c, nextSeq_++});
}

void UiSystem::RemoveCanvas(Canvas& c) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [&](const CanvasEntry& e) { return e.canvas == &c; }),
                  canvases_.end());
}

std::vector<Canvas*> UiSystem::RootCanvases(bool topFirst) {
  std::vector<CanvasEntry> list;
  for (const CanvasEntry& e : canvases_) {
    if (e.canvas->IsActiveAndEnabled() && e.canvas->Stacked()) list.push_back(e);
  }
  // Sorted bottom to top, with ties going to the canvas added earlier; callers that look for the
  // front one ask for the reverse.
  std::stable_sort(list.begin(), list.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    return a.canvas->sortOrder != b.canvas->sortOrder ? a.canvas->sortOrder < b.canvas->sortOrder : a.seq < b.seq;
  });
  std::vector<Canvas*> out;
  for (const CanvasEntry& e : list) out.push_back(e.canvas);
  if (topFirst) std::reverse(out.begin(), out.end());
  return out;
}

PointF UiSystem::ToCanvas(Canvas& canvas, PointF p) {
  // FitTo also sets the canvas size for the window, so boxes read afterwards match the returned
  // point. At scale 0.5 the window point (300, 200) becomes (600, 400).
  float scale = canvas.FitTo(screen_.x, screen_.y);
  return {p.x / scale, p.y / scale};
}

// ------------------------------------------------------------------ hit-testing

GameObject* UiSystem::HitTree(GameObject& o, PointF pt, const GameObject* ignore) {
  if (!o.activeSelf() || &o == ignore || o.IsDestroyed()) return nullptr;
  // Children are drawn after their parent and in order, so the last child is in front and is asked
  // first. A child is asked even when the point is outside its parent's box.
  for (size_t i = o.children().size(); i-- > 0;)
    if (GameObject* c = o.Child(i); c && !StackedApart(*c))
      if (GameObject* hit = HitTree(*c, pt, ignore)) return hit;
  UiRect::Box box;
  if (CatchesRays(o) && BoxOf(o, box) && box.Contains(pt.x, pt.y)) return &o;
  return nullptr;
}

GameObject* UiSystem::HitCanvas(Canvas& c, PointF p, const GameObject* ignore) {
  return HitTree(c.object(), ToCanvas(c, p), ignore);
}

std::optional<RectF> UiSystem::RectOnScreen(const GameObject& o) {
  if (!o.ActiveInHierarchy()) return std::nullopt;
  Canvas* canvas = nullptr;
  for (const GameObject* p = &o; p && !canvas; p = p->Parent()) canvas = p->Get<Canvas>();
  UiRect::Box box;
  if (!canvas || !BoxOf(o, box)) return std::nullopt;
  const float scale = canvas->FitTo(screen_.x, screen_.y);
  return RectF{box.x * scale, box.y * scale, box.w * scale, box.h * scale};
}

std::optional<PointF> UiSystem::CentreOnScreen(const GameObject& o) {
  const std::optional<RectF> r = RectOnScreen(o);
  if (!r) return std::nullopt;
  return r->Center();
}

bool UiSystem::ReachableByPointer(const GameObject& o) {
  const std::optional<PointF> centre = CentreOnScreen(o);
  if (!centre) return false;
  // The front element is often a label or picture inside `o`, so a hit on a descendant counts too.
  for (GameObject* hit = HitTest(*centre); hit; hit = hit->Parent())
    if (hit == &o) return true;
  return false;
}

// The first back button under `o` in hit order that a click would reach.
GameObject* UiSystem::BackIn(GameObject& o) {
  if (!o.activeSelf() || o.IsDestroyed()) return nullptr;
  for (size_t i = o.children().size(); i-- > 0;)
    if (GameObject* c = o.Child(i); c && !StackedApart(*c))
      if (GameObject* found = BackIn(*c)) return found;
  const UiButton* b = o.Get<UiButton>();
  if (b && b->back && b->interactable && b->IsActiveAndEnabled() && ReachableByPointer(o)) return &o;
  return nullptr;
}

GameObject* UiSystem::BackButton() {
  for (Canvas* c : RootCanvases(true)) {
    if (GameObject* found = BackIn(c->object())) return found;
    // The search ends at a modal canvas even if it has no back button, so Back cannot act on a
    // screen beneath it.
    if (ShowsModal(*c)) return nullptr;
  }
  return nullptr;
}

bool UiSystem::PressBack() {
  GameObject* b = BackButton();
  return b && Click(*b);
}

GameObject* UiSystem::HitTest(PointF p, const GameObject* ignore) {
  for (Canvas* c : RootCanvases(true)) {
    // The modal canvas is searched before it blocks: its own controls still take the pointer, and
    // a miss hides everything below.
    if (GameObject* hit = HitCanvas(*c, p, ignore)) return hit;
    if (ShowsModal(*c)) return nullptr;
  }
  return nullptr;
}

bool UiSystem::ShowsModal(const Canvas& c) {
  if (!c.modal) return false;
  const GameObject& o = c.object();
  // A modal canvas with no active child blocks nothing, so it can stay enabled while its screen is
  // closed.
  for (size_t i = 0; i < o.children().size(); ++i)
    if (const GameObject* child = o.Child(i); child && child->activeSelf() && !child->IsDestroyed()) return true;
  return false;
}

// ------------------------------------------------------------------ pointers

PointerEvent UiSystem::MakeEvent(GameObject* canvasObj, PointF p, GameObject* dragged) {
  PointerEvent e;
  Canvas* c = canvasObj ? canvasObj->Get<Canvas>() : nullptr;
  // Hooks get canvas coordinates; without a canvas the window point is passed on unchanged.
  PointF q = c ? ToCanvas(*c, p) : p;
  e.x = q.x;
  e.y = q.y;
  e.dragged = dragged;
  return e;
}

bool UiSystem::PointerDown(int64_t id, PointF p) {
  GameObject* hit = HitTest(p);
  if (!hit) return false;
  PointerState s;
  s.down = p;
  // Each search starts at the hit element and may stop at a different parent, so a button inside a
  // draggable panel can take a click or let the panel be dragged.
  if (GameObject* b = FindUp(hit, HasLiveButton)) s.pressTarget = b->handle();
  if (GameObject* d = FindUp(hit, [](const GameObject& o) { return HasLive(o, false); })) s.dragSource = d->handle();
  if (GameObject* c = FindUp(hit, [](const GameObject& o) { return o.Get<Canvas>() != nullptr; })) s.canvas = c->handle();
  pointers_[id] = s;
  return true;
}

bool UiSystem::PointerMove(int64_t id, PointF p) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return false;
  PointerState& s = it->second;
  GameObject* src = engine_.Get(s.dragSource);
  // The pointer went down on the interface and still belongs to it, so the move is reported as
  // taken even with nothing to drag.
  if (!src) return true;
  GameObject* canvasObj = engine_.Get(s.canvas);
  if (!s.dragging) {
    float scale = 1.0f;
    if (Canvas* c = canvasObj ? canvasObj->Get<Canvas>() : nullptr) scale = c->FitTo(screen_.x, screen_.y);
    // Distance is measured in reference pixels, so the threshold feels the same at any window
    // size: at scale 0.5, 4 window pixels count as 8.
    float dx = (p.x - s.down.x) / scale, dy = (p.y - s.down.y) / scale;
    if (dx * dx + dy * dy < def_.dragThreshold * def_.dragThreshold) return true;
    // Set before the hooks run, so a cancel from inside OnBeginDrag still sends OnEndDrag.
    s.dragging = true;
    PointerEvent e = MakeEvent(canvasObj, p, src);
    ForLive(*src, [&](Behaviour& b) { b.OnBeginDrag(e); });
  }
  // The hooks may have ended the pointer (CancelPointers) or destroyed the source.
  auto again = pointers_.find(id);
  if (again == pointers_.end() || !(src = engine_.Get(again->second.dragSource))) return true;
  // The move that starts a drag also delivers its first OnDrag, after OnBeginDrag.
  PointerEvent e = MakeEvent(canvasObj, p, src);
  ForLive(*src, [&](Behaviour& b) { b.OnDrag(e); });
  return true;
}

bool UiSystem::PointerUp(int64_t id, PointF p) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return false;
  // Copied and erased before any hook runs, so a hook that cancels pointers cannot end this drag a
  // second time.
  PointerState s = it->second;
  pointers_.erase(it);
  GameObject* canvasObj = engine_.Get(s.canvas);
  if (s.dragging) {
    GameObject* src = engine_.Get(s.dragSource);
    if (!src) return true;
    GameObject* under = HitTest(p, src);
    if (GameObject* target = FindUp(under, [](const GameObject& o) { return HasLive(o, true); })) {
      PointerEvent e = MakeEvent(canvasObj, p, src);
      ForLive(*target, [&](Behaviour& b) { b.OnDrop(e); });
    }
    // Looked up again because the drop may have destroyed the source. OnEndDrag comes whether or
    // not a target was found.
    if ((src = engine_.Get(s.dragSource))) {
      PointerEvent e = MakeEvent(canvasObj, p, src);
      ForLive(*src, [&](Behaviour& b) { b.OnEndDrag(e); });
    }
    return true;
  }
  GameObject* pressed = engine_.Get(s.pressTarget);
  if (!pressed) return true;
  // Compares the buttons, not the elements hit: pressing on a button's label and releasing on its
  // picture is still a click.
  if (FindUp(HitTest(p), HasLiveButton) != pressed) return true;  // released elsewhere: no click
  Click(*pressed);
  return true;
}

// The press of a click: the first active behaviour that handles it, with the click's sound.
bool UiSystem::Click(GameObject& pressed) {
  const std::string name = pressed.name;  // the press may rename or destroy it
  // A behaviour that returns false, such as a button that is not interactable, passes the press to
  // the next one; if none takes it there is no sound and no note to the engine. The size is read
  // afresh each round as OnPress may change the list.
  for (size_t i = 0; i < pressed.behaviours().size(); ++i) {
    Behaviour* b = pressed.behaviours()[i].get();
    if (b->IsActiveAndEnabled() && b->OnPress()) {
      if (auto* audio = engine_.GetSystem<AudioSystem>()) audio->PlayUi(audio->clickSound);
      engine_.NotePressed(name);
      return true;
    }
  }
  return false;
}

void UiSystem::CancelPointers() {
  std::map<int64_t, PointerState> old;
  // Emptied before the hooks run, so a hook that cancels again or starts a pointer does not
  // disturb this loop.
  old.swap(pointers_);
  for (auto& [id, s] : old) EndWithoutDrop(s);
}

void UiSystem::CancelPointer(int64_t pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  const PointerState s = it->second;
  pointers_.erase(it);
  EndWithoutDrop(s);
}

void UiSystem::EndWithoutDrop(const PointerState& s) {
  if (!s.dragging) return;
  if (GameObject* src = engine_.Get(s.dragSource)) {
    // Only the press point is kept in the state, so a cancelled drag ends with that position.
    PointerEvent e = MakeEvent(engine_.Get(s.canvas), s.down, src);
    ForLive(*src, [&](Behaviour& b) { b.OnEndDrag(e); });
  }
}

bool UiSystem::DraggableAt(PointF p) {
  return FindUp(HitTest(p), [](const GameObject& o) { return HasLive(o, false); }) != nullptr;
}

// ------------------------------------------------------------------ drawing

void UiSystem::Warn(const GameObject& o, const std::string& what) {
  // Drawing repeats every frame, so each pairing of name and message is logged once. Elements that
  // share a name share the warning.
  std::string key = o.name + "\n" + what;
  if (!warned_.insert(key).second) return;
  LogLine("UI element '" + o.name + "': " + what);
}

void UiSystem::Draw(Renderer& target, SpriteCache& sprites) {
  PointF size = target.OutputSize();
  for (Canvas* c : RootCanvases(false)) {
    // Boxes are read from the canvas size, so it must be fitted to this output before the tree is
    // drawn; the output may differ from the window.
    float scale = c->FitTo(size.x, size.y);
    DrawTree(target, sprites, c->object(), scale);
    c->FitTo(screen_.x, screen_.y);  // game code reads the layout of the window
  }
  DrawNotices(target, size);
}

void UiSystem::DrawNotices(Renderer& target, PointF size) {
  if (engine_.notices().empty() || !target.GetTextRenderer()) return;
  // Stacked under the top edge, newest lowest, each on a dark band as wide as it needs.
  const float fit = std::min(size.x / 1280.0f, size.y / 720.0f);
  // At 1920 x 1080 the scale is 1.5: bands are 66 high with gaps of 12, so the first starts at 24
  // and the second at 102. An output without area falls back to 1.
  const float scale = fit > 0 ? fit : 1.0f;
  const float height = 44.0f * scale, gap = 8.0f * scale;
  float y = 16.0f * scale;
  TextStyle style;
  style.sizePx = std::max(12, int(std::lround(22.0f * scale)));
  style.valign = VAlign::Middle;
  style.align = HAlign::Center;
  for (const Engine::Notice& n : engine_.notices()) {
    const float w = std::min(size.x - 32.0f * scale, 1100.0f * scale);
    RectF band{0.5f * (size.x - w), y, w, height};
    target.DrawRect(band, Rgba{0, 0, 0, 200}, true);
    target.DrawText(n.text, band, style, Rgba{255, 236, 170, 255});
    y += height + gap;
  }
}

void UiSystem::DrawTree(Renderer& target, SpriteCache& sprites, GameObject& o, float scale) {
  if (!o.activeSelf() || o.IsDestroyed()) return;
  UiRect::Box box;
  if (BoxOf(o, box)) {
    RectF r = ToScreen(box, scale);
    if (auto* img = o.Get<UiImage>(); img && img->enabled()) {
      FillMethod method = FillMethod::Horizontal;
      bool filled = true;
      if (img->fillMethod == "none" || img->fillMethod.empty()) {
        filled = false;
      } else if (img->fillMethod == "radial") {
        method = FillMethod::Radial360;
      } else if (img->fillMethod != "horizontal") {
        Warn(o, "unknown fillMethod '" + img->fillMethod + "' (none, horizontal or radial); drawn unfilled");
        filled = false;
      }
      // Clamping would let NaN through, so it is turned into an empty fill first.
      float fill = std::isnan(img->fillAmount) ? 0.0f : std::clamp(img->fillAmount, 0.0f, 1.0f);
      Rgba tint = ToRgba(img->color);
      // The lookup is repeated when the path changes or another sprite cache is used, since the
      // kept picture belongs to the cache it came from.
      if (!img->sprite.empty() && (img->drawnFrom != &sprites || img->drawnPath != img->sprite)) {
        img->drawnPicture = sprites.Get(img->sprite);
        img->drawnPath = img->sprite;
        img->drawnFrom = &sprites;
      }
      const Sprite& pic = img->sprite.empty() ? white_ : img->drawnPicture;
      if (!img->sprite.empty() && img->preserveAspect && pic.Width() > 0 && pic.Height() > 0 && r.w > 0 && r.h > 0) {
        // The smaller ratio makes the picture fit both ways, and the rest is split evenly: 200 x
        // 100 in a box of 100 x 100 becomes 100 x 50, moved down 25.
        float k = std::min(r.w / float(pic.Width()), r.h / float(pic.Height()));
        float w = pic.Width() * k, h = pic.Height() * k;
        r = {r.x + 0.5f * (r.w - w), r.y + 0.5f * (r.h - h), w, h};
      }
      if (img->sprite.empty() && !filled) {
        // A partial fill goes to the sprite path even without a picture, using the white pixel;
        // only a whole plain rectangle is drawn here.
        target.DrawRect(r, tint, true);
      } else if (filled) {
        target.DrawSpriteFilled(pic, r, fill, method, 0.0f, tint);
      } else if (pic.Border() > 0 && !img->preserveAspect) {
        // A framed picture: its frame keeps its drawn width in reference pixels at any size.
        target.DrawSpriteSliced(pic, r, float(pic.Border()), float(pic.Border()) * scale, tint);
      } else {
        target.DrawSprite(pic, r, 0.0f, tint);
      }
      // Undoes the aspect fit, so text on the same object gets the full box.
      r = ToScreen(box, scale);
    }
    if (auto* txt = o.Get<UiText>(); txt && txt->enabled() && !txt->text.empty()) {
      if (target.GetTextRenderer()) {
        TextStyle style;
        const float zoom = o.Get<UiRect>() ? o.Get<UiRect>()->Zoom() : 1.0f;
        // The box already includes the zoom, so the font has to follow it: size 24 at scale 0.5
        // and zoom 1.5 gives 18 pixels. The floor of 1 keeps tiny scales from rounding to zero.
        style.sizePx = std::max(1, int(std::lround(txt->fontSize * scale * zoom)));
        style.valign = VAlign::Middle;
        if (txt->align == "left") {
          style.align = HAlign::Left;
        } else if (txt->align == "right") {
          style.align = HAlign::Right;
        } else {
          if (txt->align != "center") Warn(o, "unknown align '" + txt->align + "' (left, center or right); centred");
          style.align = HAlign::Center;
        }
        // Too long for its box (a longer language, a narrow screen): wrapped, then shrunk.
        target.DrawText(target.GetTextRenderer()->LayoutToFit(txt->text, style, r.w, r.h, txt->drawn), r,
                        ToRgba(txt->color));
      }
    }
  }
  // Children come after their parent and so cover it. A nested canvas without its own order is
  // drawn here with the outer canvas's scale.
  for (size_t i = 0; i < o.children().size(); ++i)
    if (GameObject* c = o.Child(i); c && !StackedApart(*c)) DrawTree(target, sprites, *c, scale);
}

}  // namespace rf
