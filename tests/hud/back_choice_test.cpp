// Escape and the gamepad's B over the shipped screens: they press the close or back choice of the top
// screen only (a pop-up before the panel under it, the settings before the pause menu), and nothing on a
// screen whose choices must be made (the death screen) or when no screen is open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/engine_names.h"
#include "core/settings_keys.h"
#include "items/inventory_equipo.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"
#include "player/joystick_player.h"

namespace rf {
namespace {

// One action and what should be visible after it. A step without an action stands for Escape, and
// closes is read only for those steps.
struct Step {
  const char* what;
  std::function<void(Engine&)> act;  // opens a screen (null: Escape)
  std::vector<const char*> shown;    // shown afterwards
  std::vector<const char*> hidden;   // not shown afterwards
  bool closes = true;                // Escape: a close or back choice is pressed
};

// A scene and its steps, played in order on one engine. Each step starts from the screens the
// previous one left open, so moving or removing a step changes the meaning of those after it.
struct Walk {
  const char* scene;
  std::vector<Step> steps;
};

// A failed assertion here returns from this helper only. The failure is recorded, but the walk
// goes on with its next steps.
void Press(Engine& e, const char* name) { ASSERT_TRUE(e.Press(name)) << name; }

// Each Escape is checked on two sides: what it had to close is hidden, and what lay underneath is
// shown. With a weapon's details over the backpack, the first Escape removes the details and the
// second the backpack.
TEST(BackChoice, EscapeClosesTheTopScreenOnlyAndLeavesChoicesThatMustBeMade) {
  const Walk walks[] = {
      {"Carretera_3",
       {{"no screen open: Escape presses no back choice (it pauses)", nullptr, {"BotonPausa"}, {"PanelPausa"}, false},
        {"the backpack", [](Engine& e) { Press(e, "BotonMochila"); }, {"botonCerrarMochila"}, {}},
        {"a weapon's details over it",
         [](Engine& e) {
           // The item is added while the backpack is already open, and the press on the first slot
           // then opens its details.
           InventoryEquipo::sharedInstanceInv->AddItem(1);
           Press(e, "slot0");
         },
         {"especificacionesArma"}, {}},
        {"Escape: the details go, the backpack stays", nullptr, {"botonCerrarMochila"}, {"especificacionesArma"}},
        {"Escape: the backpack goes", nullptr, {"BotonPausa"}, {"botonCerrarMochila"}},
        {"the pause menu", [](Engine& e) { Press(e, "BotonPausa"); }, {"BotonReanudar"}, {}},
        {"its settings", [](Engine& e) { Press(e, "BotonAjustesPausa"); }, {"BotonVolverAjustes"}, {"BotonReanudar"}},
        {"Escape: the settings go, the pause menu is back", nullptr, {"BotonReanudar"}, {"BotonVolverAjustes"}},
        {"Quit asks", [](Engine& e) { Press(e, "BotonSalir"); }, {"BotonConfirmarSalir"}, {"BotonReanudar"}},
        {"Escape: not quitting, the pause menu is back", nullptr, {"BotonReanudar"}, {"BotonConfirmarSalir"}},
        {"Escape: the game resumes", nullptr, {"BotonPausa"}, {"PanelPausa"}},
        {"the death screen",
         [](Engine& e) {
           // Life below zero only sets the condition; the frame after it lets the game react and
           // put up the death screen.
           JoystickPlayer::sharedInstance->vidaPlayer = -1;
           e.Frame(e.fixedStep());
         },
         {"PantallaMuerte"}, {}},
        {"Escape: the death screen's choices stay", nullptr, {"PantallaMuerte"}, {"PanelPausa"}, false}}},
      {"MenuInicio",
       {{"the options", [](Engine& e) { Press(e, "BotonOpciones"); }, {"BotonCerrarOpciones"}, {}},
        {"the settings over them", [](Engine& e) { Press(e, "BotonAjustes"); }, {"BotonVolverAjustes"}, {}},
        {"Escape: the settings go, the options stay", nullptr, {"BotonCerrarOpciones"}, {"BotonVolverAjustes"}},
        {"the languages over them", [](Engine& e) { Press(e, "BotonOpcionesIdioma"); }, {"BotonCerrarIdioma"}, {}},
        {"Escape: the languages go", nullptr, {"BotonCerrarOpciones"}, {"BotonCerrarIdioma"}},
        {"Escape: the options go", nullptr, {"BotonNuevaPartida"}, {"BotonCerrarOpciones"}},
        {"a new game over a saved one asks",
         [](Engine& e) {
           // The tutorial mark makes the store look like a game in progress, so the new game
           // control asks for confirmation instead of starting.
           e.store().SetInt(keys::kTutorial, 1);
           Press(e, "BotonNuevaPartida");
         }, {"BotonCancelarNuevaPartida"}, {}},
        {"Escape: no new game", nullptr, {"BotonNuevaPartida"}, {"BotonCancelarNuevaPartida"}}}},
  };
  // Every walk gets its own engine, so screens left open by one, such as the death screen that
  // ends the level's walk, cannot reach the next.
  for (const Walk& w : walks) {
    Engine engine{GameEngineDef()};
    std::string err;
    ASSERT_TRUE(engine.LoadSceneNow(w.scene, &err)) << err;
    engine.RunSeconds(0.5f);
    UiSystem* ui = engine.GetSystem<UiSystem>();
    ASSERT_NE(ui, nullptr);
    for (const Step& s : w.steps) {
      SCOPED_TRACE(std::string(w.scene) + ": " + s.what);
      // An empty std::function tests as false, which is how a null action in the table selects
      // Escape.
      if (s.act) {
        s.act(engine);
      } else {
        // Calls the back choice directly, without a key event. The result tells whether a choice
        // was pressed, so false is the right answer on the death screen and with nothing open.
        EXPECT_EQ(ui->PressBack(), s.closes);
      }
      // One frame passes before looking, so that the press has taken effect on the screens.
      engine.Frame(engine.fixedStep());
      // Find passes over inactive objects, so a null result means hidden as well as absent. A
      // misspelt name in a hidden list would therefore pass unnoticed.
      for (const char* n : s.shown) EXPECT_NE(engine.Find(n), nullptr) << n << " should show";
      for (const char* n : s.hidden) EXPECT_EQ(engine.Find(n), nullptr) << n << " should not show";
    }
  }
}

}  // namespace
}  // namespace rf
