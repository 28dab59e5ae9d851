// The bot as a pad player: what the modes decide is done with a pad's sticks and buttons. The sticks
// the modes set become the pad's axes and the buttons go down as the pad's own events, read by the same
// input the window reads and worked by the same player controls (the back choice, the d-pad's focus,
// A on the focused control or on what is at hand, the bound buttons). A control without a button of
// its own is reached with the d-pad, a step every few frames as a thumb would, and pressed with A; a
// slot's picture is carried with A, the d-pad and A again. While the thumb is on the d-pad the modes
// wait, so what they asked for has happened when they look again.
#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/bot_mode.h"
#include "app/player_controls.h"
#include "core/game_options.h"
#include "items/inventory_equipo.h"
#include "items/slot.h"
#include "platform/input/input_sdl.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/ui/pad_focus.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace rf {

namespace {

constexpr int kDeepestSearch = 40;  // focus positions looked at for a way to a control
constexpr int kStepFrames = 4;      // frames between two d-pad steps

struct Direction {
  const char* button;
  float dx, dy;
};
constexpr Direction kDirections[] = {{"dpup", 0, -1}, {"dpdown", 0, 1}, {"dpleft", -1, 0}, {"dpright", 1, 0}};

// How far the thumb pushes a stick for the value `v` the game should read: past the dead zone by as
// much as the value (the inverse of the input's dead zone), so a light touch still turns the survivor.
Vec2 StickPush(Vec2 v, float deadZone) {
  const float len = v.Length();
  if (len <= 0.0f) return {};
  const float raw = deadZone + std::min(len, 1.0f) * (1.0f - deadZone);
  return v * (raw / len);
}

}  // namespace

struct PadHands::Impl {
  explicit Impl(Engine& e)
      : engine(e), input(SdlInputDef{.deadZone = deadZone, .gamepads = false}), controls(e),
        ui(*e.GetSystem<UiSystem>()), focus(*e.GetSystem<PadFocus>()) {}

  // One errand of the thumb on the d-pad: a control to press, or a slot's picture to carry.
  struct Errand {
    Handle control;
    int from = -1, to = -1;
    bool held = false;
  };

  Engine& engine;
  const float deadZone = SdlInputDef{}.deadZone;
  SdlInput input;
  PlayerControls controls;
  UiSystem& ui;
  PadFocus& focus;
  std::vector<std::string> buttons;  // going down this frame
  std::deque<Errand> errands;
  int wait = 0;

  void Push(const std::string& button) { buttons.push_back(button); }

  // The first d-pad button on the shortest way of focus moves to `target`; null when none is known.
  const char* WayTo(GameObject& target) {
    GameObject* start = focus.Focused();
    std::deque<std::pair<GameObject*, const char*>> open{{start, nullptr}};
    std::set<GameObject*> seen{start};
    for (int looked = 0; !open.empty() && looked < kDeepestSearch; ++looked) {
      auto [at, first] = open.front();
      open.pop_front();
      for (const Direction& d : kDirections) {
        GameObject* next = focus.NextFrom(at, d.dx, d.dy);
        if (!next || !seen.insert(next).second) continue;
        const char* way = first ? first : d.button;
        if (next == &target) return way;
        open.emplace_back(next, way);
      }
    }
    return nullptr;
  }

  // The pad button bound to the action whose control (or close control) `o` is; empty when none.
  std::string BoundButton(const GameObject& o) {
    const GameOptions options = LoadOptions(engine.store());
    for (const ControlAction& a : kControlActions) {
      if (o.name != a.control && !(a.closeControl && o.name == a.closeControl)) continue;
      if (auto it = options.buttons.find(a.id); it != options.buttons.end() && !it->second.empty())
        return it->second.front();
    }
    return {};
  }

  // A control with a button of its own, or the top screen's back choice: pressed now. False when it
  // needs the d-pad.
  bool PressDirectly(GameObject& control) {
    std::string button = BoundButton(control);
    if (button.empty() && ui.BackButton() == &control && !focus.Holding()) button = "b";
    if (button.empty() || focus.Focused() == &control) return false;
    Push(button);
    LogLine("Bot: the pad's " + button + " pressed " + control.name);
    return true;
  }

