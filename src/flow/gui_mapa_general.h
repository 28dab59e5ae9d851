#pragma once
// The world map: fog over the levels not reached yet, level-done markers, level texts and
// not-available boxes, switched from the progress flags when the map starts; and the level buttons.
#include <array>

#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class GUIMapaGeneral : public Behaviour {
 public:
  // ---- scene-set: every object is laid out in the map scene; the map only switches them ----
  ObjectRef fase2MapaNiebla, fase3MapaNiebla, fase4MapaNiebla, fase5MapaNiebla, fase6MapaNiebla, fase7MapaNiebla, fase8MapaNiebla, fase9MapaNiebla, fase10MapaNiebla;  ///< fog over levels 2..10
  ObjectRef fase2MapaFIN, fase3MapaFIN, fase4MapaFIN, fase5MapaFIN, fase6MapaFIN, fase7MapaFIN, fase8MapaFIN, fase9MapaFIN, fase10MapaFIN;  ///< level-done markers 2..10
  ObjectRef textoFase2, textoFase3, textoFase4, textoFase5, textoFase6;  ///< level texts 2..6
  ObjectRef cuadroTexto2_NO, cuadroTexto3_NO, cuadroTexto4_NO, cuadroTexto5_NO, cuadroTexto6_NO;  ///< not-available boxes 2..6

  std::array<int, 10> fase{};  ///< "Fase1".."Fase10" as read at start (fase[0] is "Fase1")

  /// At start: "Fase1" 1 lifts the fog of level 2 and shows its text; "Fase2" 1 or more lifts the fog
  /// of 3, 4 and 5, shows their texts and hides their not-available boxes; "Fase2" 2 or more lifts the
  /// fog of 6 and marks 2 done; "Fase3", "Fase4", "Fase5", "Fase6" 1 mark 3, 4, 5, 6 done. A level
  /// once opened stays open: no fog is ever shown again and no marker hidden.
  void OnStart() override;

  /// A level button: 0 loads the map itself and writes nothing; 1-5 load that scene of the table and
  /// then store "FaseAJugar" := escena (no flag checked, nothing saved); any other number does nothing.
  void LoadScene(int escena);

  static void Describe(TypeBuilder<GUIMapaGeneral>& t) {
    t.Op("LoadScene", &GUIMapaGeneral::LoadScene)
        .Field("fase2MapaNiebla", &GUIMapaGeneral::fase2MapaNiebla)
        .Field("fase3MapaNiebla", &GUIMapaGeneral::fase3MapaNiebla)
        .Field("fase4MapaNiebla", &GUIMapaGeneral::fase4MapaNiebla)
        .Field("fase5MapaNiebla", &GUIMapaGeneral::fase5MapaNiebla)
        .Field("fase6MapaNiebla", &GUIMapaGeneral::fase6MapaNiebla)
        .Field("fase7MapaNiebla", &GUIMapaGeneral::fase7MapaNiebla)
        .Field("fase8MapaNiebla", &GUIMapaGeneral::fase8MapaNiebla)
        .Field("fase9MapaNiebla", &GUIMapaGeneral::fase9MapaNiebla)
        .Field("fase10MapaNiebla", &GUIMapaGeneral::fase10MapaNiebla)
        .Field("fase2MapaFIN", &GUIMapaGeneral::fase2MapaFIN)
        .Field("fase3MapaFIN", &GUIMapaGeneral::fase3MapaFIN)
        .Field("fase4MapaFIN", &GUIMapaGeneral::fase4MapaFIN)
        .Field("fase5MapaFIN", &GUIMapaGeneral::fase5MapaFIN)
        .Field("fase6MapaFIN", &GUIMapaGeneral::fase6MapaFIN)
        .Field("fase7MapaFIN", &GUIMapaGeneral::fase7MapaFIN)
        .Field("fase8MapaFIN", &GUIMapaGeneral::fase8MapaFIN)
        .Field("fase9MapaFIN", &GUIMapaGeneral::fase9MapaFIN)
        .Field("fase10MapaFIN", &GUIMapaGeneral::fase10MapaFIN)
        .Field("textoFase2", &GUIMapaGeneral::textoFase2)
        .Field("textoFase3", &GUIMapaGeneral::textoFase3)
        .Field("textoFase4", &GUIMapaGeneral::textoFase4)
        .Field("textoFase5", &GUIMapaGeneral::textoFase5)
        .Field("textoFase6", &GUIMapaGeneral::textoFase6)
        .Field("cuadroTexto2_NO", &GUIMapaGeneral::cuadroTexto2_NO)
        .Field("cuadroTexto3_NO", &GUIMapaGeneral::cuadroTexto3_NO)
        .Field("cuadroTexto4_NO", &GUIMapaGeneral::cuadroTexto4_NO)
        .Field("cuadroTexto5_NO", &GUIMapaGeneral::cuadroTexto5_NO)
        .Field("cuadroTexto6_NO", &GUIMapaGeneral::cuadroTexto6_NO);
  }
};

}  // namespace rf
