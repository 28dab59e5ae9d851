#include "hud/menu_pausa.h"

#include "flow/flow_link.h"
#include "hud/menu_ajustes.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(MenuPausa)

namespace {
constexpr const char* kStartMenuScene = "MenuInicio";
}

void MenuPausa::Describe(TypeBuilder<MenuPausa>& t) {
  t.Field("panelPausa", &MenuPausa::panelPausa)
      .Field("ajustes", &MenuPausa::ajustes)
      .Field("marcoPausa", &MenuPausa::marcoPausa)
      .Field("confirmarSalir", &MenuPausa::confirmarSalir)
      .Op("AlternarPausa", &MenuPausa::AlternarPausa)
      .Op("Pausar", &MenuPausa::Pausar)
      .Op("Reanudar", &MenuPausa::Reanudar)
      .Op("AbrirAjustes", &MenuPausa::AbrirAjustes)
      .Op("IrAlMenuInicio", &MenuPausa::IrAlMenuInicio)
      .Op("PreguntarSalir", &MenuPausa::PreguntarSalir)
      .Op("CancelarSalir", &MenuPausa::CancelarSalir)
      .Op("Salir", &MenuPausa::Salir);
}

void MenuPausa::AlternarPausa() {
  MenuAjustes* a = ajustes.get();
  if (paused_ && a && a->Abierto()) {
    a->Cerrar();
    return;
  }
  if (paused_) {
    Reanudar();
    return;
  }
  // Another screen has stopped the game (the death screen, the backpack, a shop, a level's end): it
  // has its own choices, and the pause menu opened over it would put Quit under the player's finger
  // where that screen's choice was. The button (Escape, Start) leaves it alone.
  if (engine().timeScale == 0.0f) return;
  Pausar();
}

void MenuPausa::Pausar() {
  if (paused_) return;
  paused_ = true;
  scaleBefore_ = engine().timeScale;
  engine().timeScale = 0.0f;
  CancelarSalir();
  if (GameObject* p = panelPausa.get()) p->SetActive(true);
}

void MenuPausa::Reanudar() {
  if (!paused_) return;
  paused_ = false;
  CancelarSalir();
  if (MenuAjustes* a = ajustes.get()) a->Cerrar();
  if (GameObject* p = panelPausa.get()) p->SetActive(false);
  engine().timeScale = scaleBefore_;
}

void MenuPausa::AbrirAjustes() {
  MenuAjustes* a = ajustes.get();
  if (!a) return;
  a->Abrir();
  // The settings take the pause panel's place; it comes back when they close.
  if (GameObject* p = panelPausa.get()) p->SetActive(false);
}

void MenuPausa::IrAlMenuInicio() {
  SceneChangeSaveBeforeLoad(engine().store());
  // With paused_ left true, OnFrame would show the panel again on any frame that runs before the
  // load.
  paused_ = false;
  if (GameObject* p = panelPausa.get()) p->SetActive(false);
  engine().timeScale = 1.0f;
  engine().RequestSceneLoad(kStartMenuScene);
}

void MenuPausa::PreguntarSalir() {
  GameObject* c = confirmarSalir.get();
  if (!c) {  // a pause panel without the question quits as it always did
    Salir();
    return;
  }
  if (GameObject* m = marcoPausa.get()) m->SetActive(false);
  c->SetActive(true);
}

void MenuPausa::CancelarSalir() {
  if (GameObject* c = confirmarSalir.get()) c->SetActive(false);
  if (GameObject* m = marcoPausa.get()) m->SetActive(true);
}

void MenuPausa::Salir() {
  SceneChangeSaveBeforeLoad(engine().store());
  engine().RequestQuit();
}

void MenuPausa::OnFrame(float) {
  if (engine().input().focusLost) Pausar();
  if (!paused_) return;
  GameObject* p = panelPausa.get();
  MenuAjustes* a = ajustes.get();
  // Polled because AbrirAjustes hides the panel and nothing here is called when the settings
  // close; the activeSelf test keeps SetActive from repeating every frame.
  if (p && !p->activeSelf() && !(a && a->Abierto())) p->SetActive(true);
}

void MenuPausa::OnDisable() {
  // The heads-up display hidden under a paused game (the final death hides it): the menu goes with it.
  if (paused_ && panelPausa.get()) panelPausa.get()->SetActive(false);
}

}  // namespace rf
