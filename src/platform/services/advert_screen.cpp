/*
 * Forwards the screen's Close and Skip to the network, doing nothing while it is null.
 */
#include "platform/services/advert_screen.h"

#include "platform/services/local_ad_network.h"

namespace rf {

RF_REGISTER_BEHAVIOUR(AdvertScreen)

void AdvertScreen::Close() {
  if (network) network->CloseShowing();
}

void AdvertScreen::Skip() {
  if (network) network->SkipShowing();
}

}  // namespace rf
