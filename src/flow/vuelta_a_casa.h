#pragma once
// What the return-home controls of the four levels with a story task share (vuelta_a_casa_super1.h,
// vuelta_a_casa_carretera.h, vuelta_casa_urba.h, vuelta_casa_colegio.h). Each reads "VariableFase":
// with the task done it writes its level's progress flags and the progress save, otherwise the
// progress save and "VariableFase" 0; then it goes home through the interface controller
// (GUIS::GestorEscenas(1)). A scene binds only its own level's handler, since the handler writes that
// level's flag.
#include "platform/scene/fwd.h"

namespace rf {

/// One level's flag write: key := value.
struct FlagWrite {
  const char* key;
  int value;
};

/// The shared body of the four handlers. `flags` (in order) is what a done task writes. With the task
/// not done it first asks (ConfirmarVueltaCasa), and goes only once the player confirms: `handler` and
/// `op` are the asking handler and its operation, run again by the confirmation.
void VolverACasa(Behaviour& handler, const char* op, int& variableFase, const FlagWrite* flags, int count);

}  // namespace rf
