#pragma once
// The in-level interface controller of every playable scene. Its panels, each a part in its own file
// pair, hold their scene references, state and code: the heads-up display (hud_panel.h), the level
// end (level_end_panel.h), the death screen (death_screen.h), the backpack screen as shown over the
// game (backpack_overlay.h), the loot view (loot_view.h), the house chest (chest_view.h), the item
// details (details_panel.h), the shop (shop_panel.h) and the house's reward stations
// (advert_panels.h). Scene files set the panels' references on GUIS and controls call their
// operations by name on GUIS; the operations below forward to the panels for the code that calls
// them directly. The controller itself knows the scene number and changes scenes.
#include <string_view>

#include "core/item.h"
#include "core/shared_instance.h"
#include "hud/advert_panels.h"
#include "hud/backpack_overlay.h"
#include "hud/chest_view.h"
#include "hud/death_screen.h"
#include "hud/details_panel.h"
#include "hud/hud_panel.h"
#include "hud/level_end_panel.h"
#include "hud/loot_view.h"
#include "hud/shop_panel.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

class GUIS : public Behaviour {
 public:
  HudPanel hud{*this};
  LevelEndPanel levelEnd{*this};
  DeathScreen death{*this};
  BackpackOverlay backpack{*this};
  LootView loot{*this};
  ChestView chest{*this};
  DetailsPanel details{*this};
  ShopPanel shop{*this};
  AdvertPanels adverts{*this};

  int faseActual = 0;                  ///< scene number of the current scene ("FaseAJugar" at start)
  const Database* database = nullptr;  ///< the item database; the game's one unless a test sets another

  /// The scene's interface controller: set when the first one is created; empty once its scene ended.
  static inline SharedInstance<GUIS> sharedInstance;

  /// The item database the panels read.
  const Database& Items() const;

  /// Changes to scene number `escena` (0-7) with the scene-change save: the inventory document,
  /// "VidaPlayer" := the survivor's health, time scale 1, "VariableFase" 0; then the load behind the
  /// loading screen and "FaseAJugar" := escena. Going home (1) also shows the interface canvas, hides
  /// the death screen and offers an interstitial advert. Any other number saves and loads nothing.
  /// True when a load was started.
  bool ChangeScene(int escena);
  /// ChangeScene as the operation controls call.
  void GestorEscenas(int escena) { ChangeScene(escena); }

  // ---- the panels' operations, by their registered names ----
  void MostrarCantidadRecogida(int cantidad) { hud.ShowPickedUp(cantidad); }  ///< HudPanel::ShowPickedUp
  void MostrarDamageRecibido(float damage) { hud.ShowDamage(damage); }        ///< HudPanel::ShowDamage
  void MostrarCuracionRecibida(float curacion) { hud.ShowHealing(curacion); }  ///< HudPanel::ShowHealing
  void DesactivarCantidadRecogidaText() { hud.HidePickedUp(); }               ///< HudPanel::HidePickedUp
  void DesactivarCantidadDamageText() { hud.HideDamage(); }                   ///< HudPanel::HideDamage
  void DesactivarCantidadCuracionText() { hud.HideHealing(); }                ///< HudPanel::HideHealing
  void DesactivarPanelDolorRojo() { hud.HidePain(); }                         ///< HudPanel::HidePain
  void CambiarImagenArmaEquipada(int idArma) { hud.ShowWeapon(idArma); }      ///< HudPanel::ShowWeapon
  void CambiarImagenMedicinas(int idMedicinas) { hud.ShowMedicine(idMedicinas); }  ///< HudPanel::ShowMedicine
  void SombrearBalas(int idArma) { hud.MarkAmmoKindOf(idArma); }              ///< HudPanel::MarkAmmoKindOf

  void FinalFase() { levelEnd.Finish(); }                                          ///< LevelEndPanel::Finish
  void CerrarPanelInformacionSuper() { levelEnd.CloseSupermarketPanel(); }         ///< LevelEndPanel
  void CerrarPanelInformacionCarretera() { levelEnd.CloseRoadPanel(); }            ///< LevelEndPanel
  void CerrarPanelInformacionUrbanizacion() { levelEnd.CloseHousingEstatePanel(); }  ///< LevelEndPanel
  void CerrarPanelInformacionColegio() { levelEnd.CloseSchoolPanel(); }            ///< LevelEndPanel
  void CerrarPanelInformacionSuperv2Boss() { levelEnd.CloseBossPanel(); }          ///< LevelEndPanel
  int finalFaseHandled() const { return levelEnd.handled(); }                      ///< LevelEndPanel::handled

