/*
 * Passes each button press of the shop panel on to the interface controller's method of the same
 * name. The class holds no shop state of its own: every operation goes through one helper that
 * finds the controller at the moment of the press. What a purchase or a page change does is
 * therefore decided entirely in the controller.
 */
#include "hud/controles_tienda.h"

#include "hud/guis.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(ControlesTienda)

namespace {
// The controller is looked up on each call rather than kept, so no pointer to it can go stale
// here. When there is none, the press is dropped silently.
template <class F>
void WithGui(F f) {
  if (GUIS* gui = GUIS::sharedInstance.get()) f(*gui);
}
}  // namespace

void ControlesTienda::AbrirTiendaArmas() { WithGui([](GUIS& g) { g.AbrirTiendaArmas(); }); }
void ControlesTienda::AbrirTiendaArmasPag2() { WithGui([](GUIS& g) { g.AbrirTiendaArmasPag2(); }); }
void ControlesTienda::AbrirTiendaArmasPag3() { WithGui([](GUIS& g) { g.AbrirTiendaArmasPag3(); }); }
void ControlesTienda::AbrirTiendaArmasPag4() { WithGui([](GUIS& g) { g.AbrirTiendaArmasPag4(); }); }
void ControlesTienda::AbrirTiendaMunicion() { WithGui([](GUIS& g) { g.AbrirTiendaMunicion(); }); }
void ControlesTienda::AbrirTiendaMedicinas() { WithGui([](GUIS& g) { g.AbrirTiendaMedicinas(); }); }
// The id is the argument carried by the button's call, which the shop page sets to its cell's
// item; it is passed on unchecked.
void ControlesTienda::ComprarObjetoTienda(int id) { WithGui([id](GUIS& g) { g.ComprarObjetoTienda(id); }); }
void ControlesTienda::MostrarEspecificacionesTienda(int id) {
  WithGui([id](GUIS& g) { g.MostrarEspecificacionesTienda(id); });
}
void ControlesTienda::CerrarPanelCompraCompletada() { WithGui([](GUIS& g) { g.CerrarPanelCompraCompletada(); }); }
void ControlesTienda::CerrarPanelDineroInsuficiente() { WithGui([](GUIS& g) { g.CerrarPanelDineroInsuficiente(); }); }
void ControlesTienda::CerrarPanelMochilaLlena() { WithGui([](GUIS& g) { g.CerrarPanelMochilaLlena(); }); }

void ControlesTienda::Describe(TypeBuilder<ControlesTienda>& t) {
  // A new control needs an entry here as well as a method, since this list is what publishes the
  // operations by name.
  t.Op("AbrirTiendaArmas", &ControlesTienda::AbrirTiendaArmas)
      .Op("AbrirTiendaArmasPag2", &ControlesTienda::AbrirTiendaArmasPag2)
      .Op("AbrirTiendaArmasPag3", &ControlesTienda::AbrirTiendaArmasPag3)
      .Op("AbrirTiendaArmasPag4", &ControlesTienda::AbrirTiendaArmasPag4)
      .Op("AbrirTiendaMunicion", &ControlesTienda::AbrirTiendaMunicion)
      .Op("AbrirTiendaMedicinas", &ControlesTienda::AbrirTiendaMedicinas)
      .Op("ComprarObjetoTienda", &ControlesTienda::ComprarObjetoTienda)
      .Op("MostrarEspecificacionesTienda", &ControlesTienda::MostrarEspecificacionesTienda)
      .Op("CerrarPanelCompraCompletada", &ControlesTienda::CerrarPanelCompraCompletada)
      .Op("CerrarPanelDineroInsuficiente", &ControlesTienda::CerrarPanelDineroInsuficiente)
      .Op("CerrarPanelMochilaLlena", &ControlesTienda::CerrarPanelMochilaLlena);
}

}  // namespace rf
