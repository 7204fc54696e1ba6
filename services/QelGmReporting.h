#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Stopwatch.h"
#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelAd {
enum class AdFormat : int32_t;
enum class AdNetworkResult : int32_t;
}  // namespace Qelvane::Plugins::QelAd

namespace Qelvane::Plugins::QelGameMaster {

/// The backend facade's reporting module: it reports every stretch of play between two pauses, with the
/// rewarded videos, interstitials and filled banner requests of that stretch, to "/tracker/updateSession". Made
/// first by QelGm::CreateModules; lives for the whole run.
class QelGmReporting {
 public:
  /// The session report's path under the backend base URL of the current HTTP client.
  static constexpr const char* kUpdateSessionPath = "/tracker/updateSession";

  /// Counts ads once the handshake has given a player id, follows the root's pause events, and starts timing
  /// the first stretch once the root is initialised.
  QelGmReporting();
  QelGmReporting(const QelGmReporting&) = delete;
  QelGmReporting& operator=(const QelGmReporting&) = delete;

  /// Whether the handshake's reply has reached the module.
  bool IsInitialized() const { return initialized_; }

  /// Sends one session report of duration whole seconds and clears the ad counts; refused (logged, counts kept)
  /// before the handshake has given a player id or for a duration below 1. The reply is not read.
  void ReportSession(int duration);

 private:
  void OnPauseStateChanged(bool paused);
  void OnAdStarted(QelAd::AdFormat format, std::string key);
  void OnAdRequestResult(QelAd::AdFormat format, std::string key, QelAd::AdNetworkResult result);

  QelLog::QelLog log_{"QelGmReporting", QelLog::DebugLevels::Debug};
  bool initialized_ = false;
  engine::Stopwatch stretch_;  // the stretch of play since the last resume
  int rewardedCountInCurrentSession_ = 0;
  int interstitialCountInCurrentSession_ = 0;
  int bannerCountInCurrentSession_ = 0;
  engine::Subscription pauseSubscription_;
  engine::Subscription adStartedSubscription_;
  engine::Subscription adRequestResultSubscription_;
};

}  // namespace Qelvane::Plugins::QelGameMaster
