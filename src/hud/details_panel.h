#pragma once
// Item details: the weapon, armour and medicine panels with their values and bars, opened from a
// backpack slot's details control or from the shop; from a slot, an ammunition box or money is opened
// instead.
#include "core/item.h"
#include "hud/gui_panel.h"
#include "platform/scene/registry.h"

namespace rf {

class DetailsPanel : public GuiPanel {
 public:
  using GuiPanel::GuiPanel;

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

  /// Registers the details panels' fields and operations on GUIS.
  static void Describe(TypeBuilder<GUIS, DetailsPanel>& t);

  /// A slot's details control, with the slot's number: a weapon, armour piece or medicine opens its
  /// panel; an ammunition box or money item is opened (one unit's cartridges to their counter, its
  /// money to the survivor's) and one unit leaves the slot; anything else, or an empty slot, does nothing.
  void ShowSlot(int slot);
  /// The panel of item `id`, as for a slot, without opening boxes (the shop's details control).
  void ShowItem(int id);
  /// Close control of the three panels.
  void Close();
};

}  // namespace rf
