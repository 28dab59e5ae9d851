#pragma once
// The house's control that opens the world map. Leaving the house this way saves as every scene
// change does (the inventory, the survivor's health), since the map's level buttons save nothing.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

class AbrirMapaGeneral : public Behaviour {
 public:
  /// Saves the inventory and "VidaPlayer", then loads the world map behind the loading screen.
  void AbrirMapa();
  static void Describe(TypeBuilder<AbrirMapaGeneral>& t) { t.Op("AbrirMapa", &AbrirMapaGeneral::AbrirMapa); }
};

}  // namespace rf
