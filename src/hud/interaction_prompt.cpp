#include "hud/interaction_prompt.h"

#include <limits>
#include <vector>

#include "core/game_options.h"
#include "hud/control_names.h"
#include "platform/render/effects.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"
#include "player/survivor_link.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(InteractionPrompt)

namespace {
// The action whose key and button interact (kControlActions).
constexpr const char* kInteractAction = "coger";

// Every engine learns what the interact control stands for: keys, pads and input scripts press it.
void InstallInteractChoice(Engine& engine, EngineDef&) { engine.SetPressChoice(kInteractControl, InteractionPrompt::Nearest); }
RF_REGISTER_ENGINE_SETUP(InstallInteractChoice);
}  // namespace

namespace {
// Nothing but interaction controls lies over `o` (a panel on top blocks the key as it blocks a click;
// two stations' buttons shown in the same place do not block each other: the key picks the nearer).
bool Uncovered(UiSystem& ui, const GameObject& o) {
  const std::optional<PointF> centre = ui.CentreOnScreen(o);
  if (!centre) return false;
  for (GameObject* hit = ui.HitTest(*centre); hit; hit = hit->Parent())
    if (hit == &o || hit->Get<InteractionPrompt>()) return true;
  return false;
}
}  // namespace

Vec2 InteractionPrompt::AnchorPosition() const {
  if (const GameObject* a = anchor.get()) return a->Position();
  return survivor::Position().value_or(object().Position());
}

GameObject* InteractionPrompt::Nearest(Engine& engine) {
  std::vector<GameObject*> controls;
  engine.ButtonObjects(controls);
  UiSystem* ui = engine.GetSystem<UiSystem>();
  const Vec2 me = survivor::Position().value_or(Vec2{});
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* o : controls) {
    if (!o->ActiveInHierarchy()) continue;
    const InteractionPrompt* p = o->Get<InteractionPrompt>();
    const UiButton* b = o->Get<UiButton>();
    if (!p || (b && !b->interactable)) continue;
    if (ui && !Uncovered(*ui, *o)) continue;
    const float d = Distance(p->AnchorPosition(), me);
    if (d < bestDistance) {
      bestDistance = d;
      best = o;
    }
  }
  return best;
}

void InteractionPrompt::PointAt(GameObject* control, GameObject* at) {
  if (InteractionPrompt* p = control ? control->Get<InteractionPrompt>() : nullptr) p->anchor = ObjectRef(at);
}

void InteractionPrompt::OnAfterFrame() {
  Engine& e = engine();
  if (e.input().device == InputDevice::kTouch || Nearest(e) != &object()) return;
  const std::string key = controls::ActionName(e, kInteractAction);
  const std::string picture = controls::ActionPicture(e, kInteractAction);
  if (key.empty() && picture.empty()) return;
  const Vec2 at = AnchorPosition() + Vec2{0, height};
  // A pad's picture says it all; its marking is the fallback when the picture is missing.
  effects::Sign(at, picture.empty() ? key : std::string(), picture);
}

}  // namespace rf
