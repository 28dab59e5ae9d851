/*
 * Sends the supermarket's return home through VolverACasa, passing its registered operation name
 * so a confirmation can run it again.
 */
#include "flow/vuelta_a_casa_super1.h"

#include "core/settings_keys.h"
#include "flow/vuelta_a_casa.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(VueltaACasaSuper1)

void VueltaACasaSuper1::VolverACasaSuper1() {
  static constexpr FlagWrite kFlags[] = {{keys::kFase2, 1}};
  VolverACasa(*this, "VolverACasaSuper1", variableFase, kFlags, 1);
}

}  // namespace rf