  // One step of the front errand; it is done (and dropped) when its last button went down or it
  // cannot be done.
  void Step() {
    Errand& e = errands.front();
    GameObject* target = engine.Get(e.control);
    if (e.from >= 0) {
      InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
      Slot* slot = inv ? inv->FindSlot(e.held ? e.to : e.from) : nullptr;
      target = slot ? &slot->object() : nullptr;
    }
    if (!target || !ui.ReachableByPointer(*target)) {
      if (e.held) Push("b");  // put back what it carries rather than lose it somewhere
      errands.pop_front();
      return;
    }
    if (e.from < 0 && PressDirectly(*target)) {
      errands.pop_front();
      return;
    }
    if (focus.Focused() != target) {
      if (const char* way = WayTo(*target)) {
        Push(way);
        return;
      }
      LogLine("Bot: the pad's focus finds no way to " + target->name);
      if (e.held) Push("b");
      errands.pop_front();
      return;
    }
    Push("a");
    if (e.from >= 0 && !e.held) {
      e.held = true;
      return;
    }
    if (e.from >= 0)
      LogLine("Bot: the pad carried slot " + std::to_string(e.from) + " to slot " + std::to_string(e.to));
    else
      LogLine("Bot: the pad's a pressed " + target->name);
    errands.pop_front();
  }
};

PadHands::PadHands(Engine& engine) : impl_(std::make_unique<Impl>(engine)) { Rebind(engine); }

PadHands::~PadHands() = default;

void PadHands::Rebind(Engine& engine) { BindControls(impl_->input, LoadOptions(engine.store())); }

bool PadHands::Press(GameObject& control) {
  Impl& p = *impl_;
  if (!control.ActiveInHierarchy()) return false;
  // Under another screen that a button of this frame closes (the reward over its offer), it is
  // reached once that screen is gone: an errand, looked at again when its turn comes.
  if (p.errands.empty() && p.ui.ReachableByPointer(control) && p.PressDirectly(control)) return true;
  p.errands.push_back({control.handle()});
  return true;
}

bool PadHands::Interact(GameObject& atHand) {
  Impl& p = *impl_;
  // A presses the focused control while a focus shows: then the focus goes onto this one first.
  if (GameObject* f = p.focus.Focused(); f && f != &atHand) return Press(atHand);
  p.Push("a");
  LogLine("Bot: the pad's a pressed " + atHand.name);
  return true;
}

bool PadHands::MoveSlot(int from, int to) {
  InventoryEquipo* inv = InventoryEquipo::sharedInstanceInv.get();
  Slot* a = inv ? inv->FindSlot(from) : nullptr;
  Slot* b = inv ? inv->FindSlot(to) : nullptr;
  if (!a || !b || !impl_->ui.ReachableByPointer(a->object()) || !impl_->ui.ReachableByPointer(b->object())) return false;
  impl_->errands.push_back({{}, from, to});
  return true;
}

bool PadHands::Busy() const { return !impl_->errands.empty(); }

void PadHands::Forget() {
  if (!impl_->errands.empty() && impl_->errands.front().held) impl_->Push("b");
  impl_->errands.clear();
}

void PadHands::Play(Engine& engine) {
  Impl& p = *impl_;
  StickInput& in = engine.input();
  // A button pressed this frame first takes effect (it may open or close what an errand goes to).
  if (!p.buttons.empty()) p.wait = kStepFrames;
  if (!p.errands.empty()) {
    // The thumb is on the d-pad: the sticks rest.
    in.move = in.aim = {};
    if (--p.wait <= 0) {
      p.wait = kStepFrames;
      p.Step();
    }
  }
  p.input.BeginFrame();
  // The sticks as the modes left them, in the pad's sense (its y axes point down).
  const Vec2 move = StickPush(in.move, p.deadZone), aim = StickPush(in.aim, p.deadZone);
  p.input.FeedPad(move.x, -move.y, aim.x, -aim.y, p.buttons);
  p.buttons.clear();
  const InputFrame frame = p.input.Frame();
  in.move = {frame.move.h, frame.move.v};
  in.aim = {frame.aim.h, frame.aim.v};
  in.face = {};
  in.keysPressed.clear();
  in.buttonsPressed = frame.buttons;
  in.device = frame.device;
  p.controls.Work(frame);
}

}  // namespace rf
