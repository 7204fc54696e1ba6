#include "services/QelAnalyticsController.h"

namespace Qelvane::Plugins::QelAnalytics {

void QelAnalyticsController::Initialize() { Log.Info("Analytics started."); }

}  // namespace Qelvane::Plugins::QelAnalytics
