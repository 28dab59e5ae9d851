/*
 * Maps a roll `r` and a draw `k` to a template field number, with 0 meaning no loot. TableDrawSize
 * gives the number of draws for the roll's band, and TemplateField turns a draw from 1 to that
 * size into a field. Together the bands reach each of the 142 numbers in ExistingFields exactly
 * once.
 */
#include "enemies/loot_table.h"

namespace rf::loot {
namespace {

constexpr int kBandC[13] = {53, 54, 55, 56, 57, 59, 60, 61, 64, 66, 67, 68, 69};
constexpr int kBandD[7] = {50, 51, 52, 58, 62, 63, 65};
constexpr int kBandF[4] = {32, 35, 38, 41};
constexpr int kBandG[7] = {25, 24, 23, 20, 19, 18, 15};

// Draws 1 to 42 give 81 to 89, 110 to 140, 148 and 149.
int BandA(int k) {
  if (k <= 9) return k + 80;
  if (k <= 40) return k + 100;
  return k == 41 ? 148 : 149;
}
// Draws 1 to 39 give 42 to 49, 70 to 80 and 90 to 109.
int BandB(int k) {
  if (k <= 8) return k + 41;
  if (k <= 19) return k + 61;
  return k + 70;
}
int BandE(int k) {
  if (k <= 14) return k;
  constexpr int rest[] = {16, 17, 21, 22, 26, 27, 28, 29, 30, 31, 33, 34, 36, 37, 39, 40};
  return rest[k - 15];
}

}  // namespace

int TableDrawSize(int r) {
  if (r < kRollMin || r > kRollMax || r <= 25) return 0;
  if (r <= 60) return 42;
  if (r <= 80) return 39;
  if (r <= 90) return 13;
  if (r <= 94) return 7;
  if (r <= 98) return 30;
  if (r == 99) return 7;
  return 39;
}

int TemplateField(int r, int k) {
  int n = TableDrawSize(r);
  if (n == 0 || k < 1 || k > n) return 0;
  if (r <= 60) return BandA(k);
  if (r <= 80) return BandB(k);
  if (r <= 90) return kBandC[k - 1];
  if (r <= 94) return kBandD[k - 1];
  if (r <= 98) return BandE(k);
  // Draws beyond the list yield nothing: roll 99 has 7 draws but 4 fields, so k = 5 gives 0. The
  // last band likewise fills only 7 of its 39.
  if (r == 99) return k <= 4 ? kBandF[k - 1] : 0;
  return k <= 7 ? kBandG[k - 1] : 0;
}

const std::array<int, 142>& ExistingFields() {
  static const std::array<int, 142> fields = [] {
    std::array<int, 142> f{};
    for (int i = 0; i < 140; ++i) f[std::size_t(i)] = i + 1;
    f[140] = 148;
    f[141] = 149;
    return f;
  }();
  return fields;
}

}  // namespace rf::loot
