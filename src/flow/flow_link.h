#pragma once
// What the heads-up display and the survivor need of the scene flow: scene loads, the new game and
// the saves made when the scene changes. Main thread.
//
// Every change of scene goes through LoadScene: the name must be a scene of the game (the scene
// table or the world map) that the build has; it is then handed to the loading screen, which fades,
// loads and fades back.
#include <string_view>

#include "core/saved_game.h"
#include "platform/scene/fwd.h"
#include "platform/store/fwd.h"

namespace rf {

namespace flow {

/// Starts loading scene `name` behind the loading screen and returns at once; the scene is replaced
/// at the end of a later frame. Without a loading screen in the world (trial scenes started directly,
/// tests) the load is asked of the engine straight away. A name that is not a scene of the table or
/// the world map, or one the build lacks, is refused with a log line and nothing starts.
/// Returns true when the load was started.
bool LoadScene(Engine& engine, std::string_view name);

/// Loads scene number `number` of the scene table the same way; false (nothing started, a log line)
/// for a number outside the table.
bool LoadSceneNumber(Engine& engine, int number);

/// New game: keeps a copy of a store that holds progress (KeepCopyOfProgress), clears the store, starts loading the first level ("SampleScene") behind the loading
/// screen, then writes the starting values (NewGameStore). The load completes in a later frame, so
/// the values are in the store before the level's objects start. Needs nothing of the start menu,
/// so the death screen of the first level calls it after the start scene is gone.
void StartNewGame(Engine& engine);

}  // namespace flow

/// The progress values of the scene's gun, inventory and survivor. A missing one contributes what
/// the store holds for its keys, so the save then rewrites those unchanged.
ProgressValues SceneProgressValues(const SettingsStore& store);
/// ProgressSave(store, SceneProgressValues(store)).
void ProgressSaveFromScene(SettingsStore& store);

/// The part of the scene-change save before the load starts: the inventory document (when the scene
/// has an inventory), "VidaPlayer" := the survivor's health (when it has one), "VariableFase" := 0.
void SceneChangeSaveBeforeLoad(SettingsStore& store);
/// The part after the load was requested: "FaseAJugar" := `sceneNumber`.
void SceneChangeSaveAfterLoad(SettingsStore& store, int sceneNumber);

}  // namespace rf
