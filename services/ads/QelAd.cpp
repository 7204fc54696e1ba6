/*
 * Keeps the ad-unit keys whose rewarded video is reported ready and combines that list with the
 * connection state to tell whether a video can be watched.
 */
#include "services/ads/QelAd.h"

#include <algorithm>

#include "core/InternetConnectionController.h"

namespace Qelvane::Plugins::QelAd {

bool QelAd::IsRewardedVideoWatchable(const std::string& key) {
  return Controllers::InternetConnectionController::HasConnection() &&
         std::find(readyRewardedKeys_.begin(), readyRewardedKeys_.end(), key) != readyRewardedKeys_.end();
}

void QelAd::ReportRewardedVideoReady(const std::string& key, bool ready) {
  auto found = std::find(readyRewardedKeys_.begin(), readyRewardedKeys_.end(), key);
  if (ready && found == readyRewardedKeys_.end()) readyRewardedKeys_.push_back(key);
  if (!ready && found != readyRewardedKeys_.end()) readyRewardedKeys_.erase(found);
  // Raised for repeated reports too; offline it says false even when ready is true.
  rewardedVideoWatchableStateChanged_.Raise(key, IsRewardedVideoWatchable(key));
}

}  // namespace Qelvane::Plugins::QelAd
