/*
 * Reads the shop's lists of item ids, checks them against the item database and fills a page's
 * cells from them. Leer() turns JSON text into lists and collects the problems, DelJuego() keeps
 * one parsed result for all pages, and OnCreate() passes the list named by `categoria` to
 * Rellenar(). A faulty entry costs only itself, while an unreadable file leaves an empty catalogue
 * and so a page with its item cells hidden.
 */
#include "hud/escaparate_tienda.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/game_database.h"
#include "i18n/i18n_link.h"
#include "platform/content/asset_paths.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(EscaparateTienda)

namespace {

// Weapon pages are matched by prefix, so "armas1" and "armas4" both require a weapon. A page name
// with no rule here accepts any item.
bool FitsPage(const std::string& page, const Item& i) {
  if (page.rfind("armas", 0) == 0) return i.typeWeapon;
  if (page == "municion") return i.typeBalas;
  if (page == "medicinas") return i.typeHealth;
  return true;
}

void Bind(GameObject* button, int id) {
  UiButton* b = button ? button->Get<UiButton>() : nullptr;
  // A cell without one of the controls is still filled; only the binding is skipped.
  if (!b) return;
  b->SetCallArguments(id);
}

}  // namespace

CatalogoTienda CatalogoTienda::Leer(const std::string& text, const Database& db, const std::string& file,
                                    std::vector<std::string>& problems) {
  CatalogoTienda out;
  // With exceptions off, a syntax error gives a discarded value, which the next test catches,
  // instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    problems.push_back(file + ": not a JSON object");
    return out;
  }
  for (auto& [page, list] : doc.items()) {
    if (page == "comment") continue;
    if (!list.is_array()) {
      problems.push_back(file + ": page \"" + page + "\" is not a list of item ids");
      continue;
    }
    // The page is created before its entries are checked, so it exists as an empty list even if
    // all of them are rejected.
    std::vector<int>& ids = out.paginas[page];
    for (size_t k = 0; k < list.size(); ++k) {
      const std::string where = file + ": page \"" + page + "\" entry " + std::to_string(k);
      if (!list[k].is_number_integer()) {
        problems.push_back(where + " is not a whole number");
        continue;
      }
      const int id = list[k].get<int>();
      const Item* item = db.FindItemInDatabase(id);
      if (!item) {
        problems.push_back(where + ": item " + std::to_string(id) + " is not in the item database");
        continue;
      }
      if (!FitsPage(page, *item)) {
        problems.push_back(where + ": item " + std::to_string(id) + " is not sold on this page");
        continue;
      }
      ids.push_back(id);
    }
  }
  return out;
}

const CatalogoTienda& CatalogoTienda::DelJuego() {
  static std::unique_ptr<CatalogoTienda> loaded;
  static const Database* readWith = nullptr;  // the list is checked against the database in use
  // A change of database replaces the stored catalogue, so a reference returned earlier must not
  // be kept across it.
  if (!loaded || readWith != &GameDatabase()) {
    readWith = &GameDatabase();
    Engine* e = Engine::Current();
    const std::string path = (e ? e->assetsDir() : DefaultAssetsDir()) + "/tienda.json";
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> problems;
    if (!in) {
      problems.push_back(path + ": cannot be read; the shop shows nothing");
      // The empty catalogue is stored as well, so later calls with the same database neither try
      // the file again nor repeat the message.
      loaded = std::make_unique<CatalogoTienda>();
    } else {
      std::stringstream ss;
      ss << in.rdbuf();
      loaded = std::make_unique<CatalogoTienda>(Leer(ss.str(), GameDatabase(), path, problems));
    }
    for (const std::string& p : problems) LogLine("shop: " + p);
  }
  return *loaded;
}

void EscaparateTienda::OnCreate() {
  const CatalogoTienda& cat = CatalogoTienda::DelJuego();
  auto it = cat.paginas.find(categoria);
  static const std::vector<int> kNone;
  Rellenar(it == cat.paginas.end() ? kNone : it->second, GameDatabase());
}

void EscaparateTienda::Rellenar(const std::vector<int>& ids, const Database& db) {
  GameObject& page = object();
  size_t used = 0;
  for (size_t c = 0; c < page.children().size(); ++c) {
    GameObject* cell = page.Child(c);
    if (!cell || !cell->FindChild("Comprar")) continue;  // page buttons and titles are not cells
    // `used` advances only when an item is placed, so non-cell children do not consume ids. With
    // two ids and four cells, the first two are filled and the others find `used` at 2 and are
    // hidden. The ids must exist in `db`, since one that is not found holds `used` back for the
    // remaining cells.
    const Item* item = used < ids.size() ? db.FindItemInDatabase(ids[used]) : nullptr;
    if (!item) {
      cell->SetActive(false);
      continue;
    }
    ++used;
    cell->SetActive(true);
    if (GameObject* pic = cell->FindChild("Imagen"))
      if (UiImage* i = pic->Get<UiImage>()) i->sprite = item->itemImage;
    if (GameObject* name = cell->FindChild("Nombre"))
      if (UiText* t = name->Get<UiText>()) t->text = i18n::ItemName(*item);
    if (GameObject* price = cell->FindChild("Precio"))
      if (UiText* t = price->Get<UiText>()) t->text = std::to_string(item->stats.cost);
    Bind(cell->FindChild("Comprar"), item->id);
    Bind(cell->FindChild("Detalles"), item->id);
  }
}

}  // namespace rf
