#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Stopwatch.h"
#include "engine/routine/Routine.h"
#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelAd {
enum class AdFormat : int32_t;
enum class AdNetworkResult : int32_t;
}  // namespace Qelvane::Plugins::QelAd

namespace Qelvane::Plugins::QelGameMaster {

/// The backend facade's reporting module: it reports every stretch of play between two pauses, with the
/// rewarded videos, interstitials and filled banner requests of that stretch; where the install came from, once per
/// installation; and the push token, once per installation. Made first by QelGm::CreateModules; lives for the whole
/// run.
class QelGmReporting {
 public:
  /// The session report's path under the backend base URL of the current HTTP client.
  static constexpr const char* kUpdateSessionPath = "/tracker/updateSession";
  /// The attribute report's path under the backend base URL of the current HTTP client.
  static constexpr const char* kUpdatePlayerAttributesPath = "/tracker/updatePlayerAdjustAttributes";
  /// The push report's path under the backend base URL of the current HTTP client.
  static constexpr const char* kUpdatePushAttributesPath = "/tracker/updatePlayerPushAttributes";

  /// Counts ads and waits for the push ids once the handshake has given a player id, queues the attribute report
  /// behind the stats gate and the deep-link check, follows the root's pause events, and starts timing the first
  /// stretch once the root is initialised.
  QelGmReporting();
  QelGmReporting(const QelGmReporting&) = delete;
  QelGmReporting& operator=(const QelGmReporting&) = delete;

  /// Whether the handshake's reply has reached the module.
  bool IsInitialized() const { return initialized_; }

  /// Sends one session report of duration whole seconds and clears the ad counts; refused (logged, counts kept)
  /// before the handshake has given a player id or for a duration below 1. The reply is not read.
  void ReportSession(int duration);

  /// Reports where the install came from (the source handed over, the stored attribution id and the run's
  /// campaign fields) unless that succeeded on this installation before; any answer but status 200 is logged and
  /// the same report starts again 10 s of real time later. One report runs at a time; a second start meanwhile
  /// is refused.
  void UpdatePlayerAttributes(bool isDeeplinkMode, std::string refSource);

  /// The push client's ids have just been stored (it hears the push controller's `PushAttributesAvailable`): the
  /// first call after the handshake reports the token (ids stored before the handshake are reported with it, and
  /// later calls are ignored).
  void OnPushAttributesAvailable(const std::string& pushServiceId, const std::string& pushToken);
  /// Once the save is loaded and the handshake has given a player id, reports the stored push token while both
  /// push ids are stored and the token was not accepted before; a refused report starts again 10 s of real time
  /// later.
  void UpdatePushAttributes();

 private:
  void OnPauseStateChanged(bool paused);
  void OnAdStarted(QelAd::AdFormat format, std::string key);
  void OnAdRequestResult(QelAd::AdFormat format, std::string key, QelAd::AdNetworkResult result);
  void OnDeeplinkCheckCompleted(bool isDeeplinkMode, std::string refSource);
  engine::Routine UpdatePlayerAttributesRoutine(bool isDeeplinkMode, std::string refSource);
  engine::Routine UpdatePushAttributesRoutine(std::string pushToken);

  QelLog::QelLog log_{"QelGmReporting", QelLog::DebugLevels::Debug};
  bool initialized_ = false;
  // From the handshake until the first push ids arrive, unless stored ids were reported at the handshake.
  bool waitingForPushIds_ = false;
  engine::Stopwatch stretch_;  // the stretch of play since the last resume
  int rewardedCountInCurrentSession_ = 0;
  int interstitialCountInCurrentSession_ = 0;
  int bannerCountInCurrentSession_ = 0;
  engine::Subscription pauseSubscription_;
  engine::Subscription adStartedSubscription_;
  engine::Subscription adRequestResultSubscription_;
  engine::Subscription pushAttributesSubscription_;
};

}  // namespace Qelvane::Plugins::QelGameMaster
