#pragma once
// What the death screen and the bot need of the rewarded-advert controller.
namespace rf::ads {

/// The death screen's watch-advert control: asks for the advert with the revival as its reward.
void VideoMuerte();
/// A rewarded advert is loaded and can be shown now.
bool RewardedAdvertReady();

}  // namespace rf::ads
