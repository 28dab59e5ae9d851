// Language-aware labels, the language manager and the language menu, on a small catalogue of four
// languages and scenes built here: the device's language, a choice in the menu, a scene change and
// a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "core/settings_keys.h"
#include "core/engine_names.h"
#include "i18n/i18n_link.h"
#include "i18n/menu_manager.h"
#include "i18n/multi_language_manager.h"
#include "i18n/multi_language_text.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// English, Spanish, French and Japanese; Russian lacks "Salir"; the other catalogues are absent.
void WriteCatalogues(const fs::path& dir) {
  fs::create_directories(dir);
  auto write = [&](const char* tag, const std::string& body) {
    // The entry with the empty msgid is the catalogue's header; it declares UTF-8, which the
    // Japanese and Russian texts need.
    std::ofstream(dir / (std::string(tag) + ".po")) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" << body;
  };
  write("en", "msgid \"Salir\"\nmsgstr \"Quit\"\n\nmsgid \"Jugar\"\nmsgstr \"Play\"\n\n"
              "#, python-brace-format\nmsgid \"Quedan {0} de {1}\"\nmsgstr \"{0} of {1} left\"\n");
  write("es", "msgid \"Salir\"\nmsgstr \"Salir\"\n\nmsgid \"Jugar\"\nmsgstr \"Jugar\"\n\n"
              "#, python-brace-format\nmsgid \"Quedan {0} de {1}\"\nmsgstr \"Quedan {0} de {1}\"\n");
  write("fr", "msgid \"Salir\"\nmsgstr \"Quitter\"\n\nmsgid \"Jugar\"\nmsgstr \"Jouer\"\n\n"
              "#, python-brace-format\nmsgid \"Quedan {0} de {1}\"\nmsgstr \"Il en reste {0} sur {1}\"\n");
  // The Japanese pattern puts {1} before {0}, so a formatter that filled values in by position in
  // the text would be caught.
  write("ja", "msgid \"Salir\"\nmsgstr \"終了\"\n\nmsgid \"Jugar\"\nmsgstr \"遊ぶ\"\n\n"
              "#, python-brace-format\nmsgid \"Quedan {0} de {1}\"\nmsgstr \"{1}体中、残り{0}体\"\n");
  write("ru", "msgid \"Jugar\"\nmsgstr \"Играть\"\n");
}

struct LanguageTest : ::testing::Test {
  // The process id keeps test processes that run at the same time from writing to or deleting each
  // other's catalogues.
  fs::path dir = fs::temp_directory_path() / ("rf_i18n_" + std::to_string(::getpid()));
  // Declared before the engine, which gets a raw pointer to it, so the store is destroyed after
  // the engine. It also lives through Restart, as saved settings do.
  std::unique_ptr<SettingsStore> store = SettingsStore::InMemory();
  std::unique_ptr<Engine> engine;
  std::vector<std::string> log;
  std::optional<std::string> savedLcAll;

