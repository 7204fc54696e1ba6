#pragma once

#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelGameMaster {

/// The backend facade's reporting module: it starts once the handshake has given a player id. Made first by QelGm::CreateModules; lives for the whole run.
class QelGmReporting {
 public:
  /// Queues its start behind the handshake.
  QelGmReporting();
  QelGmReporting(const QelGmReporting&) = delete;
  QelGmReporting& operator=(const QelGmReporting&) = delete;

  /// Whether the handshake's reply has reached the module.
  bool IsInitialized() const { return initialized_; }

 private:
  QelLog::QelLog log_{"QelGmReporting", QelLog::DebugLevels::Debug};
  bool initialized_ = false;
};

}  // namespace Qelvane::Plugins::QelGameMaster
