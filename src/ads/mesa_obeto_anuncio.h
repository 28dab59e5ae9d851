#pragma once
// The house table: it offers one item for watching a rewarded advert. The item comes from a
// two-stage draw (a group by 1..100, then an item of the group) and lies on the table as a copy of
// its template. The advert controller adds the offered item to the backpack, opens the reward panel
// and asks for a new draw; a backpack that cannot take the item leaves the offer and says why.
// The table also holds the television's and the bed's reward panels.
#include <vector>

#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/fwd.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui.h"

namespace rf {

class MesaObetoAnuncio : public Behaviour {
 public:
  static inline SharedInstance<MesaObetoAnuncio> sharedInstance;

  // ---- scene-set ----
  ObjectRef panelRecompensaCama, panelRecompensaTele, panelRecompensaMesaObjeto;
  /// loot1 ... loot65: the template that shows item N is element N (the draw's 48 items).
  std::vector<TemplateRef> loot;
  ObjectRef mesaTransform;        ///< the spot on the table: position and rotation of the placed item
  Ref<UiImage> imagenObjetoMesa;  ///< optional: the offer panel's picture of the item
  Ref<UiText> nombreObjetoMesa;   ///< optional: the offer panel's name of the item
  Ref<UiText> avisoObjetoMesa;    ///< optional: why the last reward could not be handed over

  // ---- runtime ----
  int idObjetoASumar = -1;  ///< item on offer

  /// Draws an item and places its object on the table.
  void PonerObjetoMesa();
  /// Removes the object on the table, then draws again.
  void RecargarMesa();
  void CerrarPanelRecompensaMesaObjeto();
  void CerrarPanelRecompensaTele();
  void CerrarPanelRecompensaCama();
  /// The reward could not go into the backpack: the offer stays and the offer panel says why.
  void OfertaNoEntregada();
  /// The object lying on the table, or null.
  GameObject* objetoMesa() const { return objetoMesa_.get(); }

  /// The draw: the group of n (1..100) has this many items (0 outside 1..100).
  static int TamanoGrupo(int n);
  /// Item id of the k-th item (1-based) of the group of n; -1 outside the tables.
  static int ObjetoDelGrupo(int n, int k);
  /// One whole draw with `random`: n in 1..100, then k in 1..group size.
  static int Sortear(Random& random);
  /// Every item id the draw can give, in group order.
  static std::vector<int> ObjetosPosibles();

  void OnCreate() override;
  void OnStart() override;
  static void Describe(TypeBuilder<MesaObetoAnuncio>& t);

 private:
  void MostrarOferta();
  ObjectRef objetoMesa_;
};

}  // namespace rf
