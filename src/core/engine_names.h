#pragma once
// The game's names that the engine works with: the program's own (its folders, log and content), the
// survivor's tag (the mouse aims from it, sounds are heard from it), the class of a map's walls and
// their picture, the click of a control and the start of the music loops' names. Every engine the
// game makes is given them.
#include "core/sounds.h"
#include "platform/scene/engine.h"

namespace rf {

/// The program's name as the files it leaves spell it: the player's folders (~/.local/share/refugio
/// holds the save), the run's log refugio.log, the installed content share/refugio. Saved games and
/// installed packages are found by it: it never changes. Given to the engine by engine_names.cpp.
inline constexpr const char* kProgramName = "refugio";

/// The tag of the survivor's object ("Player", as the scenes and templates write it).
inline constexpr const char* kSurvivorTag = "Player";
/// The class of a map's wall objects, also their tag and name ("Pared", as the maps write it).
inline constexpr const char* kWallClass = "Pared";

/// The names above in the engine's form.
inline EngineNames GameEngineNames() {
  EngineNames n;
  n.survivorTag = kSurvivorTag;
  n.wallClass = kWallClass;
  n.wallSprite = "Mundo/Pared";
  n.clickSound = sounds::kClic;
  n.musicPrefix = "musica_";
  return n;
}

/// An engine definition with the game's names and the defaults otherwise.
inline EngineDef GameEngineDef() {
  EngineDef def;
  def.names = GameEngineNames();
  return def;
}

}  // namespace rf
