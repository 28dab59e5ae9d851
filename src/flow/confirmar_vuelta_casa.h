#pragma once
// The question before going home with the level's task not done: going home then loses the visit's
// progress, so the way home asks first ("go home anyway?"), pausing the game. Confirming runs the
// level's own return-home handler again, which then goes; staying closes the question.
#include <string>

#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"

namespace rf {

class ConfirmarVueltaCasa : public Behaviour {
 public:
  ObjectRef panel;  ///< scene-set: the question panel, hidden until asked

  static inline SharedInstance<ConfirmarVueltaCasa> sharedInstance;

  /// The return-home handler `op` of `asker` wants to go home with the task not done. True when the
  /// question is now asked (the handler stops); false when the player has just confirmed (the
  /// handler goes on) or the scene has no question.
  static bool Ask(Behaviour& asker, const char* op);

  /// The confirm control: closes the question and runs the handler that asked.
  void Confirmar();
  /// The stay control: closes the question; the game goes on.
  void Cancelar();

  void OnCreate() override { sharedInstance.SetIfEmpty(this); }

  static void Describe(TypeBuilder<ConfirmarVueltaCasa>& t) {
    t.Field("panel", &ConfirmarVueltaCasa::panel)
        .Op("Confirmar", &ConfirmarVueltaCasa::Confirmar)
        .Op("Cancelar", &ConfirmarVueltaCasa::Cancelar);
  }

 private:
  void Close();
  Handle asker_;
  std::string op_;
  bool confirmed_ = false;
};

}  // namespace rf
