#pragma once
// A label that names the player's own controls: the same line told for the device in use, with the
// keys as bound ("Recarga con R"), the pad's buttons as the player's pad marks them ("Recarga con X"),
// or the on-screen sticks and buttons on touch. It rewrites its text whenever the device, the
// bindings or the language change. The lines are the game's own (DeviceWords::Line), so translators
// find every form of them in the catalogue.
#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

class DeviceWords : public Behaviour {
 public:
  /// scene-set: which line the label tells: "caminar" (walk and aim), "zombis" (the count, reload and
  /// heal), "caja" (search the crate, the backpack), "mapa" (choose a place on the world map),
  /// "saltar" (the skip control of the opening lines).
  std::string frase;

  /// The line `frase` for the device in use, in the current language, with the controls filled in.
  /// Empty for an unknown line.
  std::string Line() const;

  void OnStart() override { Apply(); }
  void OnAfterFrame() override { Apply(); }

  static void Describe(TypeBuilder<DeviceWords>& t) { t.Field("frase", &DeviceWords::frase); }

 private:
  void Apply();
};

}  // namespace rf
