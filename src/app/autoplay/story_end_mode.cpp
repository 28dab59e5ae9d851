// The bot at the end of the story: the closing screen after the boss waits for a choice; it takes
// the way back home. Until the screen comes up it lets the story play.
#include "app/autoplay/bot_mode.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {
namespace {

class StoryEndMode : public BotMode {
 public:
  bool Frame(Engine& engine, BotHands& hands) override {
    if (engine.activeSceneName() != "Supermercado_2v3") return false;
    engine.input() = {};
    GameObject* screen = engine.FindIncludingInactive("PantallaContinuara");
    if (screen && screen->ActiveInHierarchy() && hands.ready()) hands.PressControlCalling(engine, "GestorEscenas");
    return true;
  }
};

}  // namespace

std::unique_ptr<BotMode> MakeStoryEndMode() { return std::make_unique<StoryEndMode>(); }

}  // namespace rf
