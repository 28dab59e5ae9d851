/*
 * Pauses the game to ask about going home, and on a yes replays the operation that asked. Ask
 * keeps the asker's handle and operation name; Confirmar calls that operation with confirmed_ set,
 * so the second Ask returns false and the handler goes on.
 */
#include "flow/confirmar_vuelta_casa.h"

#include "platform/scene/engine.h"
#include "platform/scene/object.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(ConfirmarVueltaCasa)

bool ConfirmarVueltaCasa::Ask(Behaviour& asker, const char* op) {
  ConfirmarVueltaCasa* q = sharedInstance.get();
  GameObject* panel = q ? q->panel.get() : nullptr;
  if (!panel) return false;
  if (q->confirmed_) {
    q->confirmed_ = false;
    return false;
  }
  q->asker_ = asker.object().handle();
  q->op_ = op;
  panel->SetActive(true);
  q->engine().timeScale = 0.0f;
  return true;
}

void ConfirmarVueltaCasa::Close() {
  if (GameObject* p = panel.get()) p->SetActive(false);
  engine().timeScale = 1.0f;
}

void ConfirmarVueltaCasa::Confirmar() {
  Close();
  GameObject* asker = engine().Get(asker_);
  if (!asker || op_.empty()) return;
  confirmed_ = true;
  engine().CallOperation(*asker, op_);
  // Needed when the operation never reached Ask: a leftover true would let the next request skip
  // the question.
  confirmed_ = false;
}

void ConfirmarVueltaCasa::Cancelar() { Close(); }

}  // namespace rf
