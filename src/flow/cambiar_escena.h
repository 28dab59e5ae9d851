#pragma once
// A pointer-click scene loader: pressing its object loads, behind the loading screen, the scene named
// after its `cargarEscena` value. Writes no key.
#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

class CambiarEscena : public Behaviour {
 public:
  enum class Escenas { Escena1 = 0, Escena2 = 1 };

  Escenas cargarEscena = Escenas::Escena1;  ///< scene-set: "Escena1" / "Escena2" (or 0 / 1)

  /// The scene name of an `Escenas` value ("Escena1", "Escena2"). Pure.
  static std::string_view NombreEscena(Escenas e);

  /// A press: hands the name to the scene flow. Names that are not scenes of the game are refused
  /// there with a log line. Returns true (the press is handled).
  bool OnPress() override;

  static void Describe(TypeBuilder<CambiarEscena>& t);
};

/// Scene-file reader of an `Escenas` value: "Escena1", "Escena2", 0 or 1.
std::string ReadValue(const Json& v, CambiarEscena::Escenas& out);

}  // namespace rf
