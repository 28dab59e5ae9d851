/*
 * Turns a press on an object into a scene load: ReadValue checks the scene file's value for
 * cargarEscena, and OnPress maps that value to a name for flow::LoadScene.
 */
#include "flow/cambiar_escena.h"

#include "flow/flow_link.h"
#include "platform/scene/engine.h"

namespace rf {

std::string ReadValue(const Json& v, CambiarEscena::Escenas& out) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s == "Escena1") out = CambiarEscena::Escenas::Escena1;
    else if (s == "Escena2") out = CambiarEscena::Escenas::Escena2;
    else return "expected \"Escena1\" or \"Escena2\", got \"" + s + "\"";
    return {};
  }
  if (v.is_number_integer()) {
    // The range is checked on the wide integer before the cast, so 2 or -1 returns an error text
    // and leaves out untouched; an empty string means success.
    const auto n = v.get<long long>();
    if (n != 0 && n != 1) return "expected 0 or 1, got " + std::to_string(n);
    out = CambiarEscena::Escenas(n);
    return {};
  }
  return "expected \"Escena1\" or \"Escena2\"";
}

void CambiarEscena::Describe(TypeBuilder<CambiarEscena>& t) { t.Field("cargarEscena", &CambiarEscena::cargarEscena); }

std::string_view CambiarEscena::NombreEscena(Escenas e) { return e == Escenas::Escena2 ? "Escena2" : "Escena1"; }

bool CambiarEscena::OnPress() {
  flow::LoadScene(engine(), NombreEscena(cargarEscena));
  return true;
}

RF_REGISTER_BEHAVIOUR(CambiarEscena)

}  // namespace rf
