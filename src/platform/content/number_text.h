#pragma once
// Decimal text of floating-point numbers, the same on every platform: reading as std::from_chars
// does (correctly rounded, no leading '+' or spaces) and writing the shortest text that reads back
// as the same value, in std::to_chars's plain form ("0.1", "1e+10", "1.5e-07"). The C++ library of
// some platforms (the web's among them) lacks the floating-point forms of those two functions.

#include <charconv>

namespace rf::number_text {

/// Reads a decimal number from [first, last) as std::from_chars(first, last, out) does.
std::from_chars_result Parse(const char* first, const char* last, double& out);
/// Reads a decimal number into a float, correctly rounded, as std::from_chars does.
std::from_chars_result Parse(const char* first, const char* last, float& out);

/// Writes the shortest text that reads back as `value`, as std::to_chars(first, last, value) does.
std::to_chars_result Format(char* first, char* last, float value);
/// The same for a double.
std::to_chars_result Format(char* first, char* last, double value);

/// The portable reader behind Parse where the C++ library has none (exposed for its test).
std::from_chars_result ParsePortable(const char* first, const char* last, double& out);
/// The portable writer behind Format where the C++ library has none (exposed for its test).
std::to_chars_result FormatPortable(char* first, char* last, float value);
/// The same for a double.
std::to_chars_result FormatPortable(char* first, char* last, double value);

}  // namespace rf::number_text
