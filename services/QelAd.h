#pragma once

#include <string>

#include "engine/base/Event.h"

namespace Qelvane::Plugins::QelAd {

/// The kinds of ad.
enum class AdFormat : int { None = 0, Banner = 1, Interstitial = 2, RewardedVideo = 3, Native = 4 };
/// How an ad load ended.
enum class AdNetworkResult : int { Fill = 0, NoFill = 1, Fail = 2 };

/// The game's ad wrapper: the only contact with the ad-mediation SDK, whose callbacks it turns into static
/// events. Listeners subscribe here; only the wrapper raises them.
class QelAd {
 public:
  /// An interstitial or rewarded video of the ad-unit key started showing.
  static engine::EventView<AdFormat, const std::string&> AdStarted();
  /// A load of the ad-unit key, or a wait for one, ended with the result.
  static engine::EventView<AdFormat, const std::string&, AdNetworkResult> AdRequestResult();

 protected:
  /// Raises AdStarted; the SDK's shown callbacks end here.
  static void RaiseAdStarted(AdFormat format, const std::string& adUnitKey);
  /// Raises AdRequestResult; the SDK's load callbacks and the rewarded wait's time-out end here.
  static void RaiseAdRequestResult(AdFormat format, const std::string& adUnitKey, AdNetworkResult result);
};

}  // namespace Qelvane::Plugins::QelAd
