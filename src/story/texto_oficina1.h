#pragma once
// The doorway of the office's first back room: walking out of it marks door B as passed on the
// office's caption (TextoCarretera3oficinaEntrar's shared instance).
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

class TextoOficina1 : public Behaviour {
 public:
  void OnTriggerLeave(GameObject& other) override;
};

}  // namespace rf
