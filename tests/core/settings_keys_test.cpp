/*
 * Checks the lookups that turn a phase number or an ammunition kind into its store key, where an
 * unknown number gives a null pointer instead of a made-up key.
 */
#include "core/settings_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "core/item.h"

namespace rf {
namespace {

TEST(SettingsKeys, FaseKeyCoversOneToFifteenOnly) {
  EXPECT_STREQ(keys::FaseKey(1), "Fase1");
  EXPECT_STREQ(keys::FaseKey(10), "Fase10");
  EXPECT_STREQ(keys::FaseKey(15), "Fase15");
  for (int n : {0, -1, 16}) EXPECT_EQ(keys::FaseKey(n), nullptr) << n;
  for (int n = 1; n <= keys::kFaseCount; ++n) EXPECT_EQ(keys::FaseKey(n), "Fase" + std::to_string(n));
}

TEST(SettingsKeys, EveryAmmunitionKindHasItsKey) {
  const struct {
    int kind;
    const char* key;
  } rows[] = {{5, "Balas5"}, {7, "Balas7"}, {9, "Balas9"},
              {20, "BalasMisil"}, {25, "BalasGasolina"}, {50, "Balas50"}};
  for (const auto& r : rows) EXPECT_STREQ(keys::AmmoKey(r.kind), r.key) << r.kind;
  for (int kind : kAmmoKinds) EXPECT_NE(keys::AmmoKey(kind), nullptr) << kind;
  // 6, 8 and 21 lie next to real kinds, so rounding to a neighbour would show; both lookups must
  // agree in refusing them.
  for (int kind : {0, 6, 8, 21, -1}) {
    EXPECT_EQ(keys::AmmoKey(kind), nullptr) << kind;
    EXPECT_FALSE(IsAmmoKind(kind)) << kind;
  }
}

}  // namespace
}  // namespace rf
