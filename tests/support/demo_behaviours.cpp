/*
 * Moves and turns an object by the sticks on the fixed step, swaps a label's text on request and
 * prints both sticks each frame. The behaviours share only the engine's input.
 */
#include "support/demo_behaviours.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(StickMover)
RF_REGISTER_BEHAVIOUR(TextCycler)
RF_REGISTER_BEHAVIOUR(StickReadout)

void StickMover::OnFixedStep(float dt) {
  const StickInput& in = engine().input();
  GameObject& o = object();
  if (in.move.x != 0 || in.move.y != 0) o.SetPosition(o.Position() + in.move * (speed * dt));
  // Skipped while the stick is centred, since atan2(0, 0) would snap the object to 0 degrees; aim
  // (0, 1) gives 90.
  if (in.aim.x != 0 || in.aim.y != 0) o.SetRotation(std::atan2(in.aim.y, in.aim.x) * 57.29577951308232f);
}

void TextCycler::Next() {
  if (texts.empty()) return;
  // Wraps to the first text after the last: with three texts, 2 becomes 0.
  index_ = (index_ + 1) % int(texts.size());
  if (auto* t = object().Get<UiText>()) t->text = texts[size_t(index_)];
}

void StickReadout::OnFrame(float) {
  auto* t = object().Get<UiText>();
  if (!t) return;
  const StickInput& in = engine().input();
  char buf[96];
  std::snprintf(buf, sizeof buf, "move %+.2f %+.2f   aim %+.2f %+.2f", in.move.x, in.move.y, in.aim.x, in.aim.y);
  t->text = buf;
}

}  // namespace rf
