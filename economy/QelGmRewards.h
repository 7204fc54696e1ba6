#pragma once

#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelRewards {

/// The backend facade's rewards module: it takes the handshake reply's "rewards" text. Made last by
/// QelGm::CreateModules; lives for the whole run.
class QelGmRewards {
 public:
  /// Queues its initialisation behind the handshake.
  QelGmRewards();
  QelGmRewards(const QelGmRewards&) = delete;
  QelGmRewards& operator=(const QelGmRewards&) = delete;

  /// Whether the handshake's reply has reached the module.
  bool IsInitialized() const { return initialized_; }

 private:
  QelLog::QelLog log_{"QelGmRewards", QelLog::DebugLevels::Debug};
  bool initialized_ = false;
};

}  // namespace Qelvane::Plugins::QelRewards
