// The bot in menus and panels (start menu, level end, death screen): the same controls a player would press, in order of preference.
#include "app/autoplay/bot_mode.h"
#include "core/settings_keys.h"
#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {
namespace {

class MenuMode : public BotMode {
 public:
  bool Frame(Engine& engine, BotHands& hands) override {
    if (!hands.ready()) return false;
    // New game on Normal, the game as designed. The difficulty is chosen in the frame the new-game
    // panel opens, so a run starts on the frame it always did.
    if (hands.PressControlCalling(engine, "EmpezarNormal")) return true;
    if (hands.PressControlCalling(engine, "PreguntarSeguroNuevaPartida")) {
      hands.PressControlCalling(engine, "EmpezarNormal");
      return true;
    }
    if (hands.PressControlCalling(engine, "SiguienteNivel")) return true;
    // The death screen: pay for a revival when the money is there, else go home.
    if (engine.store().GetInt(keys::kDinero) >= 1000 && hands.PressControlCalling(engine, "PagarPorRevivir"))
      return true;
    return hands.PressControlCalling(engine, "IrACasaPostMorir");
  }
};

}  // namespace

std::unique_ptr<BotMode> MakeMenuMode() { return std::make_unique<MenuMode>(); }

}  // namespace rf
