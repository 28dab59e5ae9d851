/*
 * Picks the item the house table offers, lays a copy of its template on the table and fills the
 * offer panel. A number from 1 to 100 chooses one of four id tables and a second number chooses
 * the item in it. The result stays in idObjetoASumar, which the advert controller reads when a
 * reward is earned before it calls RecargarMesa for the next offer.
 */
#include "ads/mesa_obeto_anuncio.h"

#include <array>

#include "ads/sacar_boton_mesa_objeto_anuncio.h"
#include "core/game_database.h"
#include "hud/hud_link.h"
#include "i18n/i18n_link.h"
#include "items/inventory_link.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"

namespace rf {
namespace {

// The four tables share no id. With even draws an id here comes up in 20/100 × 1/7, about 2.9% of
// offers; an id of the next tables has about 2.2%, 3.5% and 0.14%, so the length of a table weighs
// on the odds as well as its share of the 100.
constexpr std::array<int, 7> kMedicinas{50, 51, 52, 58, 62, 63, 65};
constexpr std::array<int, 30> kComunes{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 16,
                                       17, 21, 22, 26, 27, 28, 29, 30, 31, 33, 34, 36, 37, 39, 40};
constexpr std::array<int, 4> kRaros{32, 35, 38, 41};
constexpr std::array<int, 7> kMuyRaros{25, 24, 23, 20, 19, 18, 15};


}  // namespace

// These ranges must change together with those in ObjetoDelGrupo: a size from one table used as an
// index into another could run past its end.
int MesaObetoAnuncio::TamanoGrupo(int n) {
  if (n >= 1 && n <= 20) return int(kMedicinas.size());
  if (n >= 21 && n <= 85) return int(kComunes.size());
  if (n >= 86 && n <= 99) return int(kRaros.size());
  if (n == 100) return int(kMuyRaros.size());
  return 0;
}

int MesaObetoAnuncio::ObjetoDelGrupo(int n, int k) {
  // The size is 0 for n outside 1..100, so this test rejects a bad n too and the comparisons below
  // need no lower bound. For n = 90 and k = 2 the size is 4 and the result is kRaros[1], item 35.
  if (k < 1 || k > TamanoGrupo(n)) return -1;
  const size_t i = size_t(k - 1);
  if (n <= 20) return kMedicinas[i];
  if (n <= 85) return kComunes[i];
  if (n <= 99) return kRaros[i];
  return kMuyRaros[i];
}

int MesaObetoAnuncio::Sortear(Random& random) {
  const int n = random.RangeInclusive(1, 100);
  // Drawn second because its upper bound depends on n; the smallest group has 4 items, so the
  // range is not empty.
  const int k = random.RangeInclusive(1, TamanoGrupo(n));
  return ObjetoDelGrupo(n, k);
}

std::vector<int> MesaObetoAnuncio::ObjetosPosibles() {
  std::vector<int> ids;
  for (int id : kMedicinas) ids.push_back(id);
  for (int id : kComunes) ids.push_back(id);
  for (int id : kRaros) ids.push_back(id);
  for (int id : kMuyRaros) ids.push_back(id);
  return ids;
}

void MesaObetoAnuncio::Describe(TypeBuilder<MesaObetoAnuncio>& t) {
  t.Field("panelRecompensaCama", &MesaObetoAnuncio::panelRecompensaCama)
      .Field("panelRecompensaTele", &MesaObetoAnuncio::panelRecompensaTele)
      .Field("panelRecompensaMesaObjeto", &MesaObetoAnuncio::panelRecompensaMesaObjeto)
      .Field("loot", &MesaObetoAnuncio::loot)
      .Field("mesaTransform", &MesaObetoAnuncio::mesaTransform)
      .Field("imagenObjetoMesa", &MesaObetoAnuncio::imagenObjetoMesa)
      .Field("nombreObjetoMesa", &MesaObetoAnuncio::nombreObjetoMesa)
      .Field("avisoObjetoMesa", &MesaObetoAnuncio::avisoObjetoMesa)
      .Op("PonerObjetoMesa", &MesaObetoAnuncio::PonerObjetoMesa)
      .Op("RecargarMesa", &MesaObetoAnuncio::RecargarMesa)
      .Op("CerrarPanelRecompensaMesaObjeto", &MesaObetoAnuncio::CerrarPanelRecompensaMesaObjeto)
      .Op("CerrarPanelRecompensaTele", &MesaObetoAnuncio::CerrarPanelRecompensaTele)
      .Op("CerrarPanelRecompensaCama", &MesaObetoAnuncio::CerrarPanelRecompensaCama);
}

void MesaObetoAnuncio::OnCreate() { sharedInstance.SetIfEmpty(this); }

void MesaObetoAnuncio::OnStart() {
  if (SacarBotonMesaObjetoAnuncio* b = SacarBotonMesaObjetoAnuncio::sharedInstance.get()) b->abierto = false;
  PonerObjetoMesa();
}

void MesaObetoAnuncio::PonerObjetoMesa() {
  const int id = Sortear(engine().random());
  idObjetoASumar = id;
  // A negative id becomes a huge size_t and fails the bound test. The offer stands even when no
  // object can be shown for it.
  const TemplateRef* t = size_t(id) < loot.size() ? &loot[size_t(id)] : nullptr;
  GameObject* spot = mesaTransform.get();
  if (t && t->tmpl && spot) {
    GameObject* copy = engine().Instantiate(*t->tmpl, spot->Position(), spot->Rotation());
    // It shows the offer; it is not a pick-up (the item comes with the advert's reward).
    copy->SetTag("Untagged");
    // Kept so that RecargarMesa can remove the copy; placing alone does not remove an earlier one.
    objetoMesa_ = ObjectRef(copy);
  } else {
    LogLine("MesaObetoAnuncio: no template loot" + std::to_string(id) + " or no mesaTransform to show item " +
            std::to_string(id));
  }
  MostrarOferta();
}

void MesaObetoAnuncio::RecargarMesa() {
  if (GameObject* o = objetoMesa_.get()) engine().Destroy(o);
  objetoMesa_ = {};
  PonerObjetoMesa();
}

void MesaObetoAnuncio::MostrarOferta() {
  // An id the database does not know blanks the picture and the name instead of leaving those of
  // the previous item.
  const Item* item = GameDatabase().FindItemInDatabase(idObjetoASumar);
  if (UiImage* img = imagenObjetoMesa.get()) img->sprite = item ? item->itemImage : std::string();
  if (UiText* name = nombreObjetoMesa.get()) name->text = item ? i18n::ItemName(*item) : std::string();
  if (UiText* aviso = avisoObjetoMesa.get()) aviso->object().SetActive(false);
}

void MesaObetoAnuncio::OfertaNoEntregada() {
  UiText* aviso = avisoObjetoMesa.get();
  if (!aviso) return;
  aviso->text = inventory::Present() ? i18n::Tr("No cabe en la mochila: haz sitio y vuelve a intentarlo")
                                     : i18n::Tr("Este objeto no se puede entregar ahora");
  aviso->object().SetActive(true);
}

void MesaObetoAnuncio::CerrarPanelRecompensaMesaObjeto() {
  panelRecompensaMesaObjeto.SetActive(false);
  hud::CloseTableOffer();
}

void MesaObetoAnuncio::CerrarPanelRecompensaTele() { panelRecompensaTele.SetActive(false); }

void MesaObetoAnuncio::CerrarPanelRecompensaCama() {
  panelRecompensaCama.SetActive(false);
  hud::CloseBedPanel();
}

RF_REGISTER_BEHAVIOUR(MesaObetoAnuncio)

}  // namespace rf
