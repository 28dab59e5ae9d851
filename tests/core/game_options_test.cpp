// The player's options: rebinding and its refusals, storing and reading back across a restart, bad
// stored values reported by key and field, and a new game keeping them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/game_options.h"
#include "core/saved_game.h"
#include "core/settings_keys.h"
#include "platform/store/settings_store.h"

namespace rf {
namespace {

// These tests change key and button bindings in memory and pass whole sets of options through a
// settings store. Rebind edits the Bindings it is given and reports what it did, naming the other
// action when two trade names. SaveOptions writes a GameOptions into a store and LoadOptions
// builds one back, adding a line to the problems list for a value it rejects. Only the restart
// test uses a store on disk, which needs a Commit before it is reopened; the others work in
// memory.
TEST(Rebind, TakesFreeNamesSwapsTakenOnesAndRefusesFixedOnes) {
  struct Case {
    const char* what;
    const char* action;
    const char* name;
    RebindOutcome outcome;
    const char* other;            // the action that had it (swaps)
    // In a swap the other action receives the name given up, in place of the one it lost: recargar
    // trades R for H, so curar goes from Q and H to Q and R. A refusal leaves the action's names
    // as they were.
    std::vector<std::string> mine, theirs;  // afterwards: the action's names, the other's
  } cases[] = {
      {"a free key", "recargar", "T", RebindOutcome::kBound, "", {"T"}, {}},
      {"its own key", "recargar", "R", RebindOutcome::kUnchanged, "", {"R"}, {}},
      {"another action's key", "recargar", "E", RebindOutcome::kSwapped, "coger", {"E"}, {"R"}},
      {"a second key of another action", "recargar", "H", RebindOutcome::kSwapped, "curar", {"H"}, {"Q", "R"}},
      {"dropping its second key", "curar", "T", RebindOutcome::kBound, "", {"T"}, {}},
      {"a walking key", "recargar", "W", RebindOutcome::kRefused, "", {"R"}, {}},
      {"Escape", "mochila", "Escape", RebindOutcome::kRefused, "", {"Tab", "I"}, {}},
      {"F11", "pausa", "F11", RebindOutcome::kRefused, "", {"P"}, {}},
      {"an empty name", "recargar", "", RebindOutcome::kRefused, "", {"R"}, {}},
      {"an unknown action", "saltar", "J", RebindOutcome::kRefused, "", {}, {}},
  };
  for (const Case& c : cases) {
    // Fresh defaults for each case keep one rebinding from changing what the next one starts with.
    Bindings b = DefaultKeyBindings();
    RebindResult r = Rebind(b, c.action, c.name, FixedKeys());
    EXPECT_EQ(r.outcome, c.outcome) << c.what;
    EXPECT_EQ(r.otherAction, c.other) << c.what;
    // Looked up with count, because indexing would itself add an unknown action such as saltar and
    // hide whether Rebind had added it.
    if (b.count(c.action)) {
      EXPECT_EQ(b[c.action], c.mine) << c.what;
    } else {
      EXPECT_TRUE(c.mine.empty()) << c.what;
    }
    if (*c.other) {
      EXPECT_EQ(b[c.other], c.theirs) << c.what;
    }
    // Whatever happened, no name is bound to two actions.
    std::map<std::string, int> uses;
    // The counter reaches 2 at a name's second use, so this also catches a name listed twice under
    // one action.
    for (const auto& [a, names] : b)
      for (const std::string& n : names) EXPECT_EQ(++uses[n], 1) << c.what << ": " << n;
  }
}

TEST(Rebind, GamepadStartStaysThePause) {
  Bindings b = DefaultButtonBindings();
  EXPECT_EQ(Rebind(b, "recargar", "start", FixedButtons()).outcome, RebindOutcome::kRefused);
  // The refusal above left the bindings alone, so this starts from the defaults: recargar takes a
  // from coger, and coger gets x in return.
  RebindResult r = Rebind(b, "recargar", "a", FixedButtons());
  EXPECT_EQ(r.outcome, RebindOutcome::kSwapped);
  EXPECT_EQ(b["coger"], std::vector<std::string>{"x"});
}

TEST(GameOptions, StoredOptionsReadBackAfterARestart) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test runs going on at the same time out of each
  // other's file.
  fs::path dir = fs::temp_directory_path() / ("rf_options_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "settings.db").string();
  GameOptions o;
  o.musicVolume = 0.3f;
  o.effectsVolume = 1.0f;
  o.fullscreen = true;
  o.screenShake = false;
  o.hitFlash = false;
  o.uiScale = 0.85f;
  o.difficulty = Difficulty::kDificil;
  Rebind(o.keys, "recargar", "T", FixedKeys());
  Rebind(o.buttons, "curar", "leftshoulder", FixedButtons());
  {
    std::string msg;
    // This store lives only inside the block, so it is gone before the same path is opened again,
    // and the second one has to read what was committed.
    auto store = SettingsStore::Open(path, &msg);
    ASSERT_TRUE(store) << msg;
    const int serial = OptionsSerial();
    SaveOptions(*store, o);
    // One save raises the serial by exactly one, however many options it writes.
    EXPECT_EQ(OptionsSerial(), serial + 1);
    ASSERT_TRUE(store->Commit(&msg)) << msg;
  }
  std::string msg;
  auto store = SettingsStore::Open(path, &msg);
  ASSERT_TRUE(store) << msg;
  std::vector<std::string> problems;
  GameOptions back = LoadOptions(*store, &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_FLOAT_EQ(back.musicVolume, 0.3f);
  EXPECT_FLOAT_EQ(back.effectsVolume, 1.0f);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_FALSE(back.screenShake);
  EXPECT_FALSE(back.hitFlash);
  EXPECT_FLOAT_EQ(back.uiScale, 0.85f);
  EXPECT_EQ(back.difficulty, Difficulty::kDificil);
  // The whole maps are compared, so actions that were never rebound must come back unchanged too.
  EXPECT_EQ(back.keys, o.keys);
  EXPECT_EQ(back.buttons, o.buttons);
  // The store is let go before its folder is deleted.
  store.reset();
  fs::remove_all(dir);
}

// Earlier versions offered scales up to 1.25, which the canvas can no longer show: they read as the
// largest scale there is, without complaint.
TEST(GameOptions, AnOlderLargerInterfaceScaleReadsAsTheLargest) {
  for (float stored : {1.05f, 1.25f}) {
    auto store = SettingsStore::InMemory();
    // Written straight to its key, since the value has to reach the store without passing through
    // SaveOptions.
    store->SetFloat(option_keys::kEscalaInterfaz, stored);
    std::vector<std::string> problems;
    EXPECT_FLOAT_EQ(LoadOptions(*store, &problems).uiScale, kUiScaleMax) << stored;
    EXPECT_TRUE(problems.empty());
  }
}

TEST(GameOptions, BadStoredValuesAreReportedByKeyAndFieldAndTheirDefaultsUsed) {
  struct Case {
    // Each case spoils one stored value and names the key or field that the report must contain.
    std::function<void(SettingsStore&)> write;
    const char* mentions;
  } cases[] = {
      {[](SettingsStore& s) { s.SetFloat(option_keys::kVolumenMusica, 7.0f); }, "'OpcionVolumenMusica'"},
      {[](SettingsStore& s) { s.SetFloat(option_keys::kEscalaInterfaz, 0.1f); }, "'OpcionEscalaInterfaz'"},
      {[](SettingsStore& s) { s.SetString(option_keys::kTeclas, "{not json"); }, "'OpcionTeclas'"},
      {[](SettingsStore& s) { s.SetInt(option_keys::kDificultad, 3); }, "'OpcionDificultad'"},
      {[](SettingsStore& s) { s.SetString(option_keys::kTeclas, R"({"recargar": 5})"); }, "field 'recargar'"},
      {[](SettingsStore& s) { s.SetString(option_keys::kBotones, R"({"volar": ["a"]})"); }, "field 'volar'"},
  };
  const GameOptions defaults;
  for (const Case& c : cases) {
    auto store = SettingsStore::InMemory();
    c.write(*store);
    std::vector<std::string> problems;
    GameOptions o = LoadOptions(*store, &problems);
    // Exactly one problem is required: a second would mean that one bad value had set off other
    // complaints, and none would leave nothing to read at index 0 below.
    ASSERT_EQ(problems.size(), 1u) << c.mentions;
    EXPECT_NE(problems[0].find(c.mentions), std::string::npos) << problems[0];
    EXPECT_FLOAT_EQ(o.musicVolume, defaults.musicVolume);
    EXPECT_FLOAT_EQ(o.uiScale, defaults.uiScale);
    // A single bad entry costs the whole map: with 5 stored for recargar, all the keys must equal
    // the defaults.
    EXPECT_EQ(o.keys, defaults.keys);
    EXPECT_EQ(o.buttons, defaults.buttons);
    EXPECT_EQ(o.difficulty, Difficulty::kNormal);
  }
}

TEST(GameOptions, ANewGameKeepsTheOptions) {
  auto store = SettingsStore::InMemory();
  GameOptions o;
  o.musicVolume = 0.1f;
  Rebind(o.keys, "mochila", "B", FixedKeys());
  SaveOptions(*store, o);
  // The money is changed so that the check after NewGameStore proves a reset took place; otherwise
  // the options could survive simply because nothing was cleared.
  store->SetInt(keys::kDinero, 9999);
  NewGameStore(*store);
  EXPECT_EQ(store->GetInt(keys::kDinero), new_game::kDinero);
  GameOptions back = LoadOptions(*store);
  EXPECT_FLOAT_EQ(back.musicVolume, 0.1f);
  EXPECT_EQ(back.keys["mochila"], std::vector<std::string>{"B"});
}

}  // namespace
}  // namespace rf
