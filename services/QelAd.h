#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Event.h"

namespace Qelvane::Plugins::QelAd {

/// The kind of an ad.
enum class AdFormat : int32_t { None = 0, Banner = 1, Interstitial = 2, RewardedVideo = 3, Native = 4 };
/// How a load, or a wait for one, ended.
enum class AdNetworkResult : int32_t { Fill = 0, NoFill = 1, Fail = 2 };
/// How a shown ad ended for the player.
enum class AdUserResult : int32_t { Watched = 0, Aborted = 1, NotAvailable = 2, Error = 3 };

/// The ad wrapper's events, which everything that counts or reacts to ads follows. All static.
class QelAd {
 public:
  QelAd() = delete;

  /// The ad-unit key every caller uses.
  static constexpr const char* DefaultAdUnitKey = "Default";

  /// Raised when an interstitial or a rewarded video starts showing (format, ad-unit key).
  static engine::EventView<AdFormat, std::string> AdStarted();
  /// Raised when an interstitial or a rewarded video ends, fails to play or times out.
  static engine::EventView<AdFormat, std::string, AdUserResult> AdFinished();
  /// Raised when a load, or a wait for a load, ends.
  static engine::EventView<AdFormat, std::string, AdNetworkResult> AdRequestResult();

  /// Raised when whether a key's rewarded video can be watched may have changed (key, watchable).
  static engine::EventView<std::string, bool> RewardedVideoWatchableStateChanged();
  /// The device is online and the key's rewarded video is loaded or loading.
  static bool IsRewardedVideoWatchable(const std::string& key);
  /// The wrapper's report that the key's rewarded video is loaded (true) or no longer is (false).
  static void ReportRewardedVideoReady(const std::string& key, bool ready);
  /// Raises AdStarted; the wrapper calls it.
  static void RaiseAdStarted(AdFormat format, const std::string& key);
  /// Raises AdFinished; the wrapper calls it.
  static void RaiseAdFinished(AdFormat format, const std::string& key, AdUserResult result);
  /// Raises AdRequestResult; the wrapper calls it.
  static void RaiseAdRequestResult(AdFormat format, const std::string& key, AdNetworkResult result);
};

}  // namespace Qelvane::Plugins::QelAd
