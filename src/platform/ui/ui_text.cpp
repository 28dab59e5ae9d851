#include "platform/ui/ui_text.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(UiText)

}  // namespace rf
