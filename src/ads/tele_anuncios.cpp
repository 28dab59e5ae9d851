#include "ads/tele_anuncios.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(TeleAnuncios)

}  // namespace rf
