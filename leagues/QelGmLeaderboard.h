#pragma once

#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// The backend facade's leaderboard module: it takes the handshake reply's "leaderboards" text. Made by
/// QelGm::CreateModules after player progress; lives for the whole run.
class QelGmLeaderboard {
 public:
  /// Queues its initialisation behind the handshake.
  QelGmLeaderboard();
  QelGmLeaderboard(const QelGmLeaderboard&) = delete;
  QelGmLeaderboard& operator=(const QelGmLeaderboard&) = delete;

  /// Whether the handshake's reply has reached the module.
  bool IsInitialized() const { return initialized_; }

 private:
  QelLog::QelLog log_{"QelGmLeaderboard", QelLog::DebugLevels::Debug};
  bool initialized_ = false;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