  // The catalogues and the device's language are in place before the engine starts, so nothing
  // picks up the machine's own locale or the shipped texts.
  void SetUp() override {
    WriteCatalogues(dir);
    MultiLanguageManager::SetCatalogueDirForTests(dir.string());
    MultiLanguageManager::ResetForTests();
    if (const char* v = std::getenv("LC_ALL")) savedLcAll = v;
    // German is not among the game's languages, so the tests begin from the English fallback
    // unless they set another device.
    Device("de_DE.UTF-8");
    SetLogToStderr(false);
    SetLogCapture([this](std::string_view l) { log.emplace_back(l); });
    Start();
  }
  void TearDown() override {
    // The engine goes first, while the log capture and the catalogues it may use still exist. The
    // capture is then removed because its lambda holds a pointer to this fixture.
    engine.reset();
    SetLogCapture(nullptr);
    SetLogToStderr(true);
    MultiLanguageManager::SetCatalogueDirForTests("");
    MultiLanguageManager::ResetForTests();
    if (savedLcAll) setenv("LC_ALL", savedLcAll->c_str(), 1);
    else unsetenv("LC_ALL");
    fs::remove_all(dir);
  }
  void Device(const char* locale) { setenv("LC_ALL", locale, 1); }
  // A new run of the game on the same store.
  void Start() {
    // The old engine is destroyed before its successor is built, so two engines never share the
    // store.
    engine.reset();
    EngineDef def = GameEngineDef();
    def.store = store.get();
    engine = std::make_unique<Engine>(def);
  }
  // Clearing the manager's static state imitates a new process; what survives is the store, so a
  // language that is still there afterwards was really saved.
  void Restart() {
    MultiLanguageManager::ResetForTests();
    Start();
  }
  // A scene with two labels ("Salir" shown, "Jugar" hidden) and the language menu.
  void LoadMenuScene(const char* name = "Menu") {
    // The menu's buttons, marks and languages are matched by index: 0 is English (10), 1 Spanish
    // (34), 2 French (14) and 3 Japanese (22). ChangeLanguage takes this index and not the
    // language code.
    auto doc = nlohmann::json::parse(R"({"objects":[
      {"name":"Canvas","behaviours":[{"type":"Canvas"}],"children":[
        {"name":"Salir","behaviours":[{"type":"UiRect"},{"type":"MultiLanguageText","text":"Salir"}]},
        {"name":"Jugar","active":false,"behaviours":[{"type":"UiRect"},{"type":"MultiLanguageText","text":"Jugar"}]},
        {"name":"Idiomas","behaviours":[{"type":"MenuManager","languages":[10,34,14,22],
          "marks":["m0","m1","m2","m3"]}],"children":[
          {"name":"m0","active":false},{"name":"m1","active":false},{"name":"m2","active":false},{"name":"m3","active":false}]}]}]})");
    std::string err;
    ASSERT_TRUE(engine->LoadSceneJson(doc, name, &err)) << err;
    // One frame is run so that the behaviours have started before a test looks at them.
    engine->Frame(0.02f);
  }
  MultiLanguageText* Label(const char* name) {
    GameObject* o = engine->FindIncludingInactive(name);
    return o ? o->Get<MultiLanguageText>() : nullptr;
  }
  // The label must exist in the loaded scene, hidden or not; the pointer is not checked.
  std::string Shown(const char* name) { return Label(name)->text; }
  MenuManager* Menu() { return engine->FindIncludingInactive("Idiomas")->Get<MenuManager>(); }
  void Activate(const char* name) { engine->FindIncludingInactive(name)->SetActive(true); }
  // Returns the index of the one active mark, -1 if there is none and 99 if there are several, so
  // comparing with an index also proves that no second mark is lit.
  int MarkShown() {
    int shown = -1;
    for (int i = 0; i < 4; ++i)
      if (engine->FindIncludingInactive("m" + std::to_string(i))->activeSelf()) shown = shown == -1 ? i : 99;
    return shown;
  }
};

TEST_F(LanguageTest, AnUnhandledDeviceLanguageShowsEnglish) {
  LoadMenuScene();
  EXPECT_EQ(MultiLanguageManager::GetCurrentLanguage(), kLangEnglish);
  EXPECT_EQ(Shown("Salir"), "Quit");
  EXPECT_EQ(Menu()->currentLanguage, 0);
  EXPECT_EQ(MarkShown(), 0);
}

// The region does not matter: fr_CA selects plain French, entry 2 of the menu's list. The store
// stays without the key, so a later change of the device's language would still be followed.
TEST_F(LanguageTest, AHandledDeviceLanguageIsUsedWhenNothingIsStored) {
  Device("fr_CA.UTF-8");
  Restart();
  LoadMenuScene();
  EXPECT_EQ(Shown("Salir"), "Quitter");
  EXPECT_EQ(Menu()->currentLanguage, 2);
  EXPECT_FALSE(store->HasKey(keys::kLanguage)) << "the device's language is not a choice";
}

// Follows one choice through the places where it could be lost: a label enabled late, a new scene
// and a new run. The device stays German throughout, so falling back to it would show English.
TEST_F(LanguageTest, ChoosingSpanishStoresItRelabelsAndHoldsForLaterLabelsScenesAndRestarts) {
  LoadMenuScene();
  Menu()->ChangeLanguage(1);
  EXPECT_EQ(store->GetInt(keys::kLanguage), kLangSpanish);
  EXPECT_EQ(Shown("Salir"), "Salir");
  EXPECT_EQ(MarkShown(), 1);

  // A label enabled afterwards keeps the player's choice rather than the device's language.
  Activate("Jugar");
  // The source text and its Spanish translation are the same word, so the next check on the
  // manager's language is needed to make the meaning clear.
  EXPECT_EQ(Shown("Jugar"), "Jugar");
  EXPECT_EQ(MultiLanguageManager::currentLanguage, kLangSpanish);

  // The next scene.
  engine->Frame(0.02f);
  LoadMenuScene("Otra");
  EXPECT_EQ(Shown("Salir"), "Salir");
  EXPECT_EQ(Menu()->currentLanguage, 1);

  // The next start of the game, with the device still in German.
  engine->Frame(0.02f);
  Restart();
  LoadMenuScene();
  EXPECT_EQ(Shown("Salir"), "Salir");
  EXPECT_EQ(MarkShown(), 1);
}

