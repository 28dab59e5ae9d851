#pragma once
// How numbers reach the player's eyes: health, damage, healing and durability are shown as whole
// numbers, rounded to the nearest one with halves going to the even neighbour.
#include <string>

namespace rf {

/// `value` rounded to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
/// -0.5 -> 0), written in plain decimal form without sign for zero ("57", "-3", "0"). Values beyond
/// the range of a 64-bit integer and NaN are written as "0". Pure; callable at any time.
std::string DisplayRounded(float value);

/// The whole number DisplayRounded writes, as a float (halves to even). Pure.
float RoundHalfEven(float value);

}  // namespace rf
