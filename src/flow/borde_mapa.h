#pragma once
// The house's map border: when the survivor walks into it the game pauses and asks whether to go on
// to the next level, which it picks from the progress flags and names.
#include <array>
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class BordeMapa : public Behaviour {
 public:
  ObjectRef panelMapaPreguntar;  ///< scene-set: the question panel (confirm: SiguienteNivel, cancel: CerrarPanelMapaPreg)
  ObjectRef textoPregunta;       ///< scene-set, optional: the question's words, told the next level's name
  std::array<int, 10> fase{};    ///< "Fase1".."Fase10" as read by the last SiguienteNivel (fase[0] is "Fase1")

  /// The next level for these flags ("Fase1".."Fase10", index 0 = "Fase1"): the first of "Fase2" 0 → 2,
  /// "Fase3" 0 → 3, "Fase4" 0 → 4, "Fase5" 0 → 5, "Fase2" 2 → 6, "Fase7" not 0 → none (-1), else 7. Pure.
  static int NivelSiguiente(const std::array<int, 10>& flags);
  /// The name of level `escena` as the world map shows it, in the current language ("Supermercado").
  static std::string NombreNivel(int escena);

  /// Confirm control: reads the flags and changes scene through GUIS::GestorEscenas (which restores
  /// the time scale). With no level to go to, nothing happens: the panel stays open, the game paused.
  void SiguienteNivel();
  /// Cancel control: closes the question panel and sets the time scale back to 1.
  void CerrarPanelMapaPreg();

  /// Something collided with the border: the survivor ("Player") opens the question and pauses.
  void OnCollisionEnter(GameObject& other) override;

  static void Describe(TypeBuilder<BordeMapa>& t) {
    t.Field("panelMapaPreguntar", &BordeMapa::panelMapaPreguntar)
        .Field("textoPregunta", &BordeMapa::textoPregunta)
        .Op("SiguienteNivel", &BordeMapa::SiguienteNivel)
        .Op("CerrarPanelMapaPreg", &BordeMapa::CerrarPanelMapaPreg);
  }
};

}  // namespace rf
