/*
 * Drives the in-level display and the level's end condition. Creation claims the shared instance
 * and counts the zombies, start reads the stored weapon and scene number, and from then on each
 * physics step pulls ammunition, medicine count, health and zombies remaining from their owners
 * and rewrites the texts and the bar. Pop-ups work the other way: a caller pushes a number in, and
 * a hide scheduled by name takes it off again. Equipment pictures and ammunition markers change on
 * request, through tables and codes kept here. Unset scene references are skipped, so a scene may
 * leave out parts of the display.
 */
#include "hud/guis.h"

#include <array>
#include <string>

#include "core/display_rounding.h"
#include "core/game_database.h"
#include "core/scene_table.h"
#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "items/inventory_link.h"
#include "player/survivor_link.h"

namespace rf {
namespace {

void SetText(const Ref<UiText>& t, std::string s) {
  if (UiText* u = t.get()) u->text = std::move(s);
}

// The position is the weapon id, so the order must not change: id 1 is Armas/M16 and id 29 is
// Armas/Zastava M72. Entry 0 is a filler that keeps ids and positions equal.
constexpr std::array<std::string_view, 30> kWeaponPictures = {
    "",                     "Armas/M16",         "Armas/SKS",          "Armas/M4A1",
    "Armas/AK",             "Armas/AK74",        "Armas/AR15",         "Armas/AN94",
    "Armas/Colt1911",       "Armas/DESERT EAGLE", "Armas/PistolaDefault", "Armas/SVD",
    "Armas/FAMAS",          "Armas/FN F2000",    "Armas/FN FAL",       "Armas/FN MINIMI",
    "Armas/GALIL",          "Armas/HK23",        "Armas/M72",          "Armas/M32",
    "Armas/M79",            "Armas/Mosin Nagant", "Armas/Bizon",       "Armas/RPG7",
    "Armas/RPD",            "Armas/RPK",         "Armas/RPK74",        "Armas/M1903",
    "Armas/Winchester_1300", "Armas/Zastava M72"};

// Indexed by id minus 50: id 50 is the first entry, id 53 gives index 3, Medicinas/Pizza, and id
// 69 the last. A new medicine goes at the end, together with the upper bound in MedicinePicture.
constexpr std::array<std::string_view, 20> kMedicinePictures = {
    "Medicinas/BolsaSangre", "Medicinas/Jeringuilla",     "Medicinas/Pastillas",      "Medicinas/Pizza",
    "Medicinas/Burguer",     "Medicinas/Salchichas",      "Medicinas/Frankfurt",      "Medicinas/Pescado",
    "Medicinas/Ampollas",    "Medicinas/Sandwich",        "Medicinas/Filete",         "Medicinas/Sushi",
    "Medicinas/Bote Pastillas", "Medicinas/Antiestaminico", "Medicinas/Bolsa Patatas", "Medicinas/Botiquin",
    "Medicinas/Wrap",        "Medicinas/Pollo",           "Medicinas/Nachos",         "Medicinas/Lata Atun"};

// A real picture path, unlike the empty result for unknown ids: it replaces the sprite, where an
// empty result leaves the old one standing.
constexpr std::string_view kNoMedicinePicture = "Medicinas/Vacio";

}  // namespace

std::string_view GUIS::WeaponPicture(int id) {
  // The range is tested before the cast, since a negative id turned into size_t would become a
  // huge index.
  return id >= 1 && id <= 29 ? kWeaponPictures[size_t(id)] : std::string_view{};
}

std::string_view GUIS::MedicinePicture(int id) {
  // Tested first because -1 lies outside 50..69 and would otherwise count as an unknown id.
  if (id == kNoItemId) return kNoMedicinePicture;
  return id >= 50 && id <= 69 ? kMedicinePictures[size_t(id - 50)] : std::string_view{};
}

// The operation names are also the strings given to Schedule below, so renaming a hide means
// changing both places.
void GUIS::Describe(TypeBuilder<GUIS>& t) {
  t.Field("vidaUI", &GUIS::vidaUI)
      .Field("balasUI", &GUIS::balasUI)
      .Field("amountMedicinasUI", &GUIS::amountMedicinasUI)
      .Field("numeroZombis", &GUIS::numeroZombis)
      .Field("barraZombies", &GUIS::barraZombies)
      .Field("armaEquipada", &GUIS::armaEquipada)
      .Field("medicinaEquipada", &GUIS::medicinaEquipada)
      .Field("cantidadRecogida", &GUIS::cantidadRecogida)
      .Field("cantidadRecogidaObj", &GUIS::cantidadRecogidaObj)
      .Field("cantidadDamageOCuracion", &GUIS::cantidadDamageOCuracion)
      .Field("cantidadDamageOCuracionObj", &GUIS::cantidadDamageOCuracionObj)
      .Field("simboloMenosDamage", &GUIS::simboloMenosDamage)
      .Field("simboloMasCuracion", &GUIS::simboloMasCuracion)
      .Field("panelDolorRojo", &GUIS::panelDolorRojo)
      .Field("sombreadoBalas5", &GUIS::sombreadoBalas5)
      .Field("sombreadoBalas7", &GUIS::sombreadoBalas7)
      .Field("sombreadoBalas9", &GUIS::sombreadoBalas9)
      .Field("sombreadoBalas50", &GUIS::sombreadoBalas50)
      .Field("sombreadoBalasMisil", &GUIS::sombreadoBalasMisil)
      .Field("sombreadoBalasGAS", &GUIS::sombreadoBalasGAS)
      .Field("canvasGeneral", &GUIS::canvasGeneral)
      .Field("mochilaObject", &GUIS::mochilaObject)
      .Field("pantallaMuerte", &GUIS::pantallaMuerte)
      .Op("MostrarCantidadRecogida", &GUIS::MostrarCantidadRecogida)
      .Op("DesactivarCantidadRecogidaText", &GUIS::DesactivarCantidadRecogidaText)
      .Op("DesactivarCantidadDamageText", &GUIS::DesactivarCantidadDamageText)
      .Op("DesactivarCantidadCuracionText", &GUIS::DesactivarCantidadCuracionText)
      .Op("DesactivarPanelDolorRojo", &GUIS::DesactivarPanelDolorRojo)
      .Op("CambiarImagenArmaEquipada", &GUIS::CambiarImagenArmaEquipada)
      .Op("CambiarImagenMedicinas", &GUIS::CambiarImagenMedicinas)
      .Op("SombrearBalas", &GUIS::SombrearBalas);
  DescribeFlow(t);
  DescribeMochila(t);
  DescribeAnuncios(t);
  DescribeHub(t);
}

void GUIS::Show(const ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

void GUIS::OnCreate() {
  sharedInstance.SetIfEmpty(this);
  // Fills in the game's database only when none was set, so one supplied beforehand survives
  // creation.
  if (!database) database = &GameDatabase();
  numEnemys.clear();
  for (GameObject* e : engine().FindAllWithTag("Enemy")) numEnemys.emplace_back(e);
  // Both counts start equal; the first stays as the bar's denominator while the second moves with
  // deaths and spawns.
  numEnemysIntPrincipio = numEnemysInt = int(numEnemys.size());
}

void GUIS::OnStart() {
  // With nothing equipped (-1) this finds no path and the picture set in the scene stays.
  CambiarImagenArmaEquipada(engine().store().GetInt(keys::kArmaEquipadaActual));
  // Screens that pause set the time scale to 0, so a level starts by putting it back to 1.
  engine().timeScale = 1.0f;
  faseActual = engine().store().GetInt(keys::kFaseAJugar);
  Show(canvasGeneral, true);
  // The backpack view is active through the first frame; OnAfterFrame then hides it.
  Show(mochilaObject, true);
  Inicializado = true;
  Show(pantallaMuerte, false);
}

void GUIS::OnAfterFrame() {
  if (Inicializado) {
    Show(mochilaObject, false);
    // Without clearing the flag, the view would be hidden again after every frame and could not
    // stay open.
    Inicializado = false;
  }
}

void GUIS::OnFixedStep(float) {
  // The house has no zombies to clear, so a zero count there must not end anything. Elsewhere this
  // repeats each step while the count is 0 and relies on FinalFase to act once.
  if (numEnemysInt == 0 && faseActual != kSceneHouse) FinalFase();

  arma = engine().store().GetInt(keys::kArmaEquipadaActual);
  // Changes the working copy alone; the stored id stays -1. An unarmed survivor thus sees the
  // default weapon's ammunition total.
  if (arma == kNoItemId) arma = kDefaultWeaponId;
  const Item* weapon = database ? database->FindItemInDatabase(arma) : nullptr;
  if (weapon) {
    arma2 = weapon->stats.tipoMunicion;
    if (auto total = survivor::AmmoTotal(arma2)) {
      balas = float(*total);
      SetText(balasUI, std::to_string(*total));
    }
  }

  // The count is refreshed only while its object is active, which CambiarImagenMedicinas brings
  // about.
  if (UiText* med = amountMedicinasUI.get(); med && med->object().activeSelf())
    if (auto units = inventory::EquippedMedicineUnits()) med->text = std::to_string(*units);

  if (auto health = survivor::Health()) {
    // The member holds the rounded number, not the exact health: 62.5 becomes 62, and 63.5 becomes
    // 64.
    vida = RoundHalfEven(*health);
    SetText(vidaUI, DisplayRounded(*health));
  }

  SetText(numeroZombis, std::to_string(numEnemysInt));

  // A level that started without zombies has nothing to fill: the bar stays empty rather than
  // dividing by zero (0/0 in the house, n/0 once spawned zombies arrive).
  amount = numEnemysIntPrincipio > 0 ? 1.0f - float(numEnemysInt) / float(numEnemysIntPrincipio) : 0.0f;
  // The fill grows with kills: 20 zombies at creation and 5 remaining give 1 - 5/20 = 0.75.
  if (UiImage* bar = barraZombies.get()) bar->fillAmount = amount;
}

void GUIS::MostrarCantidadRecogida(int cantidad) {
  SetText(cantidadRecogida, std::to_string(cantidad));
  Show(cantidadRecogidaObj, true);
  engine().Schedule(*this, "DesactivarCantidadRecogidaText", 2.0f);
}

void GUIS::MostrarDamageRecibido(float damage) {
  SetText(cantidadDamageOCuracion, DisplayRounded(damage));
  Show(cantidadDamageOCuracionObj, true);
  Show(simboloMenosDamage, true);
  engine().Schedule(*this, "DesactivarCantidadDamageText", 2.0f);
  Show(panelDolorRojo, true);
  // The flash has its own hide because it ends after 0.1 s, long before the number and its sign.
  engine().Schedule(*this, "DesactivarPanelDolorRojo", 0.1f);
}

void GUIS::MostrarCuracionRecibida(float curacion) {
  SetText(cantidadDamageOCuracion, DisplayRounded(curacion));
  Show(cantidadDamageOCuracionObj, true);
  Show(simboloMasCuracion, true);
  engine().Schedule(*this, "DesactivarCantidadCuracionText", 2.0f);
}

void GUIS::DesactivarCantidadRecogidaText() { Show(cantidadRecogidaObj, false); }

// The number's object is shared with healing, while the sign is not; each of the two hides
// therefore closes the shared object and its own sign.
void GUIS::DesactivarCantidadDamageText() {
  Show(cantidadDamageOCuracionObj, false);
  Show(simboloMenosDamage, false);
}

void GUIS::DesactivarCantidadCuracionText() {
  Show(cantidadDamageOCuracionObj, false);
  Show(simboloMasCuracion, false);
}

void GUIS::DesactivarPanelDolorRojo() { Show(panelDolorRojo, false); }

void GUIS::CambiarImagenArmaEquipada(int idArma) {
  std::string_view path = WeaponPicture(idArma);
  if (path.empty()) return;
  if (UiImage* img = armaEquipada.get()) img->sprite = std::string(path);
}

void GUIS::CambiarImagenMedicinas(int idMedicinas) {
  std::string_view path = MedicinePicture(idMedicinas);
  if (!path.empty())
    if (UiImage* img = medicinaEquipada.get()) img->sprite = std::string(path);
  // Outside the picture test, so an id without a picture still reveals the count.
  if (UiText* med = amountMedicinasUI.get()) med->object().SetActive(true);
}

// Returns the member's address, not its value, so that SombrearBalas can tell markers apart even
// when several references are unset. Each kind in kAmmoKinds needs a case here, because the loop
// there dereferences the result unchecked.
ObjectRef* GUIS::MarkerOf(int ammoKind) {
  switch (ammoKind) {
    case 5: return &sombreadoBalas5;
    case 7: return &sombreadoBalas7;
    case 9: return &sombreadoBalas9;
    case 20: return &sombreadoBalasMisil;
    case 25: return &sombreadoBalasGAS;
    case 50: return &sombreadoBalas50;
    default: return nullptr;
  }
}

void GUIS::SombrearBalas(int idArma) {
  const Item* weapon = database ? database->FindItemInDatabase(idArma) : nullptr;
  if (!weapon) return;
  ObjectRef* marked = MarkerOf(weapon->stats.tipoMunicion);
  // Leaving before the loop keeps the previous marking; going on would hide every marker.
  if (!marked) return;
  for (int kind : kAmmoKinds) {
    ObjectRef* m = MarkerOf(kind);
    // One pass both marks and clears: for a kind 7 weapon, sombreadoBalas7 is shown and the rest
    // are hidden.
    Show(*m, m == marked);
  }
}

RF_REGISTER_BEHAVIOUR(GUIS)

}  // namespace rf
