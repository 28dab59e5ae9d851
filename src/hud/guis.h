#pragma once
// The in-level interface controller: the heads-up display of every playable scene (health, ammunition
// of the equipped kind, equipped medicine count, zombies remaining and their bar, pictures of the
// equipped weapon and medicine, floating damage / heal / pick-up numbers with the red pain flash,
// the ammunition-kind markers of the backpack). It counts the level's zombies when created and asks
// for the end of the level when none remain.
//
// Its further panels (loot containers, house chest, item details, death screen, level end, shop,
// reward stations) belong to the scene-flow, death-screen and backpack-screen work; the operations
// they need exist here already and are marked where they are still placeholders.
#include <string_view>
#include <vector>

#include "core/item.h"
#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui.h"

namespace rf {

class GUIS : public Behaviour {
 public:
  // ---- scene-set texts, images and objects ----
  Ref<UiText> vidaUI;              ///< health number
  Ref<UiText> balasUI;             ///< total ammunition of the equipped weapon's kind
  Ref<UiText> amountMedicinasUI;   ///< units of the equipped medicine; its object is shown by CambiarImagenMedicinas
  Ref<UiText> numeroZombis;        ///< zombies remaining
  Ref<UiImage> barraZombies;       ///< share of the level's zombies killed, fill 0..1
  Ref<UiImage> armaEquipada;       ///< picture of the equipped weapon
  Ref<UiImage> medicinaEquipada;   ///< picture of the equipped medicine
  Ref<UiText> cantidadRecogida;    ///< pick-up amount
  ObjectRef cantidadRecogidaObj;
  Ref<UiText> cantidadDamageOCuracion;  ///< damage or heal amount (one shared text)
  ObjectRef cantidadDamageOCuracionObj;
  ObjectRef simboloMenosDamage;    ///< minus sign shown with damage
  ObjectRef simboloMasCuracion;    ///< plus sign shown with healing
  ObjectRef panelDolorRojo;        ///< full-screen red pain flash
  ObjectRef sombreadoBalas5, sombreadoBalas7, sombreadoBalas9, sombreadoBalas50, sombreadoBalasMisil,
      sombreadoBalasGAS;           ///< backpack markers of the six ammunition kinds
  ObjectRef canvasGeneral;         ///< the in-level interface canvas, sticks included
  ObjectRef mochilaObject;         ///< the backpack view
  ObjectRef pantallaMuerte;        ///< the death screen
  const Database* database = nullptr;  ///< the item database; the game's one unless a test sets another

  // ---- runtime state (public: other behaviours read and change some of it) ----
  std::vector<ObjectRef> numEnemys;  ///< objects tagged "Enemy" that were active when the interface was created
  int numEnemysIntPrincipio = 0;     ///< zombies at creation
  int numEnemysInt = 0;              ///< zombies remaining: lowered by each death, raised by each spawn
  int faseActual = 0;                ///< scene number of the current scene ("FaseAJugar" at start)
  int arma = 0;                      ///< equipped weapon id as last shown (-1 shown as 10)
  int arma2 = 0;                     ///< that weapon's ammunition code
  float balas = 0;                   ///< last value written to balasUI
  float vida = 0;                    ///< last value written to vidaUI (rounded)
  float amount = 0;                  ///< last fill given to barraZombies
  bool Inicializado = false;         ///< the backpack view still has to be hidden after the first frame
  bool activado = true;              ///< the level end has not been handled yet (cleared by FinalFase)

  /// The scene's interface controller: set when the first one is created; empty once its scene ended.
  static inline SharedInstance<GUIS> sharedInstance;

  // ---- display operations ----
  /// Shows a pick-up amount `cantidad` (cartridges or money) for 2 seconds of game time.
  void MostrarCantidadRecogida(int cantidad);
  /// Shows damage taken (health points, shown rounded half to even) with the minus sign for 2 s and
  /// flashes the red pain panel for 0.1 s.
  void MostrarDamageRecibido(float damage);
  /// Shows healing (health points, rounded half to even) with the plus sign for 2 s. Damage and
  /// healing share one text; each scheduled hide runs at its own time.
  void MostrarCuracionRecibida(float curacion);
  /// Scheduled hides of the three pop-ups and of the pain flash.
  void DesactivarCantidadRecogidaText();
  void DesactivarCantidadDamageText();
  void DesactivarCantidadCuracionText();
  void DesactivarPanelDolorRojo();
  /// Shows the picture of weapon `idArma` (1..29); any other id leaves the picture unchanged.
  void CambiarImagenArmaEquipada(int idArma);
  /// Shows the picture of medicine `idMedicinas` (50..69, or -1 for none; other ids leave it), then
  /// shows the medicine count's object in every case.
  void CambiarImagenMedicinas(int idMedicinas);
  /// Marks in the backpack the ammunition kind of weapon `idArma` and hides the other five markers.
  /// An unknown weapon or a code outside the six kinds changes nothing.
  void SombrearBalas(int idArma);

