#pragma once
// An interaction control: a use, take or open button that shows while the survivor is at something
// (a container, floor loot, the television, the bed, the table, the chest, the shop, the way home,
// the map border's question). The interact key (E, or the pad's A) presses the nearest one a click
// would reach, through the same control a click presses, and a sign over its object names that key
// or shows the pad's button; on touch the button itself is the prompt.
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class InteractionPrompt : public Behaviour {
 public:
  ObjectRef anchor;     ///< scene-set, optional: what the control works; none: the survivor himself
  float height = 1.0f;  ///< scene-set: how far above the anchor the sign sits (world units)

  /// The interaction control the interact key presses now: of the active, interactable ones a
  /// pointer could reach, the one whose anchor is nearest the survivor. Null when there is none.
  static GameObject* Nearest(Engine& engine);
  /// Points the prompt of `control` at `at` (the loot under the survivor's feet, the container he is
  /// at). Nothing when `control` has no prompt.
  static void PointAt(GameObject* control, GameObject* at);

  /// Shows the sign over the anchor while this is the control the key would press.
  void OnAfterFrame() override;

  static void Describe(TypeBuilder<InteractionPrompt>& t) {
    t.Field("anchor", &InteractionPrompt::anchor).Field("height", &InteractionPrompt::height);
  }

 private:
  Vec2 AnchorPosition() const;
};

}  // namespace rf
