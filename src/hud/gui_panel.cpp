/*
 * Gives panels their engine through the controller, whose full type the header lacks, plus setters
 * for scene references.
 */
#include "hud/gui_panel.h"

#include "hud/guis.h"
#include "platform/scene/object.h"

namespace rf {

Engine& GuiPanel::engine() const { return gui_.engine(); }

void GuiPanel::Show(const ObjectRef& o, bool on) {
  o.SetActive(on);
}

void GuiPanel::SetText(const Ref<UiText>& t, std::string s) {
  if (UiText* u = t.get()) u->text = std::move(s);
}

}  // namespace rf
