#include "platform/ui/ui_image.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(UiImage)

}  // namespace rf
