#pragma once
// The shop panel's own controls. The panel is part of the backpack screen template, which cannot name
// the interface controller's object, so its buttons call these operations, which pass the press on to
// the scene's interface controller.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

class ControlesTienda : public Behaviour {
 public:
  void AbrirTiendaArmas();
  void AbrirTiendaArmasPag2();
  void AbrirTiendaArmasPag3();
  void AbrirTiendaArmasPag4();
  void AbrirTiendaMunicion();
  void AbrirTiendaMedicinas();
  void ComprarObjetoTienda(int id);
  void MostrarEspecificacionesTienda(int id);
  void CerrarPanelCompraCompletada();
  void CerrarPanelDineroInsuficiente();
  void CerrarPanelMochilaLlena();

  static void Describe(TypeBuilder<ControlesTienda>& t);
};

}  // namespace rf
