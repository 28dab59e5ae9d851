// The language panel of the shipped start menu, played through its buttons: the nine languages,
// the current one marked, a choice relabelling the menu at once and holding in the first level;
// and the panel opened from the options panel taking its place instead of darkening it twice.
#include <cstdlib>
#include <optional>

#include "flow/flow_fixture.h"
#include "i18n/menu_manager.h"
#include "i18n/multi_language_manager.h"
#include "platform/ui/ui.h"

namespace rf::test {
namespace {

struct LanguageMenuTest : FlowFixture {
  std::optional<std::string> savedLcAll;
  void SetUp() override {
    if (const char* v = std::getenv("LC_ALL")) savedLcAll = v;
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    MultiLanguageManager::ResetForTests();
    FlowFixture::SetUp();
  }
  void TearDown() override {
    FlowFixture::TearDown();
    MultiLanguageManager::ResetForTests();
    if (savedLcAll) setenv("LC_ALL", savedLcAll->c_str(), 1);
    else unsetenv("LC_ALL");
  }
  std::string TextOf(const std::string& path) {
    // "Boton/Texto": the text child of a control.
    size_t slash = path.find('/');
    GameObject* o = engine->FindIncludingInactive(path.substr(0, slash));
    if (o && slash != std::string::npos) {
      for (size_t i = 0; i < o->children().size(); ++i)
        if (GameObject* c = o->Child(i); c && c->name == path.substr(slash + 1)) o = c;
    }
    UiText* t = o ? o->Get<UiText>() : nullptr;
    return t ? t->text : "<no text " + path + ">";
  }
  bool ChildShown(const std::string& parent, const std::string& child) {
    GameObject* o = engine->FindIncludingInactive(parent);
    for (size_t i = 0; o && i < o->children().size(); ++i)
      if (GameObject* c = o->Child(i); c && c->name == child) return c->ActiveInHierarchy();
    return false;
  }
  // Full-screen dark layers of the start menu that are on screen.
  int DarkOverlaysShown() {
    int n = 0;
    for (const char* panel : {"PanelOpciones", "PanelIdioma", "PanelNuevaPartida"}) n += Shown(panel);
    return n;
  }
};

TEST_F(LanguageMenuTest, OffersTheNineLanguagesEachInItsOwnWordsWithTheCurrentOneMarked) {
  StartMenu();
  ASSERT_TRUE(Press("BotonIdioma"));
  Step();
  MenuManager* menu = engine->FindIncludingInactive("PanelIdioma")->GetInChildren<MenuManager>();
  ASSERT_NE(menu, nullptr);
  std::vector<int> offered = menu->languages;
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, std::vector<int>(std::begin(kLanguageCodes), std::end(kLanguageCodes)));
  const char* names[] = {"English", "Español", "Français", "Português", "Русский", "العربية", "日本語", "한국어", "简体中文"};
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(TextOf("BotonIdioma" + std::to_string(i) + "/Texto"), names[i]);
  // German device: English, marked.
  EXPECT_EQ(TextOf("BotonContinuar/Texto"), "Continue");
  EXPECT_EQ(menu->currentLanguage, 0);
  EXPECT_TRUE(ChildShown("BotonIdioma0", "Marca"));
  EXPECT_FALSE(ChildShown("BotonIdioma6", "Marca"));
}

TEST_F(LanguageMenuTest, ChoosingALanguageRelabelsAtOnceAndHoldsInTheFirstLevel) {
  StartMenu();
  ASSERT_TRUE(Press("BotonIdioma"));
  ASSERT_TRUE(Press("BotonIdioma6"));  // 日本語
  EXPECT_EQ(Int(keys::kLanguage), kLangJapanese);
  EXPECT_EQ(TextOf("BotonContinuar/Texto"), "続ける");
  EXPECT_TRUE(ChildShown("BotonIdioma6", "Marca"));
  EXPECT_FALSE(ChildShown("BotonIdioma0", "Marca"));
  ASSERT_TRUE(Press("BotonCerrarIdioma"));

  // New game: the store is cleared, yet the language chosen in this run stays.
  ASSERT_TRUE(Press("BotonNuevaPartida"));
  ASSERT_TRUE(Press("BotonDificultadNormal"));
  Settle();
  ASSERT_EQ(engine->activeSceneName(), "SampleScene");
  ASSERT_TRUE(Press("BotonMochila"));
  Step();
  EXPECT_EQ(TextOf("Mochila/EtiquetaMochila"), "バックパック");
  engine->FindIncludingInactive("PantallaMuerte")->SetActive(true);
  EXPECT_EQ(TextOf("PantallaMuerte/TituloMuerte"), "やられた");
}

TEST_F(LanguageMenuTest, TheLanguagePanelOpenedFromTheOptionsTakesTheirPlace) {
  StartMenu();
  ASSERT_TRUE(Press("BotonOpciones"));
  EXPECT_EQ(DarkOverlaysShown(), 1);
  ASSERT_TRUE(Press("BotonOpcionesIdioma"));
  EXPECT_TRUE(Shown("PanelIdioma"));
  EXPECT_EQ(DarkOverlaysShown(), 1) << "one dark layer, not the options' and the language panel's";
  ASSERT_TRUE(Press("BotonCerrarIdioma"));
  EXPECT_TRUE(Shown("PanelOpciones")) << "back where the player came from";
  EXPECT_EQ(DarkOverlaysShown(), 1);
  ASSERT_TRUE(Press("BotonCerrarOpciones"));
  EXPECT_EQ(DarkOverlaysShown(), 0);

  // From the main menu the panel closes to the main menu.
  ASSERT_TRUE(Press("BotonIdioma"));
  ASSERT_TRUE(Press("BotonCerrarIdioma"));
  EXPECT_EQ(DarkOverlaysShown(), 0);
}

}  // namespace
}  // namespace rf::test
