#pragma once
// The parts of the autoplay bot. Each mode plays the frames of one kind of situation (the menus and
// death screen, a level, ...) and lives in its own file of this folder; they share one BotHands:
// the controls it presses, the walking grid of the level and the path along it.
//
// Adding a mode: derive from BotMode in a new file, give it a Make...Mode() factory declared below,
// and put it into the list in AutoplayBot's constructor (autoplay_bot.cpp) where it takes
// precedence: the first mode whose Frame returns true plays the frame.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/autoplay/nav_grid.h"
#include "platform/scene/vec2.h"
#include "platform/scene/fwd.h"
#include "platform/ui/fwd.h"

namespace rf {

namespace bot {
inline constexpr uint32_t kWallMask = 1u << 0;
inline constexpr uint32_t kSightMask = (1u << 0) | (1u << 8);  // walls and zombies
inline constexpr float kCell = 0.5f;
}  // namespace bot

/// The bot's hands on a pad (pad_mode.cpp): the controls the modes ask for are worked with a pad's
/// buttons, sticks and d-pad focus, fed as the pad's own events through the input the window reads.
/// A control that needs the d-pad is an errand of a few steps; the modes wait until it is done.
class PadHands {
 public:
  explicit PadHands(Engine& engine);
  ~PadHands();
  /// The player's button bindings again (a new scene: the settings may have changed them).
  void Rebind(Engine& engine);
  /// Works `control` with the pad: its bound button or B (its screen's back choice) at once, else an
  /// errand of d-pad moves towards it and A on it. False when a click could not reach it either.
  bool Press(GameObject& control);
  /// A on `atHand`, the interaction control the interact button works now (logged "Bot: the pad's a
  /// pressed NAME"); a focus shown elsewhere is first moved onto it, as A would press that one.
  bool Interact(GameObject& atHand);
  /// An errand of carrying the picture of slot `from` onto slot `to`: the focus to `from`, A, the
  /// focus to `to`, A. False when either slot cannot be reached.
  bool MoveSlot(int from, int to);
  /// An errand is under way (the modes wait).
  bool Busy() const;
  /// Drops the errands (a new scene); what was being carried is put back.
  void Forget();
  /// The frame's input from the pad: the sticks the modes left in the engine's input become its axes
  /// (they rest during an errand), the buttons go down, and the player controls work them.
  void Play(Engine& engine);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// What the bot's modes share from frame to frame.
class BotHands {
 public:
  /// Presses the first active, interactable button whose click calls operation `op`; then no
  /// control is pressed for a few frames (as a player's hand moves on). True when one was pressed.
  bool PressControlCalling(Engine& engine, std::string_view op);
  /// Presses button `b` as PressControlCalling presses the one it finds. False when it was not pressed.
  bool Press(Engine& engine, UiButton& b);
  /// Plays as a keyboard player: an interaction control (InteractionPrompt) is never clicked but
  /// worked with the interact key, once that key would press it (the survivor is at it). Each such
  /// press is logged ("Bot: the interact key pressed NAME").
  void PlayByKeys(bool on) { byKeys_ = on; }
  /// Plays as a pad player: every control is worked through `pad` (PadHands), never clicked, and slot
  /// pictures are carried with it rather than dragged. Null plays with clicks again.
  void PlayByPad(PadHands* pad) { pad_ = pad; }
  bool ByPad() const { return pad_ != nullptr; }
  /// Moves the picture of slot `from` onto slot `to`: dragged as a hand would (DragSlot), or carried
  /// with the pad. True when it moved, or the pad's errand is under way.
  bool MoveSlot(int from, int to);
  /// No press is waiting for the hand to come back.
  bool ready() const { return pressCooldown_ <= 0; }
  void Cooldown(int frames) { pressCooldown_ = frames; }

  /// Side-steps for a moment when walking got stuck on a corner (`lastMove` is the walk of the
  /// frame before). True while it does so: the frame is played.
  bool Unstick(Engine& engine, Vec2 me, Vec2 lastMove);
  /// Looks at the level's walls again now and then (doors open, walls go) and spreads the walking
  /// grid out from `me`.
  void RefreshGrid(Engine& engine, Vec2 me);
  /// Sets the walking stick along the grid's path from `from` towards `to`.
  void WalkTowards(Engine& engine, Vec2 from, Vec2 to);
  /// A goal the survivor walked towards lately without getting anywhere (something the walking grid
  /// does not know stands in the way): left alone for a while.
  bool GivenUp(Vec2 goal) const;
  /// The walking grid has a way from the survivor to `p`.
  bool Reachable(Vec2 p) const;
  /// The object nearest by path among `candidates`, or null when none can be reached.
  GameObject* NearestReachable(const std::vector<GameObject*>& candidates, float maxDistance) const;
  /// Walks towards `goal`, through the door or stairs nearest to it when it is out of reach. False
  /// when no way towards it is known.
  bool GoTo(Engine& engine, Vec2 me, GameObject& goal);

