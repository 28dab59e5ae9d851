#pragma once
// The records of the level's loot containers: what each container rolled and what is left in it, and
// the unit counts its type draws.
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "platform/content/json_record.h"

namespace rf {

/// One rolled container. Row j of the content grid stands for loot slot 28 + j: column 0 the item id
/// (0 or -1 for nothing), column 1 the unit count, column 2 an armour piece's durability (whole number).
/// Row 12 is never used.
struct Cajas {
  int id = 0;               ///< the container's idCajaLoot
  int tipo = 0;             ///< the container type it was rolled with
  bool rellenada = false;   ///< the roll is complete
  bool cargada = false;     ///< never set
  std::array<std::array<int, 3>, 13> contenido{};  ///< not part of the saved document

  static constexpr auto kFields = std::tuple{json::Field{"id", &Cajas::id}, json::Field{"tipo", &Cajas::tipo},
                                             json::Field{"rellenada", &Cajas::rellenada},
                                             json::Field{"cargada", &Cajas::cargada}};
};

/// The saved form of the container list: {"cajasList":[{"id":..,"tipo":..,"rellenada":..,"cargada":..}]}.
struct InventoryCajasLoot {
  std::vector<Cajas> cajasList;
  static constexpr auto kFields = std::tuple{json::Field{"cajasList", &InventoryCajasLoot::cajasList}};
};

namespace loot {

inline constexpr int kTipoPequeno = 1;    ///< one unit three times in four
inline constexpr int kTipoMediano = 2;    ///< four units three times in four
inline constexpr int kTipoComida = 10;    ///< medicine and food (ids 50-64)
inline constexpr int kTipoInicial = 170;  ///< fixed contents: two blood bags, a padded vest, an AK
inline constexpr int kFilas = 12;         ///< rows of the grid in use, one per loot slot

/// Units a container of type `tipo` rolls for a draw `r` of 0..99 (12 for every type without its own
/// row; 0 for the fixed-content type 170, whose items are not counted by the draw). Pure.
int UnidadesPorTirada(int tipo, int r);

}  // namespace loot
}  // namespace rf
