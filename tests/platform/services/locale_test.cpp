/*
 * Checks how a locale tag, and then the whole environment, is turned into the game's numeric
 * language code. The tag table calls LanguageCodeFromTag directly; the other tests change
 * environment variables and ask DeviceLanguageCode, which follows each change at once. An override
 * beats LC_ALL, LC_ALL beats LANG, and LANGUAGE beats both unless the locale is plain C.
 * Environment and override belong to the whole process, so tests change variables through Set, and
 * TearDown undoes it all.
 */
#include "platform/services/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace rf {
namespace {

TEST(LanguageCodeFromTag, MapsTheNineLanguagesAndTheRestToEnglish) {
  // For Chinese a script in the tag outweighs the region: zh-Hans-HK gives 40, while zh_HK alone
  // gives 10, as zh_TW and zh-Hant do.
  struct Case {
    const char* tag;
    int want;
  } cases[] = {
      {"ar", 1},          {"ar_EG.UTF-8", 1}, {"en_US", 10},      {"fr-CA", 14},        {"ja_JP.UTF-8", 22},
      {"ko-KR", 23},      {"pt_BR", 28},      {"pt-PT", 28},      {"ru_RU.UTF-8", 30},  {"es-419", 34},
      {"ES_es", 34},      {"zh_CN", 40},      {"zh-Hans-HK", 40}, {"zh", 40},           {"zh_TW", 10},
      {"zh-Hant", 10},    {"zh_HK.UTF-8", 10}, {"de_DE", 10},     {"C", 10},            {"POSIX", 10},
      {"", 10},           {"C.UTF-8", 10},    {"sr@latin", 10},   {"fr_FR.UTF-8@euro", 14},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageCodeFromTag(c.tag), c.want) << c.tag;
}

// Sets environment variables for one test and puts the old values back.
class EnvFixture : public ::testing::Test {
 protected:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied because the pointer from getenv may not survive the setenv below.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  void TearDown() override {
    // Undone newest first, since a test may set one variable several times: the oldest record,
    // with the value from before the test, must be applied last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
    ClearLanguageOverride();
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(EnvFixture, LcAllOutranksLang) {
  Set("LANGUAGE", nullptr);
  Set("LC_MESSAGES", nullptr);
  Set("LANG", "es_ES.UTF-8");
  Set("LC_ALL", "ru_RU.UTF-8");
  EXPECT_EQ(DeviceLanguageCode(), kLangRussian);
  Set("LC_ALL", nullptr);
  EXPECT_EQ(DeviceLanguageCode(), kLangSpanish);
  Set("LANG", "de_DE.UTF-8");
  EXPECT_EQ(DeviceLanguageCode(), kLangEnglish);
}

TEST_F(EnvFixture, OverrideWinsAndUnknownCodesAreRefused) {
  Set("LC_ALL", "fr_FR.UTF-8");
  EXPECT_TRUE(SetLanguageOverride(kLangKorean));
  EXPECT_EQ(DeviceLanguageCode(), kLangKorean);
  EXPECT_FALSE(SetLanguageOverride(99));
  // A refused code leaves the earlier override in place.
  EXPECT_EQ(LanguageOverride(), std::optional<int>(kLangKorean));
  ClearLanguageOverride();
  EXPECT_EQ(DeviceLanguageCode(), kLangFrench);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// LANGUAGE is a list of preferred languages: the first the game has wins, over the locale; the
// plain C locale turns it off, as it does for gettext.
TEST_F(EnvFixture, TheFirstLanguageOfTheListThatTheGameHasWins) {
  // In the second row de_AT and it are passed over, pt_BR is the first match and fr is not
  // reached. An empty LANGUAGE counts as no list.
  const struct {
    const char* language;
    const char* lcAll;
    const char* lang;
    int want;
  } cases[] = {
      {"de:fr", nullptr, "en_US.UTF-8", kLangFrench},
      {"de_AT:it:pt_BR:fr", nullptr, "en_US.UTF-8", kLangPortuguese},
      {"ja", "ru_RU.UTF-8", "es_ES.UTF-8", kLangJapanese},
      {"de:it", nullptr, "es_ES.UTF-8", kLangSpanish},  // none of the list: the locale decides
      {"fr", "C", "es_ES.UTF-8", kLangEnglish},         // the C locale ignores the list
      {"fr", nullptr, "C.UTF-8", kLangEnglish},
      {"", nullptr, "ko_KR.UTF-8", kLangKorean},
  };
  Set("LC_MESSAGES", nullptr);
  for (const auto& c : cases) {
    Set("LANGUAGE", c.language);
    Set("LC_ALL", c.lcAll);
    Set("LANG", c.lang);
    EXPECT_EQ(DeviceLanguageCode(), c.want) << "LANGUAGE=" << c.language << " LC_ALL=" << (c.lcAll ? c.lcAll : "")
                                            << " LANG=" << c.lang;
  }
}

}  // namespace
}  // namespace rf
