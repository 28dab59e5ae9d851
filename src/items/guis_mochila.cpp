// The interface controller's backpack screen.
#include "player/guis.h"

namespace rf {

void GUIS::DescribeMochila(TypeBuilder<GUIS>&) {}

}  // namespace rf
