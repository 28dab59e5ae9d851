#pragma once
// The drop tables of a dying zombie: a drop roll picks a band, a table draw picks the drop template.
#include <array>
#include <cstddef>

namespace rf::loot {

/// Range of the drop roll: 1 to 100 inclusive.
inline constexpr int kRollMin = 1;
inline constexpr int kRollMax = 100;
/// The highest drop template field number (fields loot1..loot140, loot148, loot149).
inline constexpr int kMaxField = 149;

/// Size of the table draw (uniform 1..size inclusive) of drop roll `r`; 0 when the roll drops nothing
/// without a table draw (r <= 25) or is out of range. Pure.
int TableDrawSize(int r);

/// The drop template field number (1..149) chosen by roll `r` and table draw `k`, or 0 when that
/// pair drops nothing (no band, or the band's empty entries, or k outside the band's draw). Pure.
int TemplateField(int r, int k);

/// The 142 field numbers that exist, ascending. Pure.
const std::array<int, 142>& ExistingFields();

}  // namespace rf::loot
