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

  /// The corner close control of the loot view, which the shop shows too: closes the shop when it is
  /// open, the loot view otherwise.
  void CerrarContenedorLoot();
  /// The chest view's close and page controls.
  void CerrarPanelCofreCasa();
  void SegundaPaginaCofreCasa();
  void PrimeraPaginaCofreCasa();
  /// A slot's details control, with the slot's number, and the details panels' close control.
  void MostrarEspecificaciones(int slot);
  void CerrarEspecificaciones();

  static void Describe(TypeBuilder<ControlesMochila>& t) {
    t.Op("AbrirMenuMochila", &ControlesMochila::AbrirMenuMochila)
        .Op("CerrarMenuMochila", &ControlesMochila::CerrarMenuMochila)
        .Op("CerrarContenedorLoot", &ControlesMochila::CerrarContenedorLoot)
        .Op("CerrarPanelCofreCasa", &ControlesMochila::CerrarPanelCofreCasa)
        .Op("SegundaPaginaCofreCasa", &ControlesMochila::SegundaPaginaCofreCasa)
        .Op("PrimeraPaginaCofreCasa", &ControlesMochila::PrimeraPaginaCofreCasa)
        .Op("MostrarEspecificaciones", &ControlesMochila::MostrarEspecificaciones)
        .Op("CerrarEspecificaciones", &ControlesMochila::CerrarEspecificaciones);
  }
};

}  // namespace rf
