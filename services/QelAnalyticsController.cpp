#include "services/QelAnalyticsController.h"

namespace Qelvane::Plugins::QelAnalytics {

void QelAnalyticsController::Initialize() {
  isInitialized_ = true;
  Log.Info("Analytics started.");
}

}  // namespace Qelvane::Plugins::QelAnalytics