  // ---- scene flow, level end and death screen: defined in src/flow/guis_flow.cpp ----
  ObjectRef PanelInformacionFinalFaseSuper;        ///< shown for 4 s when scene 2 is cleared
  ObjectRef PanelInformacionFinalFaseCarretera;    ///< shown for 4 s when scene 3 is cleared
  ObjectRef PanelInformacionFinalFaseUrbanizacion; ///< shown for 4 s when scene 4 is cleared
  ObjectRef PanelInformacionFinalFaseColegio;      ///< shown for 4 s when scene 5 is cleared
  ObjectRef PanelInformacionFinalFaseSuperv2Boss;  ///< shown for 7 s when scene 6 is cleared, then scene 7
  ObjectRef panelDineroInsuficiente;               ///< the death screen's not-enough-money panel
  /// The go-home control's two labels: "back home", and in the first level, where going home starts a
  /// new game, the label that says so. The death screen shows the one that fits.
  ObjectRef textoIrACasa, textoNuevaPartida;

  /// Money a paid revival costs.
  static constexpr int kPrecioRevivir = 1000;
  /// Seconds the level-end panels of scenes 2-5 and of scene 6 stay up (scaled game time).
  static constexpr float kPanelFinalFaseSegundos = 4.0f, kPanelFinalBossSegundos = 7.0f;

  /// Registers this section's fields and operations (called from Describe).
  static void DescribeFlow(TypeBuilder<GUIS>& t);
  /// End of the level once no zombie remains. Called on every physics step while the count is 0
  /// outside the house; acts at most once per scene (`activado`). By `faseActual`: 0 saves the
  /// progress, marks the first level done and goes home; 2-5 show the level's information panel for
  /// 4 s; 6 shows the boss panel for 7 s and then changes to scene 7; 7 stores "Fase2" 3; any other
  /// number does nothing (and leaves `activado` set).
  void FinalFase();
  /// Changes to scene number `escena` (0-7) with the scene-change save: the inventory document,
  /// "VidaPlayer" := the survivor's health, time scale 1, "VariableFase" 0; then the load behind the
  /// loading screen and "FaseAJugar" := escena. Going home (1) also shows the interface canvas, hides
  /// the death screen and offers an interstitial advert. Any other number saves and loads nothing.
  void GestorEscenas(int escena);
  /// Scheduled closes of the five level-end panels. The boss panel's close changes to scene 7.
  void CerrarPanelInformacionSuper();
  void CerrarPanelInformacionCarretera();
  void CerrarPanelInformacionUrbanizacion();
  void CerrarPanelInformacionColegio();
  void CerrarPanelInformacionSuperv2Boss();

  /// Opens the death screen (the survivor's first death; the survivor has paused the game), its
  /// go-home control labelled for what it does here.
  void PantallaMuerte();
  /// The death screen's pay control: with at least 1000 stored money takes 1000 (store and the
  /// inventory's `dinero`, label refreshed) and revives; with less opens `panelDineroInsuficiente`
  /// and changes nothing else.
  void PagarPorRevivir();
  /// Revival (paid, or the death advert's reward): hides the death screen, full health, marks the
  /// survivor revived, clears its "Morir" flag, time scale 1.
  void Revivir();
  /// The death screen's go-home control. In the first level (scene 0) a new game starts (cleared
  /// store, the first level again). Elsewhere the inventory is emptied, the house loads through
  /// GestorEscenas(1), then "FaseAJugar" 1 and "Fase1" 1; the survivor is no longer revived and
  /// carries the short-gun posture.
  void IrACasaPostMorir();
  /// Close control of the not-enough-money panel; the death screen stays.
  void CerrarPantallaDineroInsuficiente();

