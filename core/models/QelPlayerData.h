#pragma once

#include <memory>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"

namespace Qelvane::Plugins::Utility {
template <class T>
class ObservableList;
}
namespace Qelvane::Plugins::QelRewards {
class RewardDTO;
}
namespace Qelvane::Plugins::QelGameMaster::RemoteSettings {
class RemoteBool;
}
namespace Game::Scripts::Models {
class PlayerProfile;
}

namespace Qelvane::Models {

/// The framework's base of the saved player state: typed access to the player facts the framework's
/// services share. Every property reads or writes a stat that the game's schema declares.
class QelPlayerData {
 public:
  virtual ~QelPlayerData() = default;

  /// The device's unique id, taken again at every load.
  static const std::string& DeviceId();
  /// The advertising id from the platform; empty until it arrives.
  static inline std::string AdvertisingId;
  /// Whether ad tracking is allowed; delivered with the advertising id.
  static inline bool IsTrackingEnabled = false;
  /// Remote setting "isDeeplinkModeEnabled", default true; made on first use.
  static Plugins::QelGameMaster::RemoteSettings::RemoteBool& IsDeeplinkModeEnabled();
  /// Where the install came from; empty until the attribution services settle it.
  static inline std::string RefSource;
  /// The install's campaign; written with RefSource.
  static inline std::string RefCampaign;
  /// The install's ad group; written with RefSource.
  static inline std::string RefAdGroup;
  /// The install's creative; written with RefSource.
  static inline std::string RefCreative;
  /// The promotion, when the install came through cross promotion.
  static inline std::string CrossPromotionId;
  /// The promoting app, written with CrossPromotionId.
  static inline std::string CrossPromotionSource;
  /// Whether this launch is the first on the device; fixed by Load for the whole run.
  static inline bool IsFirstSession = false;

  /// Raised when the platform delivers the advertising id (id, tracking allowed).
  static engine::EventView<std::string, bool> AdvertisingIdReceived();
  /// Raised at the end of Load.
  static engine::EventView<> QelPlayerDataLoaded();

  /// The stored ads flag, and never while the player is VIP.
  static bool IsAdsActive();
  /// Stores the ads flag (false once the ad-free state is granted).
  static void SetIsAdsActive(bool value);
  /// The player's VIP state; a VIP player is shown no ads.
  static bool IsVip();
  /// Writes IsVip.
  static void SetIsVip(bool value);
  /// The attribution service's device id of this install.
  static std::string AttributionId();
  /// Writes AttributionId.
  static void SetAttributionId(std::string value);
  /// The attribution attributes were reported to the backend.
  static bool AttributionIdUpdated();
  /// Writes AttributionIdUpdated.
  static void SetAttributionIdUpdated(bool value);
  /// When the app was last paused or quit (UTC).
  static void SetLastActiveAt(engine::DateTime value);
  /// When the app was first launched (UTC).
  static engine::DateTime InitialLaunchTime();
  /// Writes InitialLaunchTime.
  static void SetInitialLaunchTime(engine::DateTime value);
  /// Whole days since the first launch.
  static int UserAge();
  /// Finished matches in total.
  int TotalPlayCount() const;
  /// Writes TotalPlayCount.
  void SetTotalPlayCount(int value);
  /// Interstitial ads shown in total.
  int TotalInterstitialCount() const;
  /// Writes TotalInterstitialCount.
  void SetTotalInterstitialCount(int value);
  /// The game-start funnel step was reported.
  static bool GameStartTracked();
  /// Writes GameStartTracked.
  static void SetGameStartTracked(bool value);
  /// Registered for push notifications.
  static bool PushRegistered();
  /// Writes PushRegistered.
  static void SetPushRegistered(bool value);
  /// The push subscription state.
  static void SetPushSubscribed(bool value);
  /// The push permission was asked.
  static bool PushAsked();
  /// Writes PushAsked.
  static void SetPushAsked(bool value);
  /// The push token was reported to the backend.
  static bool PushTokenSent();
  /// Writes PushTokenSent.
  static void SetPushTokenSent(bool value);
  /// The device's push token.
  static std::string PushToken();
  /// Writes PushToken.
  static void SetPushToken(std::string value);
  /// The push service's user id.
  static std::string PushServiceId();
  /// Writes PushServiceId.
  static void SetPushServiceId(std::string value);
  /// Rewards granted by the backend and not yet claimed; change the list in place.
  static Plugins::Utility::ObservableList<Plugins::QelRewards::RewardDTO>& UnclaimedRewards();
  /// Ids ("type:id") of backend rewards already claimed or merged into another, oldest first; the rewards
  /// controller keeps it bounded.
  static Plugins::Utility::ObservableList<std::string>& TakenRewardIds();
  /// Ids of the player's current leaderboards; change the list in place.
  static Plugins::Utility::ObservableList<int>& LeagueIds();
  /// The backend's A/B test id for this run.
  static int AbTestId();
  /// Writes AbTestId.
  static void SetAbTestId(int value);
  /// The backend's A/B test group for this run.
  static int AbTestGroup();
  /// Writes AbTestGroup.
  static void SetAbTestGroup(int value);

  /// Deep-link mode is on, the install has a source and it did not come through cross promotion.
  static bool IsDeeplinkMode();
  /// RefSource, or "Organic" when there is none.
  static std::string GetNonEmptyRefSource();

  /// The player's leaderboard profile; none here, the game builds it.
  virtual std::shared_ptr<Game::Scripts::Models::PlayerProfile> PlayerProfile() const;
  /// Runs once per launch after the saved stats are loaded: device id, advertising id request, first-session
  /// flag and install time.
  virtual void Load();

 protected:
  QelPlayerData() = default;

 private:
  static inline std::string deviceId_;
};

}  // namespace Qelvane::Models
