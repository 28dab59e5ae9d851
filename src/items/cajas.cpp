/*
 * Turns a draw into a unit count by finding its band and reading that column of the type's row.
 */
#include "items/cajas.h"

namespace rf::loot {

int UnidadesPorTirada(int tipo, int r) {
  // Columns: r 0-64, 65-74, 75-79, 80-84, 85-89, 90-94, 95-97, 98-99.
  static constexpr int kBandStart[] = {0, 65, 75, 80, 85, 90, 95, 98};
  static constexpr int kPequeno[] = {1, 1, 2, 3, 4, 5, 6, 7};
  static constexpr int kMediano[] = {4, 4, 5, 6, 7, 8, 9, 10};
  static constexpr int kComida[] = {1, 2, 3, 4, 4, 5, 6, 7};
  if (tipo == kTipoInicial) return 0;
  const int* row = tipo == kTipoPequeno ? kPequeno : tipo == kTipoMediano ? kMediano : tipo == kTipoComida ? kComida : nullptr;
  if (!row) return kFilas;
  // The last start not above r wins: r = 77 passes 0, 65 and 75, so band is 2 and kPequeno gives
  // 2.
  int band = 0;
  for (int b = 0; b < 8; ++b)
    if (r >= kBandStart[b]) band = b;
  return row[band];
}

}  // namespace rf::loot
