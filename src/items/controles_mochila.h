#pragma once
// The backpack screen's own controls. The screen is a template placed inside the in-level interface,
// so its buttons cannot name the interface controller's object; they call these operations, which
// pass the press on to the scene's interface controller.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

class ControlesMochila : public Behaviour {
 public:
  /// GUIS::AbrirMenuMochila of the scene's interface controller; nothing without one.
  void AbrirMenuMochila();
  /// GUIS::CerrarMenuMochila of the scene's interface controller; nothing without one.
  void CerrarMenuMochila();

  static void Describe(TypeBuilder<ControlesMochila>& t) {
    t.Op("AbrirMenuMochila", &ControlesMochila::AbrirMenuMochila)
        .Op("CerrarMenuMochila", &ControlesMochila::CerrarMenuMochila);
  }
};

}  // namespace rf