  /// How many times FinalFase found the level over and acted (0 or 1 per scene).
  int finalFaseHandled() const { return finalFaseHandled_; }

  // ---- backpack screen: defined in src/items/guis_mochila.cpp ----
  /// Registers this section's fields and operations (called from Describe).
  static void DescribeMochila(TypeBuilder<GUIS>& t);
  ObjectRef menuMochila;  ///< the backpack screen (the loot, chest and shop views open it too)
  /// The backpack button: a showing screen is hidden (time scale 1); otherwise it is shown, the game
  /// paused (time scale 0) and the five transient pop-ups hidden. Main thread, any time.
  void AbrirMenuMochila();
  /// The screen's close control: hides the screen and resumes the game (time scale 1).
  void CerrarMenuMochila();

  // ---- adverts: the death screen's advert and the house's reward stations (guis_adverts.cpp) ----
  static void DescribeAnuncios(TypeBuilder<GUIS>& t);
  ObjectRef panelVideoObjetoMesa;               ///< the table's offer panel
  ObjectRef panelVideosRewardTele;              ///< the television's panel (pauses the game while open)
  ObjectRef pantallaDormirCamaVideo;            ///< the bed's panel
  ObjectRef pantallaBonificadoMesaObjetoVideo;  ///< further confirmation panel of the table
  ObjectRef pantallaBonificadoCamaVideo;        ///< further confirmation panel of the bed
  /// The death screen's watch-advert control: asks for the rewarded advert with the revival as its
  /// reward; the reward calls Revivir().
  void VideoMuerte();
  void AbrirPantallaMesaObjetos();
  void CerrarPantallaMesaObjetos();
  void CerrarPantallaBonificadoMesaObjeto();
  /// Opens the television's panel and pauses the game (time scale 0).
  void AbrirPanelVideoPorMonedas();
  /// Closes the television's panel and resumes the game (time scale 1).
  void CerrarPanelVideoPorMonedas();
  void AbrirPantallaDormirCamaVideo();
  void CerrarPantallaDormirCamaVideo();
  void CerrarPantallaBonificadoCamaVideo();

  // ---- loot view, house chest, item details and shop: src/hud/guis_loot.cpp, guis_cofre.cpp,
  //      guis_detalles.cpp, guis_tienda.cpp ----
  static void DescribeHub(TypeBuilder<GUIS>& t);
  ObjectRef panelSlots;          ///< the backpack screen's slot panel: child n is the slot object of slot n
  ObjectRef money, panelBalas, maniqui;  ///< money, ammunition counters and mannequin of the backpack screen
  ObjectRef botonCerrarLoot;     ///< close control of the loot view (and of the shop laid over the screen)
  ObjectRef botonCerrarMochila;  ///< the backpack screen's own close control
  ObjectRef cuadroLetrasArma;    ///< the label over the weapon slot
  ObjectRef cuadroSlotsLoot_1, cuadroSlotsLoot_2, tituloMochila;  ///< frames and title of the loot slots
  ObjectRef botonCerrarCofreCasa, panelArmaMedicina;              ///< chest view close; weapon and medicine box
  ObjectRef botonPaginaAnterior, botonPaginaSiguiente, pagina1, pagina2;  ///< chest pages
  /// Shows or hides the slot objects `first` to `last` of the slot panel.
  void MostrarSlots(int first, int last, bool on);

  /// The loot view: the backpack screen with the twelve loot slots instead of the equipment; pauses.
  void AbrirContenedorLoot();
  /// Closes the loot view (slot 23 stays hidden) and resumes.
  void CerrarContenedorLoot();
  /// The chest view: the backpack screen with chest page 1 (slots 40-59) instead of the equipment.
  void AbrirPanelCofreCasa();
  void SegundaPaginaCofreCasa();  ///< chest slots 60-79
  void PrimeraPaginaCofreCasa();  ///< chest slots 40-59
  /// Closes the chest view, resumes and saves the inventory document.
  void CerrarPanelCofreCasa();

