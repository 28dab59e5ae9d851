#pragma once
// One page of the house shop. Its children are the page's item cells, each with a picture, a name, a
// price, a buy control and a details control; when the page is created it fills them from the
// shop's list (assets/tienda.json) in order, binds the two controls to the item's id and hides the
// cells it has no item for.
#include <map>
#include <string>
#include <vector>

#include "core/item.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

/// The shop's list: item ids per page ("armas1".."armas4", "municion", "medicinas").
struct CatalogoTienda {
  std::map<std::string, std::vector<int>> paginas;
  /// Reads the list from `text`. Problems (not JSON, a page that is not a list of whole numbers, an id
  /// the database lacks, an item of the wrong kind for its page) are reported in `problems` naming
  /// `file`, the page and the position; a faulty entry is left out, the rest is kept.
  static CatalogoTienda Leer(const std::string& text, const Database& db, const std::string& file,
                             std::vector<std::string>& problems);
  /// The list of the game's assets folder, read once per item database; problems go to the debug log.
  static const CatalogoTienda& DelJuego();
};

class EscaparateTienda : public Behaviour {
 public:
  std::string categoria;  ///< scene-set: the page of the shop's list this panel shows

  void OnCreate() override;
  static void Describe(TypeBuilder<EscaparateTienda>& t) { t.Field("categoria", &EscaparateTienda::categoria); }

  /// Fills the cells from `ids` (cells beyond them are hidden). Public for tests.
  void Rellenar(const std::vector<int>& ids, const Database& db);
};

}  // namespace rf
