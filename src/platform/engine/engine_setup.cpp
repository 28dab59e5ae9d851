// The engine's set-up: the one place that knows every room. It adds the systems in the order their
// frame work runs (physics, UI, audio, render: last of the drawing work, it draws what the others
// left), the stick overlay, the settings store (it commits once all of that is done) and the scene
// builder, and hands the game's names to the systems that need them.
#include <memory>

#include "platform/audio/audio.h"
#include "platform/content/asset_paths.h"
#include "platform/content/scene_builder.h"
#include "platform/input/stick_overlay.h"
#include "platform/ui/pad_focus.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"
#include "platform/scene/engine.h"
#include "platform/store/store_system.h"
#include "platform/ui/ui_system.h"

namespace rf {

namespace {

void SetUpEngine(Engine& engine, EngineDef& def) {
  if (def.assetsDir.empty()) def.assetsDir = DefaultAssetsDir();
  const EngineNames& names = def.names;
  engine.UsePhysics(engine.AddSystem<PhysicsSystem>());
  UiSystem& ui = engine.AddSystem<UiSystem>(engine);
  engine.AddSystem<AudioSystem>(engine, AudioSystemDef{names.survivorTag, names.clickSound, names.musicPrefix});
  RenderSystemDef renderDef;
  renderDef.survivorTag = names.survivorTag;
  RenderSystem& render = engine.AddSystem<RenderSystem>(engine, renderDef);
  StickOverlay& sticks = engine.AddSystem<StickOverlay>(engine);
  render.AddOverlay([&ui, &render](Renderer& target) { ui.Draw(target, render.sprites()); });
  render.AddOverlay([&sticks](Renderer& target) { sticks.Draw(target); });
  PadFocus& focus = engine.AddSystem<PadFocus>(engine, ui);
  render.AddOverlay([&focus](Renderer& target) { focus.Draw(target); });
  engine.UseStore(engine.AddSystem<StoreSystem>(engine, def.store).store());
  engine.UseSceneBuilder(std::make_unique<FileSceneBuilder>(SceneBuilderDef{names.wallClass, names.wallSprite}));
}

RF_REGISTER_ENGINE_SETUP(SetUpEngine);

}  // namespace

}  // namespace rf
