#include "ads/cama_anuncios.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(CamaAnuncios)

}  // namespace rf
