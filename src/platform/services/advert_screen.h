#pragma once
// The behaviour on the local advert network's own screen: its close and skip buttons call the network
// through it. The network puts it on the screen it builds and clears `network` when it goes.
#include "platform/scene/behaviour.h"
#include "platform/scene/registry.h"
#include "platform/services/fwd.h"

namespace rf {

class AdvertScreen : public Behaviour {
 public:
  LocalAdNetwork* network = nullptr;  ///< not owned; null once the network has let the screen go
  /// Ends the advert on show, early or not (the close button).
  void Close();
  /// Skips the rest of the advert on show once its reward is reached (the skip button).
  void Skip();
  static void Describe(TypeBuilder<AdvertScreen>& t) { t.Op("Close", &AdvertScreen::Close).Op("Skip", &AdvertScreen::Skip); }
};

}  // namespace rf
