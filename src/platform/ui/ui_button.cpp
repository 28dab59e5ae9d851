/*
 * Reads the bound calls of a button from JSON and runs them when it is pressed. Each call names a
 * target object and an operation, which the engine looks up at the time of the press.
 */
#include "platform/ui/ui_button.h"

#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(UiButton)

std::string ReadValue(const Json& v, ControlCall& out, LoadContext& ctx) {
  if (!v.is_object() || !v.contains("target") || !v.contains("op")) return "expected {\"target\": object, \"op\": name}";
  // Errors name the key that failed; an empty result means success.
  if (auto e = ReadValue(v["target"], out.target, ctx); !e.empty()) return "target: " + e;
  if (auto e = ReadValue(v["op"], out.op); !e.empty()) return "op: " + e;
  if (v.contains("arg")) {
    int a = 0;
    if (auto e = ReadValue(v["arg"], a); !e.empty()) return "arg: " + e;
    out.arg = a;
  }
  return {};
}

void UiButton::AddCall(ControlCall call) {
  onClick_.push_back(std::move(call));
  engine().PressCallsChanged(object());
}

bool UiButton::OnPress() {
  if (!interactable) return false;
  for (const ControlCall& c : std::vector<ControlCall>(onClick_)) {
    GameObject* t = c.target.get();
    // A call whose target is gone is passed over, and the later ones still run.
    if (!t) continue;
    if (!engine().CallOperation(*t, c.op, c.arg))
      LogLine("Control '" + object().name + "': no operation '" + c.op + "' on '" + t->name + "'");
  }
  return true;
}

}  // namespace rf