// The shown translation is kept apart from the others, so four translations leave three in the
// list. Choosing the language already shown must not swap anything or add a duplicate.
TEST_F(LanguageTest, SwitchingToTheCurrentLanguageLeavesTheTranslationsAlone) {
  LoadMenuScene();
  MultiLanguageText* label = Label("Salir");
  std::vector<Traduction> before = label->otherTraductions;
  ASSERT_EQ(before.size(), 3u) << "es, fr, ja (ru lacks it)";
  label->UpdateLanguage(kLangEnglish);
  EXPECT_EQ(label->otherTraductions, before);
  EXPECT_EQ(label->currentTraduction.language, kLangEnglish);
}

// A switch exchanges the shown translation with the chosen one from the list. The order of the
// list changes, but the shown entry and the list together must remain the same set after each
// step.
TEST_F(LanguageTest, SwitchingBackAndForthRotatesTheListAndLosesNothing) {
  LoadMenuScene();
  MultiLanguageText* label = Label("Salir");
  auto all = [&] {
    std::vector<Traduction> v = label->otherTraductions;
    v.push_back(label->currentTraduction);
    // Sorting by language removes the order from the comparison, since the exchange is free to
    // rearrange the list.
    std::sort(v.begin(), v.end(), [](const Traduction& a, const Traduction& b) { return a.language < b.language; });
    return v;
  };
  std::vector<Traduction> start = all();
  const struct {
    int language;
    const char* shown;
  } steps[] = {{kLangFrench, "Quitter"}, {kLangJapanese, "終了"}, {kLangFrench, "Quitter"},
               {kLangEnglish, "Quit"},   {kLangSpanish, "Salir"}, {kLangEnglish, "Quit"}};
  for (const auto& s : steps) {
    label->UpdateLanguage(s.language);
    EXPECT_EQ(label->text, s.shown);
    EXPECT_EQ(label->currentTraduction.language, s.language);
    EXPECT_EQ(all(), start);
  }
}

// The text goes blank, but the current translation stays English and in its place. The later
// switch to French therefore still finds a complete set to exchange with.
TEST_F(LanguageTest, AMissingTranslationShowsNothingAndSaysSo) {
  LoadMenuScene();
  MultiLanguageText* label = Label("Salir");
  label->UpdateLanguage(kLangRussian);
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(label->currentTraduction.language, kLangEnglish);
  EXPECT_NE(std::find(log.begin(), log.end(), "Language not present"), log.end());
  label->UpdateLanguage(kLangFrench);
  EXPECT_EQ(label->text, "Quitter");
}

TEST_F(LanguageTest, AStoredValueThatIsNoLanguageFallsBackToTheDevice) {
  // 3 is not the code of a language the game offers, so the stored value is reported in the log
  // and passed over, and the Japanese device decides.
  store->SetInt(keys::kLanguage, 3);
  Device("ja_JP.UTF-8");
  Restart();
  LoadMenuScene();
  EXPECT_EQ(Shown("Salir"), "終了");
  bool said = false;
  for (const std::string& l : log) said = said || l.find("\"Language\" holds 3") != std::string::npos;
  EXPECT_TRUE(said);
}

// Shows the order of precedence: the override beats the stored Spanish without replacing it, and a
// choice in the menu ends the override. If the override stayed, the label enabled afterwards would
// still come up in Japanese.
TEST_F(LanguageTest, TheCommandLineLanguageWinsForTheRunUntilTheMenuChoosesAnother) {
  store->SetInt(keys::kLanguage, kLangSpanish);
  Restart();
  ASSERT_TRUE(SetLanguageOverride(kLangJapanese));
  LoadMenuScene();
  EXPECT_EQ(Shown("Salir"), "終了");
  EXPECT_EQ(store->GetInt(keys::kLanguage), kLangSpanish) << "--lang is not stored";
  Menu()->ChangeLanguage(2);
  EXPECT_FALSE(LanguageOverride().has_value());
  Activate("Jugar");
  EXPECT_EQ(Shown("Jugar"), "Jouer");
}

