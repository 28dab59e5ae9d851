#pragma once
// A control that runs its bound operations when pressed (a click, a key, a pad or a script).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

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
