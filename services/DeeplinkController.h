#pragma once

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace Qelvane::Controllers {

/// Holds the result of this run's deep-link check in the player data's referral fields and tells the rest of the
/// game when the check is complete. Only the attribution result completes it.
class DeeplinkController : public Plugins::Utility::Singleton<DeeplinkController> {
 public:
  /// Raised when a result is set, with QelPlayerData::IsDeeplinkMode and QelPlayerData::RefSource of that moment.
  static engine::EventView<bool, std::string> DeeplinkCheckCompleted();
  /// Whether a result has been set in this run.
  static bool IsDeeplinkCheckCompleted();
  /// Runs the action now with the deep-link mode and source when the check is complete; otherwise once, when it
  /// completes.
  static void DoAfterDeeplinkCheckCompleted(std::function<void(bool isDeeplinkMode, std::string refSource)> action);

  /// Overwrites the six referral fields (empty texts clear them) and completes the check.
  void SetDeeplinkCheckResult(bool isValidDeeplink, std::string deeplinkSource, std::string refCampaign,
                              std::string refAdGroup, std::string refCreative, std::string crossPromotionId,
                              std::string crossPromotionSource);

 private:
  friend class Plugins::Utility::Singleton<DeeplinkController>;
  DeeplinkController() = default;

  bool isDeeplinkCheckCompleted_ = false;
  Plugins::QelLog::QelLog log_{"DeeplinkController", Plugins::QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Controllers
