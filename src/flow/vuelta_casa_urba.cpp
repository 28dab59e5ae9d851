/*
 * Binds the estate's go-home control to the shared return-home routine, supplying only this
 * level's flag and its handler name.
 */
#include "flow/vuelta_casa_urba.h"

#include "core/settings_keys.h"
#include "flow/vuelta_a_casa.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(VueltaCasaUrba)

void VueltaCasaUrba::VolverACasaSuper1() {
  static constexpr FlagWrite kFlags[] = {{keys::kFase4, 1}};
  VolverACasa(*this, "VolverACasaSuper1", variableFase, kFlags, 1);
}

}  // namespace rf
