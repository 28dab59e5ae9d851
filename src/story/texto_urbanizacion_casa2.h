#pragma once
// The back door of the estate's house: walking out of it marks door B as passed on the house's
// caption (TextoUrbanizacionCasa's shared instance).
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"

namespace rf {

class TextoUrbanizacionCasa2 : public Behaviour {
 public:
  void OnTriggerLeave(GameObject& other) override;
};

}  // namespace rf
