/*
 * Sends the road's return home through VolverACasa, which stores "Fase3" as 1 when "VariableFase"
 * is 1.
 */
#include "flow/vuelta_a_casa_carretera.h"

#include "core/settings_keys.h"
#include "flow/vuelta_a_casa.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(VueltaACasaCarretera)

void VueltaACasaCarretera::VolverACasaSuper1() {
  static constexpr FlagWrite kFlags[] = {{keys::kFase3, 1}};
  VolverACasa(*this, "VolverACasaSuper1", variableFase, kFlags, 1);
}

}  // namespace rf
