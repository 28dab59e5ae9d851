// The bot in the house: it takes the map border that leads on.
#include "app/autoplay/bot_mode.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {
namespace {

class HubMode : public BotMode {
 public:
  bool Frame(Engine& engine, BotHands& hands) override {
    if (engine.activeSceneName() != "Casa2") return false;
    GameObject* player = hands.Survivor();
    if (!player) return false;
    for (GameObject* o : engine.AllObjects())
      if (o->ActiveInHierarchy() && o->GetByTypeName("BordeMapa")) return hands.GoTo(engine, player->Position(), *o);
    return false;
  }
};

}  // namespace

std::unique_ptr<BotMode> MakeHubMode() { return std::make_unique<HubMode>(); }

}  // namespace rf