// The list has four entries, 0 to 3, so 4 and -1 are the nearest indices outside it. Neither may
// store a value, relabel or move the mark.
TEST_F(LanguageTest, AButtonOutsideTheMenusListChangesNothing) {
  LoadMenuScene();
  Menu()->ChangeLanguage(4);
  Menu()->ChangeLanguage(-1);
  EXPECT_FALSE(store->HasKey(keys::kLanguage));
  EXPECT_EQ(Shown("Salir"), "Quit");
  EXPECT_EQ(Menu()->currentLanguage, 0);
}

TEST_F(LanguageTest, CodeTextsFollowTheLanguageAndReorderTheirValues) {
  LoadMenuScene();
  EXPECT_EQ(i18n::TrFormat("Quedan {0} de {1}", 3, 12), "3 of 12 left");
  Menu()->ChangeLanguage(3);
  // Value 0 is 3 and value 1 is 12, and each follows its own number: the Japanese text begins with
  // 12 and ends with 3.
  EXPECT_EQ(i18n::TrFormat("Quedan {0} de {1}", 3, 12), "12体中、残り3体");
  EXPECT_EQ(i18n::Tr("Salir"), "終了");
  // Not in any catalogue: the source itself, and a line in the log.
  log.clear();
  EXPECT_EQ(i18n::Tr("Texto sin traducir"), "Texto sin traducir");
  EXPECT_EQ(log, std::vector<std::string>{"Language not present"});
}

// The label has to keep its values beside the pattern. If it kept just the finished text, the
// change to French would have nothing to fill {0} and {1} with.
TEST_F(LanguageTest, ALabelsPlaceholderValuesSurviveALanguageChange) {
  auto doc = nlohmann::json::parse(R"({"objects":[{"name":"Cuenta","behaviours":[{"type":"MultiLanguageText","text":"Quedan {0} de {1}"}]}]})");
  std::string err;
  ASSERT_TRUE(engine->LoadSceneJson(doc, "Cuenta", &err)) << err;
  MultiLanguageText* label = Label("Cuenta");
  i18n::SetLabelArgs(label, {"3", "12"});
  EXPECT_EQ(label->text, "3 of 12 left");
  MultiLanguageManager::SetLanguage(kLangFrench);
  EXPECT_EQ(label->text, "Il en reste 3 sur 12");
}

TEST_F(LanguageTest, AReferenceToAUiTextFindsALabel) {
  // Fields such as Ref<UiText> and "set" overrides name the text class; a label is one.
  LoadMenuScene();
  GameObject* o = engine->FindIncludingInactive("Salir");
  // The cast brings both sides to the same pointer type, so this checks that the very same object
  // is found and not merely one of a matching kind.
  EXPECT_EQ(o->GetByTypeName("UiText"), static_cast<Behaviour*>(Label("Salir")));
  EXPECT_EQ(o->GetByTypeName("UiImage"), nullptr);
}

// Works on a label outside any scene, so the list changes through these calls alone.
TEST_F(LanguageTest, AuthoringOperationsAddAndRemoveTranslations) {
  MultiLanguageText label;
  Traduction& fr = label.AddTraduction(kLangFrench);
  // The returned reference is used before the next addition, because the list is a vector and
  // growing it may move its entries.
  fr.text = "Bonjour";
  label.AddTraduction(kLangKorean).text = "안녕";
  EXPECT_EQ(label.currentTraduction, Traduction());
  EXPECT_TRUE(label.RemoveTraduction(kLangFrench));
  // The second removal finds nothing and says so by returning false, leaving the list as it was.
  EXPECT_FALSE(label.RemoveTraduction(kLangFrench));
  // Removing by value compares the text as well as the language, so the Korean entry stays until
  // its exact text is given.
  EXPECT_FALSE(label.RemoveTraduction(Traduction(kLangKorean, "other")));
  EXPECT_TRUE(label.RemoveTraduction(Traduction(kLangKorean, "안녕")));
  EXPECT_TRUE(label.otherTraductions.empty());
}

}  // namespace
}  // namespace rf
