#pragma once

#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelAnalytics {

/// The reusable part of the game's analytics: started once, after the attribution start.
class QelAnalyticsController {
 public:
  virtual ~QelAnalyticsController() = default;

  /// Starts the analytics fan-out. Called once, right after the attribution start.
  virtual void Initialize();

 protected:
  /// The controller's logger, threshold Info.
  QelLog::QelLog Log{"QelAnalyticsController", QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Plugins::QelAnalytics
