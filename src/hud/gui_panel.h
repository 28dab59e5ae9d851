#pragma once
// A panel of the interface controller (GUIS): a plain part of it rather than a behaviour of its own, so
// scene files keep setting the panel's references on GUIS and controls keep calling its operations
// there (each panel lists them in its Describe, registered through TypeBuilder::Part). A panel reaches
// the engine, the scene number and its sibling panels through the controller.
#include <string>

#include "platform/scene/fwd.h"
#include "platform/scene/refs.h"
#include "platform/ui/ui.h"

namespace rf {

class GUIS;

class GuiPanel {
 public:
  explicit GuiPanel(GUIS& gui) : gui_(gui) {}
  GuiPanel(const GuiPanel&) = delete;
  GuiPanel& operator=(const GuiPanel&) = delete;

  /// Switches a referenced object on or off; an empty reference does nothing.
  static void Show(const ObjectRef& o, bool on);
  /// Sets a referenced text; an empty reference does nothing.
  static void SetText(const Ref<UiText>& t, std::string s);

 protected:
  /// The controller this panel is part of.
  GUIS& gui() const { return gui_; }
  /// The controller's engine.
  Engine& engine() const;

 private:
  GUIS& gui_;
};

}  // namespace rf
