#pragma once

#include <string>

#include "core/remote/RemoteVariable.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace Qelvane::Controllers {

/// Sets up the platform's rate-the-app dialog once the application is initialised and shows it on request; when
/// the prompt is due is decided by the hub and the ad policy.
class RateUsController : public Plugins::Utility::Singleton<RateUsController> {
 public:
  using RemoteFloat = Plugins::QelGameMaster::RemoteSettings::RemoteFloat;
  using RemoteInt = Plugins::QelGameMaster::RemoteSettings::RemoteInt;

  /// Names the app in the texts' "AppName" parameter and sets the dialog up: store page, conditions (none but a
  /// connection), texts and the native prompt on iOS. Called once, after the root is initialised.
  void Initialize();
  /// Asks the dialog to show itself; its conditions decide.
  void Show();
  /// The store page to rate on: with "?action=write-review" on iOS, as configured on Android, empty elsewhere.
  std::string GetStoreUrl() const;

  /// Remote "rateUsProbability", 0.1.
  RemoteFloat RateUsProbability{"rateUsProbability", 0.1f};
  /// Remote "rateUsRewardSubscriptionDuration", 3.
  RemoteInt RateUsRewardSubscriptionDuration{"rateUsRewardSubscriptionDuration", 3};
  /// Remote "rateUsTotalPlayCount", 5: the interstitial count at which the prompt may stand in for one.
  RemoteInt RateUsTotalPlayCount{"rateUsTotalPlayCount", 5};

  /// The controller's logger, threshold Info.
  Plugins::QelLog::QelLog Log{"RateUsController", Plugins::QelLog::DebugLevels::Info};

 private:
  friend class Plugins::Utility::Singleton<RateUsController>;
  RateUsController() = default;
};

}  // namespace Qelvane::Controllers
