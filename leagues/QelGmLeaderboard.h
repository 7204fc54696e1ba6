#pragma once

#include "framework/log/QelLog.h"

namespace engine::json {
class Object;
}

namespace Qelvane::Plugins::QelLeaderboard {

/// The backend facade's leaderboard module: once the handshake succeeded, and while the remote switch
/// "leaderboardEnabled" is on, it hands the reply's "rewards" to the rewards module. Made by
/// QelGm::CreateModules after player progress; lives for the whole run.
class QelGmLeaderboard {
 public:
  /// Queues its initialisation behind the handshake.
  QelGmLeaderboard();
  QelGmLeaderboard(const QelGmLeaderboard&) = delete;
  QelGmLeaderboard& operator=(const QelGmLeaderboard&) = delete;

  /// Whether the handshake's reply has reached the module with leaderboards switched on.
  bool IsInitialized() const { return initialized_; }

 private:
  void Initialize(const engine::json::Object& parameters);

  QelLog::QelLog log_{"QelGmLeaderboard", QelLog::DebugLevels::Debug};
  bool initialized_ = false;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
