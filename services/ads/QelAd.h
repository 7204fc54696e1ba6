#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace Qelvane::Plugins::QelAd {

/// The kinds of ad.
enum class AdFormat : int { None = 0, Banner = 1, Interstitial = 2, RewardedVideo = 3, Native = 4 };
/// How a load ended.
enum class AdNetworkResult : int { Fill = 0, NoFill = 1, Fail = 2 };
/// How a shown ad ended for the player.
enum class AdUserResult : int { Watched = 0, Aborted = 1, NotAvailable = 2, Error = 3 };

/// The game's contact with the ad mediation: which rewarded ad units are loaded or loading, and the ad
/// events the game listens to. The mediation's callbacks report through the Report operations.
class QelAd {
 public:
  QelAd() = delete;

  /// The ad-unit key every caller uses.
  static constexpr const char* DefaultAdUnitKey = "Default";

  /// An interstitial or rewarded video ended, failed to play or timed out.
  static engine::EventView<AdFormat, const std::string&, AdUserResult> AdFinished() { return adFinished_.View(); }
  /// A load, or a wait for one, ended.
  static engine::EventView<AdFormat, const std::string&, AdNetworkResult> AdRequestResult() {
    return adRequestResult_.View();
  }
  /// An interstitial or rewarded video started showing.
  static engine::EventView<AdFormat, const std::string&> AdStarted() { return adStarted_.View(); }
  /// Whether the rewarded video of a key can be watched may have changed: key, watchable.
  static engine::EventView<const std::string&, bool> RewardedVideoWatchableStateChanged() {
    return rewardedVideoWatchableStateChanged_.View();
  }

  /// The device is online and the key's rewarded video is loaded or loading.
  static bool IsRewardedVideoWatchable(const std::string& key);

  /// The mediation's report that the key's rewarded video is loaded (true) or no longer is (false).
  static void ReportRewardedVideoReady(const std::string& key, bool ready);
  /// The mediation's report that an ad started showing.
  static void ReportAdStarted(AdFormat format, const std::string& key) { adStarted_.Raise(format, key); }
  /// The mediation's report that an ad ended.
  static void ReportAdFinished(AdFormat format, const std::string& key, AdUserResult result) {
    adFinished_.Raise(format, key, result);
  }

 private:
  static inline engine::Event<AdFormat, const std::string&, AdUserResult> adFinished_;
  static inline engine::Event<AdFormat, const std::string&, AdNetworkResult> adRequestResult_;
  static inline engine::Event<AdFormat, const std::string&> adStarted_;
  static inline engine::Event<const std::string&, bool> rewardedVideoWatchableStateChanged_;
  static inline std::vector<std::string> readyRewardedKeys_;
};

}  // namespace Qelvane::Plugins::QelAd
