/*
 * Chooses the wording of a control hint for the input device in use and writes it into the text
 * element on the same object. Line() picks the sentence by `frase` and device, and Apply() hands
 * it to the label. Both the start hook and the after-frame hook run Apply(), so nothing has to
 * announce a change of device, binding or language: the line is simply built again and compared.
 */
#include "hud/device_words.h"

#include "hud/control_names.h"
#include "i18n/i18n_link.h"
#include "platform/input/gamepad_kind.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(DeviceWords)

std::string DeviceWords::Line() const {
  Engine& e = const_cast<DeviceWords*>(this)->engine();
  const InputDevice device = e.input().device;
  const bool touch = device == InputDevice::kTouch, pad = device == InputDevice::kGamepad;
  // The name of what works an action; a dash where nothing is bound to it.
  auto control = [&](const char* action) {
    std::string n = controls::ActionName(e, action);
    return n.empty() ? std::string("—") : n;
  };
  // In each branch, a device that is neither touch nor gamepad gets the keyboard and mouse
  // wording.
  if (frase == "caminar") {
    if (touch) return i18n::Tr("Camina con el joystick izquierdo. Apunta y dispara con el derecho.");
    if (pad) return i18n::Tr("Camina con el stick izquierdo del mando. Apunta y dispara con el derecho.");
    // The walking keys are fixed (and the arrows walk too).
    return i18n::TrFormat("Camina con {0}. Apunta con el ratón y dispara con el botón izquierdo.", "W A S D");
  }
  if (frase == "zombis") {
    if (touch) return i18n::Tr("Acaba con todos los zombis: arriba ves cuántos quedan.");
    return i18n::TrFormat("Acaba con todos los zombis: arriba ves cuántos quedan. Recarga con {0} y cúrate con {1}.",
                          control("recargar"), control("curar"));
  }
  if (frase == "caja") {
    if (touch) return i18n::Tr("Registra la caja que parpadea: dentro hay provisiones.");
    return i18n::TrFormat("Registra la caja que parpadea con {0}: dentro hay provisiones. {1} abre la mochila.",
                          control("coger"), control("mochila"));
  }
  if (frase == "saltar") {
    if (touch) return i18n::Tr("Saltar");
    return i18n::TrFormat("Saltar ({0})", control("coger"));
  }
  if (frase == "mapa") {
    if (touch) return i18n::Tr("Toca un lugar para ir.");
    // The button here is fixed rather than a binding, so its label comes from the kind of pad last
    // used and not from control().
    if (pad) return i18n::TrFormat("Elige un lugar con la cruceta y pulsa {0}.", GamepadButtonLabel("a", LastGamepadKind()));
    return i18n::Tr("Haz clic en un lugar para ir.");
  }
  return {};
}

void DeviceWords::Apply() {
  UiText* label = object().Get<UiText>();
  if (!label) return;
  std::string line = Line();
  // An unknown `frase` gives an empty line, which leaves the label's text alone. The comparison
  // keeps an unchanged line from being assigned again after every frame.
  if (!line.empty() && label->text != line) label->text = std::move(line);
}

}  // namespace rf
