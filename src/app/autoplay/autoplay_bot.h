#pragma once
// The autoplay bot: an input source like a player's sticks. Each frame it looks at the scene and sets
// the two sticks; it presses the same controls a player would (found by the operation they call).
// It walks to the nearest zombie it can see, aims and fires, reloads, picks up loot, heals when hurt,
// and presses the level's controls (new game, level end, the way home). What it does in each kind of
// situation is one mode of bot_mode.h.
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/bot_mode.h"
#include "platform/scene/fwd.h"

namespace rf {

class AutoplayBot {
 public:
  /// `byKeys`: it plays as a keyboard player, working interaction controls with the interact key.
  /// `byPad`: it plays with a pad alone (PadHands): sticks, buttons and the d-pad's focus.
  explicit AutoplayBot(bool byKeys = false, bool byPad = false);
  ~AutoplayBot();
  /// Sets the engine's sticks and presses controls for the coming frame. Call before Engine::Frame.
  void Frame(Engine& engine);

 private:
  void PlayFrame(Engine& engine);

  std::string scene_;
  BotHands hands_;
  std::vector<std::unique_ptr<BotMode>> modes_;
  bool byPad_ = false;
  std::unique_ptr<PadHands> pad_;
};

}  // namespace rf
