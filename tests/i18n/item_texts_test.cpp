// Item names and descriptions that show the item's quantity, through the shipped items.json and
// catalogues: the number is filled in, in the form each language uses for it.
#include <gtest/gtest.h>

#include <string>

#include "core/item.h"
#include "i18n/i18n_link.h"
#include "i18n/multi_language_manager.h"
#include "platform/services/locale.h"

namespace rf {
namespace {

const std::string kAssets = REFUGIO_ASSETS_DIR;

// Runs one item through several quantities and languages, because a text that is right for 10 can
// still be wrong for 1, 2 or 21.
TEST(ItemTexts, TheQuantityIsShownInTheFormEachLanguageUsesForIt) {
  std::string error;
  auto db = Database::Load(kAssets + "/items.json", &error);
  ASSERT_TRUE(db) << error;
  const Item* box = db->FindItemInDatabase(81);  // a box of 9 mm cartridges
  ASSERT_NE(box, nullptr);
  MultiLanguageManager::SetCatalogueDirForTests(kAssets + "/i18n");
  // The counts are picked at the borders of the plural rules. In Russian 21 takes the singular
  // form, 3 the form for few and 12 the form for many, although 12 ends in 2. Arabic has separate
  // forms for 1, for 2, for 3 to 10 and for 11 to 99, hence 1, 2, 5 and 40.
  const struct {
    int language;
    int count;
    const char* name;
    const char* description;
  } cases[] = {
      {kLangSpanish, 1, "Munición 9 mm x1", "Caja con 1 cartucho de pistola para pistolas y subfusiles."},
      {kLangSpanish, 10, "Munición 9 mm x10", "Caja con 10 cartuchos de pistola para pistolas y subfusiles."},
      {kLangEnglish, 1, "9 mm ammo x1", "A box of 1 pistol round for pistols and submachine guns."},
      {kLangRussian, 21, "Патроны 9 мм x21", "В коробке 21 пистолетный патрон для пистолетов и пистолетов-пулемётов."},
      {kLangRussian, 3, "Патроны 9 мм x3", "В коробке 3 пистолетных патрона для пистолетов и пистолетов-пулемётов."},
      {kLangRussian, 12, "Патроны 9 мм x12", "В коробке 12 пистолетных патронов для пистолетов и пистолетов-пулемётов."},
      {kLangArabic, 1, "ذخيرة 9 مم x1", "علبة فيها طلقة مسدس واحدة للمسدسات والرشاشات القصيرة."},
      {kLangArabic, 2, "ذخيرة 9 مم x2", "علبة فيها طلقتا مسدس للمسدسات والرشاشات القصيرة."},
      {kLangArabic, 5, "ذخيرة 9 مم x5", "علبة فيها 5 طلقات مسدس للمسدسات والرشاشات القصيرة."},
      {kLangArabic, 40, "ذخيرة 9 مم x40", "علبة فيها 40 طلقة مسدس للمسدسات والرشاشات القصيرة."},
      {kLangFrench, 1, "Munitions 9 mm x1", "Boîte de 1 cartouche pour pistolets et pistolets-mitrailleurs."},
      {kLangJapanese, 15, "9mm弾 x15", "ピストルとサブマシンガン用の拳銃弾が15発入った箱。"},
  };
  for (const auto& c : cases) {
    MultiLanguageManager::UpdateAllLanguages(c.language);
    // The quantity is set on a copy, so the database entry keeps its own value for the next case.
    Item item = *box;
    item.stats.cantidad = c.count;
    EXPECT_EQ(i18n::ItemName(item), c.name) << c.language << " " << c.count;
    EXPECT_EQ(i18n::ItemDescription(item), c.description) << c.language << " " << c.count;
  }
  // A name without a number is translated as it stands.
  MultiLanguageManager::UpdateAllLanguages(kLangEnglish);
  EXPECT_EQ(i18n::ItemName(*db->FindItemInDatabase(10)), "Pistol");
  // The catalogue directory and the current language are static and outlive this test, so both are
  // put back for the tests that run after it in the same process.
  MultiLanguageManager::SetCatalogueDirForTests("");
  MultiLanguageManager::ResetForTests();
}

}  // namespace
}  // namespace rf
