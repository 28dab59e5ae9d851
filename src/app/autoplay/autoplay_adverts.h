#pragma once
// The bot's adverts: it watches an advert on screen to its reward point and skips the rest, revives
// by advert on the death screen when one is ready, and in the house takes the television's, the
// bed's and the table's rewards once per visit, walking to each station and pressing its controls.
#include <functional>
#include <string>
#include <string_view>

namespace rf {

class Engine;

class AutoplayAdverts {
 public:
  /// Presses a control calling operation `op`; true when one was pressed.
  using PressFn = std::function<bool(std::string_view op)>;
  /// Takes the frame (sticks and presses) and returns true, or leaves it to the rest of the bot.
  bool Frame(Engine& engine, const PressFn& press);

 private:
  bool Stations(Engine& engine, const PressFn& press);
  std::string scene_;
  int station_ = 0;  // next station of this house visit; 3 = all done
  int frames_ = 0;   // spent on the current station
  int cooldown_ = 0;
};

}  // namespace rf
