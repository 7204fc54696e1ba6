#pragma once

#include "services/QelAnalyticsController.h"

namespace Game::Scripts::Controllers {

/// The game's analytics: one instance for the whole run.
class AnalyticsController : public Qelvane::Plugins::QelAnalytics::QelAnalyticsController {
 public:
  /// The one instance, made on first use.
  static AnalyticsController& Instance();

 private:
  AnalyticsController() = default;
};

}  // namespace Game::Scripts::Controllers
