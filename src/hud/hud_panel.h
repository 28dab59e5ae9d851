#pragma once
// The heads-up display of every playable scene: health, ammunition of the equipped kind, equipped
// medicine count, zombies remaining and their bar, pictures of the equipped weapon and medicine,
// floating damage / heal / pick-up numbers, the red vignette of pain and low health, and the ammunition-kind markers of
// the backpack. It counts the level's zombies when the controller is created.
#include <string_view>
#include <vector>

#include "hud/gui_panel.h"
#include "platform/scene/registry.h"

namespace rf {

class HudPanel : public GuiPanel {
 public:
  using GuiPanel::GuiPanel;

  // ---- scene-set texts, images and objects ----
  Ref<UiText> vidaUI;              ///< health number
  Ref<UiText> balasUI;             ///< total ammunition of the equipped weapon's kind
  Ref<UiText> amountMedicinasUI;   ///< units of the equipped medicine; its object is shown by ShowMedicine
  Ref<UiText> numeroZombis;        ///< zombies remaining
  Ref<UiImage> barraZombies;       ///< share of the level's zombies killed, fill 0..1
  Ref<UiImage> armaEquipada;       ///< picture of the equipped weapon
  Ref<UiImage> imagenMunicion;     ///< picture of the equipped weapon's ammunition (its box)
  Ref<UiText> nombreMunicion;      ///< name of that ammunition ("9 mm")
  Ref<UiImage> medicinaEquipada;   ///< picture of the equipped medicine
  Ref<UiText> cantidadRecogida;    ///< pick-up amount
  ObjectRef cantidadRecogidaObj;
  Ref<UiText> cantidadDamageOCuracion;  ///< damage or heal amount (one shared text)
  ObjectRef cantidadDamageOCuracionObj;
  ObjectRef simboloMenosDamage;    ///< minus sign shown with damage
  ObjectRef simboloMasCuracion;    ///< plus sign shown with healing
  ObjectRef panelDolorRojo;        ///< the full-screen pain flash of old; stays hidden (the vignette shows pain)
  ObjectRef sombreadoBalas5, sombreadoBalas7, sombreadoBalas9, sombreadoBalas50, sombreadoBalasMisil,
      sombreadoBalasGAS;           ///< backpack markers of the six ammunition kinds
  ObjectRef canvasGeneral;         ///< the in-level interface canvas, sticks included

  // ---- runtime state (public: other behaviours read and change some of it) ----
  std::vector<ObjectRef> numEnemys;  ///< objects tagged "Enemy" that were active when the interface was created
  int numEnemysIntPrincipio = 0;     ///< zombies at creation
  int numEnemysInt = 0;              ///< zombies remaining: lowered by each death, raised by each spawn
  int arma = 0;                      ///< equipped weapon id as last shown (-1 shown as 10)
  int arma2 = 0;                     ///< that weapon's ammunition code
  float balas = 0;                   ///< last value written to balasUI
  float vida = 0;                    ///< last value written to vidaUI (rounded)
  float amount = 0;                  ///< last fill given to barraZombies

  /// Registers the display's fields and operations on GUIS.
  static void Describe(TypeBuilder<GUIS, HudPanel>& t);

  /// Counts the active objects tagged "Enemy": the level's zombies.
  void CountZombies();
  /// The per-step refresh of the ammunition, medicine, health and zombie numbers and the zombie bar.
  void Refresh();

  /// Shows a pick-up amount `count` (cartridges or money) for 2 seconds of game time.
  void ShowPickedUp(int count);
  /// Shows damage taken (health points, shown rounded half to even) with the minus sign for 2 s and
  /// flashes the red pain panel for 0.1 s.
  void ShowDamage(float damage);
  /// Shows healing (health points, rounded half to even) with the plus sign for 2 s. Damage and
  /// healing share one text; each scheduled hide runs at its own time.
  void ShowHealing(float healing);
  /// Scheduled hides of the three pop-ups and of the pain flash.
  void HidePickedUp();
  void HideDamage();
  void HideHealing();
  void HidePain();
  /// Hides the five transient pop-ups at once (a screen laid over the game opens).
  void HidePopUps();
  /// Shows the picture of weapon `weaponId` (1..29); any other id leaves the picture unchanged.
  void ShowWeapon(int weaponId);
  /// Shows the picture of medicine `medicineId` (50..69, or -1 for none; other ids leave it), then
  /// shows the medicine count's object in every case.
  void ShowMedicine(int medicineId);
  /// Hides the equipped medicine's count.
  void HideMedicineCount();
  /// Marks in the backpack the ammunition kind of weapon `weaponId` and hides the other five markers.
  /// An unknown weapon or a code outside the six kinds changes nothing.
  void MarkAmmoKindOf(int weaponId);

  /// Resource path of the picture of weapon `id`, or empty for an id without a picture. Pure.
  static std::string_view WeaponPicture(int id);
  /// Resource path of the picture of medicine `id` (-1: the empty picture), or empty. Pure.
  static std::string_view MedicinePicture(int id);
  /// Resource path of the picture of ammunition kind `kind` (5, 7, 9, 20, 25, 50), or empty. Pure.
  static std::string_view AmmoPicture(int kind);
  /// How deep the low-health vignette is (0..1) at `health` of `maxHealth`, `sinceHit` seconds after
  /// the last hit, at real time `now` (the heartbeat below a quarter of the health). Pure.
  static float VignetteDepth(float health, float maxHealth, double sinceHit, double now);

 private:
  ObjectRef* MarkerOf(int ammoKind);
  double lastHit_ = -1e9;  // real time of the last damage shown
  int ammoShown_ = -1, ammoLanguage_ = -1;  // the ammunition kind and language the name was written for
  void ShowAmmoKind(int kind);
};

}  // namespace rf
