#include "platform/content/number_text.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace rf::number_text {
namespace {

// libstdc++ names the floating-point forms of from_chars/to_chars with this macro; libc++ (the
// web's) does not have them all.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
constexpr bool kLibraryHasFloats = true;
#else
constexpr bool kLibraryHasFloats = false;
#endif

template <class T>
std::from_chars_result ParsePortableT(const char* first, const char* last, T& out) {
  T value{};
  const auto r = fast_float::from_chars(first, last, value);
  if (r.ec != std::errc()) return {r.ptr, r.ec};
  // std::from_chars refuses a number beyond the type's range and leaves `out` as it was; "inf" and
  // "infinity" are read as they are.
  const char* word = first != last && *first == '-' ? first + 1 : first;
  if (std::isinf(value) && word != last && *word != 'i' && *word != 'I') return {r.ptr, std::errc::result_out_of_range};
  out = value;
  return {r.ptr, std::errc()};
}

template <class T>
std::from_chars_result ParseWith(const char* first, const char* last, T& out) {
  if constexpr (kLibraryHasFloats)
    return std::from_chars(first, last, out);
  else
    return ParsePortableT(first, last, out);
}

template <class T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// The shortest decimal digits (no trailing zeros) and the exponent of the first digit of a finite,
// positive `value` that read back as `value`; among as short ones, the nearest to it.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  char buf[64];
  for (int p = 1; p <= kMaxDigits; ++p) {
    // printf rounds the exact value correctly; when that misses, the neighbour on the far side of
    // the value may still lie within the values that read back as it (the gap below a power of two
    // is half the gap above).
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(value));
    const char* e = std::strchr(buf, 'e');
    std::string mantissa;
    for (const char* c = buf; c < e; ++c)
      if (*c != '.') mantissa += *c;
    const int exp10 = std::atoi(e + 1);
    auto tryDigits = [&](const std::string& m, int x) {
      std::snprintf(buf, sizeof buf, "%c.%se%d", m[0], m.c_str() + 1, x);
      if (ReadBack<T>(buf) != value) return false;
      digits = m;
      exponent = x;
      return true;
    };
    if (tryDigits(mantissa, exp10)) break;
    // One unit of the last digit up and down, carried ("999" up is "100" a place higher, "100"
    // down is "999" a place lower).
    std::string up = mantissa, down = mantissa;
    int i = p - 1;
    while (i >= 0 && up[i] == '9') up[i--] = '0';
    const bool carried = i < 0;
    if (carried) up = "1" + up.substr(0, size_t(p - 1)); else ++up[i];
    i = p - 1;
    while (down[i] == '0') down[i--] = '9';
    --down[i];
    const bool borrowed = down[0] == '0';
    if (borrowed) down = std::string(size_t(p), '9');
    if (tryDigits(up, exp10 + (carried ? 1 : 0)) || tryDigits(down, exp10 - (borrowed ? 1 : 0))) break;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (last - first < static_cast<std::ptrdiff_t>(text.size())) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

template <class T>
std::to_chars_result FormatPortableT(char* first, char* last, T value) {
  std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return Put(first, last, sign + "nan");
  if (std::isinf(value)) return Put(first, last, sign + "inf");
  if (value == 0) return Put(first, last, sign + "0");
  std::string digits;
  int exponent = 0;
  ShortestDigits<T>(std::fabs(value), digits, exponent);
  const int n = int(digits.size());
  // Scientific: d[.ddd]e±XX, the exponent of two digits at least.
  std::string sci = digits.substr(0, 1);
  if (n > 1) sci += "." + digits.substr(1);
  char expText[16];
  std::snprintf(expText, sizeof expText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  sci += expText;
  // Fixed: a whole number is written with all its digits, as the exact value has them (so does
  // std::to_chars: 9.028231e+10f is "90282311680"); otherwise zeros before or after the digits.
  std::string fixed;
  if (exponent >= 0) {
    if (n <= exponent + 1) {
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
      fixed = whole;
    } else {
      fixed = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
    }
  } else {
    fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
  }
  // The shorter of the two; the fixed one when they are as long.
  return Put(first, last, sign + (fixed.size() <= sci.size() ? fixed : sci));
}

template <class T>
std::to_chars_result FormatWith(char* first, char* last, T value) {
  if constexpr (kLibraryHasFloats)
    return std::to_chars(first, last, value);
  else
    return FormatPortableT(first, last, value);
}

}  // namespace

std::from_chars_result Parse(const char* first, const char* last, double& out) { return ParseWith(first, last, out); }
std::from_chars_result Parse(const char* first, const char* last, float& out) { return ParseWith(first, last, out); }
std::to_chars_result Format(char* first, char* last, float value) { return FormatWith(first, last, value); }
std::to_chars_result Format(char* first, char* last, double value) { return FormatWith(first, last, value); }
std::from_chars_result ParsePortable(const char* first, const char* last, double& out) { return ParsePortableT(first, last, out); }
std::to_chars_result FormatPortable(char* first, char* last, float value) { return FormatPortableT(first, last, value); }
std::to_chars_result FormatPortable(char* first, char* last, double value) { return FormatPortableT(first, last, value); }

}  // namespace rf::number_text