  // Item details panels.
  ObjectRef especificacionesArma, especificacionesArmadura, especificacionesCuracion;
  Ref<UiText> datoNombre, datoDaño, datoCadencia, datoBalasCargador, datoRecarga, datoTipoMunicion, datoDurabilidad,
      datoNivel, datoCuracion;
  /// Name and description in the armour and medicine panels, and the description in the weapon panel.
  Ref<UiText> datoNombreArmadura, datoNombreCuracion, datoDescripcionArma, datoDescripcionArmadura,
      datoDescripcionCuracion;
  Ref<UiImage> imagenArmaEspecificaciones, imagenArmaduraEspecificaciones, imagenCuracionEspecificaciones;
  Ref<UiImage> barraEspecificacionesAtaque, barraEspecificacionesCadencia, barraEspecificacionesBalasCargador,
      barraEspecificacionesRecarga, barraEspecificacionesDuracionArmadura, barraEspecificacionesNivelArmadura,
      barraEspecificacionesCuracion;

  /// Fill fractions of the details bars. Pure.
  struct BarrasArma {
    float ataque, cadencia, cargador, recarga;
  };
  static BarrasArma BarrasDeArma(const Item& i);
  static float BarraDurabilidad(const Item& i) { return float(i.stats.defense) / 200.0f; }
  static float BarraNivel(const Item& i) { return float(i.stats.nivel) / 3.0f; }
  static float BarraCuracion(const Item& i) { return float(i.stats.healthRestoration) / 100.0f; }

  /// A slot's details control, with the slot's number: a weapon, armour piece or medicine opens its
  /// panel; an ammunition box or money item is opened (one unit's cartridges to their counter, its
  /// money to the survivor's) and one unit leaves the slot; anything else, or an empty slot, does nothing.
  void MostrarEspecificaciones(int slot);
  /// Close control of the three panels.
  void CerrarEspecificaciones();
  /// The panel of item `id`, as for a slot, without opening boxes (the shop's details control).
  void MostrarEspecificacionesTienda(int id);

  // Shop.
  ObjectRef panelTiendaCasa, botonTiendaArma, botonTiendaMunicion, botonTiendaMedicinas;
  ObjectRef panelTiendaArmas, panelTiendaArmasPag2, panelTiendaArmasPag3, panelTiendaArmasPag4;
  ObjectRef botonPagina1SiguienteArmas, botonPagina1AnteriorArmas, botonPagina2SiguienteArmas,
      botonPagina2AnteriorArmas, botonPagina3SiguienteArmas, botonPagina3AnteriorArmas, botonPagina4SiguienteArmas,
      botonPagina4AnteriorArmas;
  ObjectRef panelTiendaMunicion, panelTiendaMedicinas;
  ObjectRef pantallaCompraCompletada, dineroInsuficienteTienda;
  ObjectRef mochilaLlenaTienda;  ///< shown when the backpack has no room for what was bought
  ObjectRef DineroEnTienda;      ///< the shop's money display
  Ref<UiText> dineroText;        ///< the money the shop shows

  void AbrirTiendaCasa();
  void CerrarTiendaCasa();
  void AbrirTiendaArmas();
  void AbrirTiendaArmasPag2();
  void AbrirTiendaArmasPag3();
  void AbrirTiendaArmasPag4();
  void AbrirTiendaMunicion();
  void AbrirTiendaMedicinas();
  /// Buys one item `id` for its cost, paid from the stored money. Not enough money: the not-enough
  /// panel, nothing bought. The item goes into the backpack first; only when it fitted is the money
  /// taken (store and the inventory's in-memory copy together) and the completed panel shown; a full
  /// backpack shows `mochilaLlenaTienda` and costs nothing.
  void ComprarObjetoTienda(int id);
  void CerrarPanelCompraCompletada();
  void CerrarPanelDineroInsuficiente();
  void CerrarPanelMochilaLlena();
  /// The shop is open (its panel showing).
  bool TiendaAbierta() const;

  // ---- hooks ----
  void OnCreate() override;
  void OnStart() override;
  void OnAfterFrame() override;
  void OnFixedStep(float dt) override;

  static void Describe(TypeBuilder<GUIS>& t);

  /// Resource path of the picture of weapon `id`, or empty for an id without a picture. Pure.
  static std::string_view WeaponPicture(int id);
  /// Resource path of the picture of medicine `id` (-1: the empty picture), or empty. Pure.
  static std::string_view MedicinePicture(int id);

 private:
  ObjectRef* MarkerOf(int ammoKind);
  static void Show(const ObjectRef& o, bool on);
  int finalFaseHandled_ = 0;
};

}  // namespace rf
