#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/routine/Routine.h"
#include "framework/log/QelLog.h"
#include "services/PlayerProgress.h"

namespace Qelvane::Plugins::QelGameMaster {

/// The backend facade's funnel-progress module: it times named steps in foreground time, merges finished steps
/// of equal name and status, keeps the unsent ones in the preference "playerProgress" until the backend takes
/// them at "/tracker/updatePlayerProgress", and retries every 10 s. Made by QelGm::CreateModules after cross
/// promotion; lives for the whole run.
class QelGmPlayerProgress {
 public:
  /// The report's path under the backend base URL of the current HTTP client.
  static constexpr const char* kUpdatePlayerProgressPath = "/tracker/updatePlayerProgress";
  /// The preference holding the finished steps not yet delivered.
  static constexpr const char* kPreferenceKey = "playerProgress";

  /// Takes the progress-tracking switch from the handshake, follows the root's pause and focus events, and sends
  /// the steps a former run left in the preference.
  QelGmPlayerProgress();
  QelGmPlayerProgress(const QelGmPlayerProgress&) = delete;
  QelGmPlayerProgress& operator=(const QelGmPlayerProgress&) = delete;

  /// Whether the handshake's reply has reached the module.
  bool IsInitialized() const { return initialized_; }
  /// Whether the game settings switched funnel-step reporting on; false before the handshake.
  bool IsTrackProgressActive() const { return trackProgressActive_; }

  /// Starts timing a step; a step of that name already running keeps running (logged).
  void StartProgress(const std::string& stepName);
  /// Finishes the running step of that name with the status and sends it; none running is logged.
  void StopProgress(const std::string& stepName, int status);
  /// Sends every finished step not yet delivered (one request at a time); waits for the handshake first.
  void SendProgress();

 private:
  void OnPaused(bool paused);
  void Merge(PlayerProgress step);
  void MergeWaiting();
  void SaveProgress();
  void DeleteProgress();
  void LoadStored();
  std::string ProgressText() const;
  engine::Routine SendRoutine();

  QelLog::QelLog log_{"QelGmPlayerProgress", QelLog::DebugLevels::Debug};
  bool initialized_ = false;
  bool trackProgressActive_ = false;
  bool waitingForHandshake_ = false;
  std::map<std::string, PlayerProgress> running_;
  std::vector<std::pair<std::string, PlayerProgress>> finished_;  // by key, in the order first finished
  std::vector<PlayerProgress> waiting_;                           // finished while a send was in flight
  engine::Subscription pauseSubscription_;
  engine::Subscription focusSubscription_;
};

}  // namespace Qelvane::Plugins::QelGameMaster
