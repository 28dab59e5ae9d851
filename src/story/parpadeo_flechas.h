#pragma once
// A guide arrow that blinks: shown 1 s, hidden 1 s, over and over, by switching its own picture
// (the object's SpriteRenderer, or its UiImage on a canvas) on and off.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

class ParpadeoFlechas : public Behaviour {
 public:
  float clock = 0;      ///< seconds since the arrow last came on
  bool visible = true;  ///< the arrow's picture is on

  void OnFixedStep(float dt) override;
  static void Describe(TypeBuilder<ParpadeoFlechas>& t) {}

 private:
  void ShowPicture(bool on);
};

}  // namespace rf
