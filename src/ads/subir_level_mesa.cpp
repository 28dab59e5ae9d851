#include "ads/subir_level_mesa.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(SubirLevelMesa)

}  // namespace rf
