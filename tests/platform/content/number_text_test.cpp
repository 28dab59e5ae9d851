/*
 * Compares the portable number writer and reader with the C++ library and checks that written
 * floats read back unchanged. Where the library has the floating-point conversions, the same
 * values go through both writers and the same texts through both readers, and the results must
 * agree exactly. The last test stands outside that condition: it sends floats through Format and
 * Parse and needs only the original bits to compare with. The random generators have fixed seeds,
 * so a failing value turns up again on the next run.
 */
#include "platform/content/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace rf {
namespace {

// The portable writer and reader stand in for the C++ library's on the platforms that lack them, so
// they must give exactly what the library gives here, where it has them.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

template <class T>
std::string Library(T v) {
  char buf[64];
  // Called without a format or precision, to_chars writes the shortest text that reads back as v.
  // It adds no terminating zero, so the string is built from the two pointers.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
template <class T>
std::string Portable(T v) {
  char buf[64];
  auto r = number_text::FormatPortable(buf, buf + sizeof buf, v);
  // A buffer that is too small would be reported here, before the texts are compared.
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

template <class T>
std::vector<T> Special() {
  using L = std::numeric_limits<T>;
  std::vector<T> v = {T(0),       -T(0),       T(1),         T(-1),         T(0.1),       T(0.3),
                      T(2.5),     T(100),      T(1e10),      T(1e-5),       T(1.5e-7),    T(123456789),
                      T(1e21),    T(1e22),     T(0.0001),    T(0.001),      T(7.038531e-26), L::max(),
                      L::lowest(), L::min(),   L::denorm_min(), L::epsilon(), L::infinity(), -L::infinity(),
                      L::quiet_NaN(), T(20000000), T(16777216), T(9007199254740992.0)};
  // Every power of two and its neighbours: there the values that read back as one are lopsided.
  for (int e = L::min_exponent - L::digits; e < L::max_exponent; ++e) {
    // For float, e runs from -125 - 24 = -149, the smallest subnormal, to 127, the largest power
    // that is still finite. The same formula starts double at -1074.
    const T p = std::ldexp(T(1), e);
    v.insert(v.end(), {p, std::nextafter(p, T(0)), std::nextafter(p, L::infinity())});
  }
  return v;
}

TEST(NumberText, PortableWriterMatchesTheLibraryOnEdgesAndPowersOfTwo) {
  for (float f : Special<float>()) EXPECT_EQ(Portable(f), Library(f)) << Library(f);
  for (double d : Special<double>()) EXPECT_EQ(Portable(d), Library(d)) << Library(d);
}

TEST(NumberText, PortableWriterMatchesTheLibraryOnRandomBitPatterns) {
  std::mt19937_64 rng(25);
  for (int i = 0; i < 100000; ++i) {
    // Any bit pattern may come up, NaN and infinity included. Comparing texts and not values lets
    // a NaN match, which it never would with ==.
    const auto bits32 = static_cast<uint32_t>(rng());
    float f;
    std::memcpy(&f, &bits32, sizeof f);
    ASSERT_EQ(Portable(f), Library(f)) << "bits " << bits32;
    // Values the game writes: amounts and positions of a few digits.
    const float g = float(int(rng() % 2000001) - 1000000) / float(1 << (rng() % 12));
    // g is a whole number of at most a million in size divided by a power of two from 1 to 2048,
    // for example 5 / 4 = 1.25, so a float holds it exactly.
    ASSERT_EQ(Portable(g), Library(g));
  }
  for (int i = 0; i < 25000; ++i) {
    const uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    ASSERT_EQ(Portable(d), Library(d)) << "bits " << bits;
  }
}

TEST(NumberText, PortableReaderMatchesTheLibrary) {
  const char* texts[] = {"0",   "-0.0", "1",     "0.1",    "2.5e3", "1e308", "1e309",  "-1e309", "4.9e-324",
                         "inf", "-inf", "nan",   "1.5abc", "",      "-",     "+1",     ".5",     "1e",
                         "007", "1E+2", "3.14159265358979323846264338327950288"};
  for (const char* t : texts) {
    const char* end = t + std::strlen(t);
    // Both start at 42 because from_chars leaves the value alone when it fails. The portable
    // reader must do so too, and a stray write would show as a difference.
    double a = 42, b = 42;
    const auto ra = std::from_chars(t, end, a);
    const auto rb = number_text::ParsePortable(t, end, b);
    EXPECT_EQ(rb.ec, ra.ec) << t;
    // The stopping place matters as much as the value: "1.5abc" ends after three characters, and
    // "+1" is refused at the first because from_chars takes no plus sign.
    EXPECT_EQ(rb.ptr - t, ra.ptr - t) << t;
    // NaN is unequal to itself, so for it only the error code and the length are compared.
    if (!std::isnan(a)) {
      EXPECT_EQ(b, a) << t;
    }
  }
}

#endif

TEST(NumberText, EveryFloatTextReadsBackAsItsValue) {
  std::mt19937 rng(30);
  for (int i = 0; i < 100000; ++i) {
    const uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Infinity and NaN are skipped, since a NaN's exact bits cannot be recovered from its text.
    if (!std::isfinite(f)) continue;
    char buf[64];
    const auto w = number_text::Format(buf, buf + sizeof buf, f);
    float back = 0;
    number_text::Parse(buf, w.ptr, back);
    // Comparing bytes also tells -0 from 0, which == would take as equal.
    ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << std::string(buf, w.ptr);
  }
}

}  // namespace
}  // namespace rf