  void PantallaMuerte() { death.Open(); }                              ///< DeathScreen::Open
  void PagarPorRevivir() { death.PayToRevive(); }                      ///< DeathScreen::PayToRevive
  void VideoMuerte() { death.WatchAdvert(); }                          ///< DeathScreen::WatchAdvert
  void Revivir() { death.Revive(); }                                   ///< DeathScreen::Revive
  void IrACasaPostMorir() { death.GoHome(); }                          ///< DeathScreen::GoHome
  void CerrarPantallaDineroInsuficiente() { death.CloseNotEnoughMoney(); }  ///< DeathScreen

  void AbrirMenuMochila() { backpack.Toggle(); }                                 ///< BackpackOverlay::Toggle
  void CerrarMenuMochila() { backpack.Close(); }                                 ///< BackpackOverlay::Close
  void MostrarSlots(int first, int last, bool on) { backpack.ShowSlots(first, last, on); }  ///< BackpackOverlay

  void AbrirContenedorLoot() { loot.Open(); }    ///< LootView::Open
  void CerrarContenedorLoot() { loot.Close(); }  ///< LootView::Close

  void AbrirPanelCofreCasa() { chest.Open(); }               ///< ChestView::Open
  void SegundaPaginaCofreCasa() { chest.ShowSecondPage(); }  ///< ChestView::ShowSecondPage
  void PrimeraPaginaCofreCasa() { chest.ShowFirstPage(); }   ///< ChestView::ShowFirstPage
  void CerrarPanelCofreCasa() { chest.Close(); }             ///< ChestView::Close

  void MostrarEspecificaciones(int slot) { details.ShowSlot(slot); }     ///< DetailsPanel::ShowSlot
  void CerrarEspecificaciones() { details.Close(); }                     ///< DetailsPanel::Close
  void MostrarEspecificacionesTienda(int id) { details.ShowItem(id); }  ///< DetailsPanel::ShowItem

  void AbrirTiendaCasa() { shop.Open(); }                            ///< ShopPanel::Open
  void CerrarTiendaCasa() { shop.Close(); }                          ///< ShopPanel::Close
  void AbrirTiendaArmas() { shop.OpenWeapons(); }                    ///< ShopPanel::OpenWeapons
  void AbrirTiendaArmasPag2() { shop.OpenWeaponsPage2(); }           ///< ShopPanel
  void AbrirTiendaArmasPag3() { shop.OpenWeaponsPage3(); }           ///< ShopPanel
  void AbrirTiendaArmasPag4() { shop.OpenWeaponsPage4(); }           ///< ShopPanel
  void AbrirTiendaMunicion() { shop.OpenAmmunition(); }              ///< ShopPanel::OpenAmmunition
  void AbrirTiendaMedicinas() { shop.OpenMedicine(); }               ///< ShopPanel::OpenMedicine
  void ComprarObjetoTienda(int id) { shop.Buy(id); }                 ///< ShopPanel::Buy
  void CerrarPanelCompraCompletada() { shop.CloseBought(); }         ///< ShopPanel::CloseBought
  void CerrarPanelDineroInsuficiente() { shop.CloseNotEnoughMoney(); }  ///< ShopPanel
  void CerrarPanelMochilaLlena() { shop.CloseBackpackFull(); }       ///< ShopPanel::CloseBackpackFull
  bool TiendaAbierta() const { return shop.IsOpen(); }               ///< ShopPanel::IsOpen

  void AbrirPantallaMesaObjetos() { adverts.OpenTableOffer(); }           ///< AdvertPanels
  void CerrarPantallaMesaObjetos() { adverts.CloseTableOffer(); }         ///< AdvertPanels
  void CerrarPantallaBonificadoMesaObjeto() { adverts.CloseTableBonus(); }  ///< AdvertPanels
  void AbrirPanelVideoPorMonedas() { adverts.OpenTelevision(); }          ///< AdvertPanels
  void CerrarPanelVideoPorMonedas() { adverts.CloseTelevision(); }        ///< AdvertPanels
  void AbrirPantallaDormirCamaVideo() { adverts.OpenBed(); }              ///< AdvertPanels
  void CerrarPantallaDormirCamaVideo() { adverts.CloseBed(); }            ///< AdvertPanels
  void CerrarPantallaBonificadoCamaVideo() { adverts.CloseBedBonus(); }   ///< AdvertPanels

  /// Pictures of weapon and medicine ids (HudPanel). Pure.
  static std::string_view WeaponPicture(int id) { return HudPanel::WeaponPicture(id); }
  static std::string_view MedicinePicture(int id) { return HudPanel::MedicinePicture(id); }

  // ---- hooks ----
  void OnCreate() override;
  void OnStart() override;
  void OnAfterFrame() override;
  void OnFixedStep(float dt) override;

  static void Describe(TypeBuilder<GUIS>& t);
};

}  // namespace rf