  /// The scene's survivor when it is in play, else null.
  GameObject* Survivor() const;
  /// Frames since the scene became active.
  int sceneFrames() const { return sceneFrames_; }

  /// A new frame: the hand comes back a little.
  void Tick() {
    if (pressCooldown_ > 0) --pressCooldown_;
  }
  /// A new scene: the grid and the path are forgotten.
  void SceneChanged();
  /// Counts a frame of the active scene.
  void CountSceneFrame() { ++sceneFrames_; }

 private:
  /// Puts the walking grid aside: the next RefreshGrid looks at the walls again, and takes it back
  /// when nothing it was sampled from has changed. Until then the bot walks without one.
  void ForgetGrid();
  NavGrid grid_;
  NavGrid kept_;  // put aside by ForgetGrid
  Vec2 gridLo_, gridHi_;  // what grid_ (or kept_) was sampled from
  uint64_t gridBlockers_ = 0;
  std::vector<Vec2> path_;
  Vec2 pathGoal_;
  int repath_ = 0;
  int gridAge_ = 0;
  int floodAge_ = 0;
  int pressCooldown_ = 0;
  bool byKeys_ = false;
  PadHands* pad_ = nullptr;
  std::vector<UiButton*> buttons_;  // reused by PressControlCalling
  std::vector<GameObject*> found_;  // reused by RefreshGrid and GoTo
  Vec2 lastPos_;
  int stuckFrames_ = 0;
  int unstick_ = 0;
  Vec2 wander_;
  int sceneFrames_ = 0;
  // Progress towards the goal of the walk: checked over windows of a few seconds.
  struct GivenUpGoal {
    Vec2 at;
    int untilFrame;
  };
  std::vector<GivenUpGoal> givenUp_;
  Vec2 windowFrom_;
  float windowGoalDistance_ = 0;
  int windowFrames_ = 0;
  int windowWalking_ = 0;
};

/// One kind of situation the bot knows how to play.
class BotMode {
 public:
  virtual ~BotMode() = default;
  /// Plays the coming frame (sets the sticks, presses controls) when this mode has something to do
  /// in it; false leaves the frame to the next mode.
  virtual bool Frame(Engine& engine, BotHands& hands) = 0;
  /// A new scene became active.
  virtual void SceneChanged() {}
};

/// Adverts on screen, the death screen's advert revival and the house's reward stations
/// (advert_mode.cpp).
std::unique_ptr<BotMode> MakeAdvertMode();
/// The start menu, the death screen and the level-end panels (menu_mode.cpp).
std::unique_ptr<BotMode> MakeMenuMode();
/// A level with the survivor in it: fights, equipment, loot and the zombies still standing
/// (level_mode.cpp).
std::unique_ptr<BotMode> MakeLevelMode();
/// The house: the chest, the shop, then the map border that leads on (hub_mode.cpp).
std::unique_ptr<BotMode> MakeHubMode();
/// A level's story: the areas to pass in order, then the way home (story_mode.cpp).
std::unique_ptr<BotMode> MakeStoryMode();
/// The end of the story: on the closing screen after the boss, the way back home.
std::unique_ptr<BotMode> MakeStoryEndMode();
/// With nothing else to do: the doors, roofs and traps that open the rest of a level (level_mode.cpp).
std::unique_ptr<BotMode> MakeWaysMode();

/// The loot view while it is open: what fits goes into the backpack, then it closes (container_mode.cpp).
std::unique_ptr<BotMode> MakeLootViewMode();
/// Walks into the nearest loot container not opened yet in this scene and opens its loot view. False
/// when there is none in reach (container_mode.cpp).
bool VisitContainers(Engine& engine, BotHands& hands, Vec2 me);
/// An active object of that name is showing.
bool ShownNamed(Engine& engine, std::string_view name);
/// The lowest backpack slot that takes `amount` units of `itemId` in one drop, or -1.
int BackpackPlaceFor(int itemId, int amount);
/// Drags the picture of slot `from` onto slot `to` as a hand would. False when the drag was refused.
bool DragSlot(int from, int to);

/// The active scene is a level with a story task (done or not).
bool LevelHasStory(Engine& engine);

}  // namespace rf
