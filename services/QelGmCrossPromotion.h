#pragma once

#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelGameMaster {

/// The backend facade's cross-promotion module: it takes the handshake's promotion switch and "crossPromotion"
/// member. Made by QelGm::CreateModules after the stats gate; lives for the whole run.
class QelGmCrossPromotion {
 public:
  /// Queues its initialisation behind the handshake.
  QelGmCrossPromotion();
  QelGmCrossPromotion(const QelGmCrossPromotion&) = delete;
  QelGmCrossPromotion& operator=(const QelGmCrossPromotion&) = delete;

  /// Whether the handshake's reply has reached the module.
  bool IsInitialized() const { return initialized_; }
  /// Whether the game settings switched cross promotion on and the reply carried a "crossPromotion" object.
  bool IsActive() const { return active_; }

 private:
  QelLog::QelLog log_{"QelGmCrossPromotion", QelLog::DebugLevels::Debug};
  bool initialized_ = false;
  bool active_ = false;
};

}  // namespace Qelvane::Plugins::QelGameMaster
