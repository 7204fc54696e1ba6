#include "services/AnalyticsController.h"

namespace Game::Scripts::Controllers {

AnalyticsController& AnalyticsController::Instance() {
  static AnalyticsController instance;
  return instance;
}

}  // namespace Game::Scripts::Controllers
