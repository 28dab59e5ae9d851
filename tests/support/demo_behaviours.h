#pragma once
// Small behaviours for the engine's test scene (tests/support/scenes/Pruebas.json, run by refugio_dev): they show that the
// sticks, the buttons and the texts work, with no game code involved.
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

/// Walks its object with the movement stick and turns it towards the aiming stick.
class StickMover : public Behaviour {
 public:
  float speed = 3.0f;  ///< world units per second at full deflection

  void OnFixedStep(float dt) override;

  static void Describe(TypeBuilder<StickMover>& t) { t.Field("speed", &StickMover::speed); }
};

/// Shows the next of `texts` in the UiText of its object on each "Next" (a button's operation).
class TextCycler : public Behaviour {
 public:
  std::vector<std::string> texts;

  void Next();
  /// Index of the text shown now.
  int index() const { return index_; }

  static void Describe(TypeBuilder<TextCycler>& t) { t.Field("texts", &TextCycler::texts).Op("Next", &TextCycler::Next); }

 private:
  int index_ = 0;
};

/// Writes both stick values into the UiText of its object every frame.
class StickReadout : public Behaviour {
 public:
  void OnFrame(float dt) override;
};

}  // namespace rf
