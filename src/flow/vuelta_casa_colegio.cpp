/*
 * Sends the school's return home through VolverACasa; a done task stores "Fase5" 1, then "Fase2"
 * 2, which opens level 6 on the map.
 */
#include "flow/vuelta_casa_colegio.h"

#include "core/settings_keys.h"
#include "flow/vuelta_a_casa.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(VueltaCasaColegio)

void VueltaCasaColegio::VolverACasaColegio() {
  static constexpr FlagWrite kFlags[] = {{keys::kFase5, 1}, {keys::kFase2, 2}};
  VolverACasa(*this, "VolverACasaColegio", variableFase, kFlags, 2);
}

}  // namespace rf
