#pragma once
// The survivor's gun: the equipped weapon's cadence, magazine and timed reload, one cartridge per
// shot off the stored total of its ammunition kind, bullets or rockets at the muzzle; also the
// equipped medicine.
#include "core/item.h"
#include "core/shared_instance.h"
#include "platform/render/animator.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui.h"

namespace rf {

class DispararArmaEquipada : public Behaviour {
 public:
  // ---- scene-set ----
  ObjectRef transformBala;       ///< the muzzle: position and rotation of every projectile
  TemplateRef balaObject;        ///< the bullet
  TemplateRef misil;             ///< the rocket
  ObjectRef animRecargar;        ///< reload indicator group, shown while reloading
  Ref<Animator> anim;            ///< gets "DisparandoRifle"
  Ref<UiText> cargadorText;      ///< cartridges in the magazine
  Ref<UiImage> redondaCargador;  ///< radial reload indicator, fill 1 -> 0
  const Database* database = nullptr;  ///< the game's item database unless a test sets another

  // ---- runtime ----
  int armaEquipadaId = 0;
  float cadenciaTiro = 0;          ///< seconds between shots
  float coolDownTimeCargador = 0;  ///< reload time, seconds
  float time = 0;                  ///< cadence timer, seconds
  float time2 = 0;                 ///< rocket trigger timer, seconds
  float timecargador = 0.1f;       ///< reload timer, seconds (restarts at 0.1)
  float amountCargadorAnim = 0;    ///< last fill given to redondaCargador
  int currentAmmunition = 0;       ///< total of the equipped kind
  int cargador = 0;                ///< shots left before a reload
  bool puedeDisparar = false;
  bool puedeDispararRecargar = false;
  bool esMisil = false;
  // Totals per ammunition kind; each change also writes the kind's store key.
  int municion5 = 0, municion7 = 0, municion9 = 0, municion50 = 0, municionGasolina = 0, municionMisil = 0;

  static inline SharedInstance<DispararArmaEquipada> sharedInstance;

  /// Pulls the trigger once (each physics step the aiming stick is deflected).
  void Disparar();
  /// Equips weapon `idArmaEquipada`: stores it, takes its cadence, reload time and kind, refills the
  /// magazine at once. An id the database lacks is stored and nothing else happens.
  void InformarArmaEquipada(int idArmaEquipada);
  /// Manual reload: empties the magazine count; the reload runs if cartridges are left.
  void Recargar();
  /// Spends one cartridge of the stored weapon's kind (from the stored total).
  void RestarMunicionTotal();
  /// Ends the shot animation.
  void QuitarAnimacion();
  /// Records the equipped medicine (-1 none) under "MedicinaEquipadaActual".
  void InformarMedicinaEquipada(int idMedicinaEquipada);
  /// Uses one unit of the equipped medicine unless none is equipped or health is full.
  void UsarMedicinaEquipada();

  /// The in-memory total field of ammunition kind `kind`, or null for a code outside the six kinds.
  int* MunicionDe(int kind);

  void OnCreate() override;
  void OnStart() override;
  void OnFixedStep(float dt) override;

  static void Describe(TypeBuilder<DispararArmaEquipada>& t);

 private:
  void Spawn(const TemplateRef& t);
  GameObject& Muzzle();
  bool reloadHeard_ = false;     // the reload running now has played its sound
  double emptyClickAt_ = -1e9;   // game time of the last empty click
};

}  // namespace rf
