#pragma once

#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelGameMaster {

/// The backend facade's funnel-progress module: it takes the handshake's progress-tracking switch. Made by
/// QelGm::CreateModules after cross promotion; lives for the whole run.
class QelGmPlayerProgress {
 public:
  /// Queues its initialisation behind the handshake.
  QelGmPlayerProgress();
  QelGmPlayerProgress(const QelGmPlayerProgress&) = delete;
  QelGmPlayerProgress& operator=(const QelGmPlayerProgress&) = delete;

  /// Whether the handshake's reply has reached the module.
  bool IsInitialized() const { return initialized_; }
  /// Whether the game settings switched funnel-step reporting on; false before the handshake.
  bool IsTrackProgressActive() const { return trackProgressActive_; }

 private:
  QelLog::QelLog log_{"QelGmPlayerProgress", QelLog::DebugLevels::Debug};
  bool initialized_ = false;
  bool trackProgressActive_ = false;
};

}  // namespace Qelvane::Plugins::QelGameMaster
