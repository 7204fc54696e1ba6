/*
 * Gives typed access to the saved and session stats shared by games on this framework, and runs
 * the start-up step that prepares them. Most properties hold no state of their own: they read and
 * write PlayerStats by string key, while the A/B test values go through TempStats. Load fetches
 * the device id, requests the advertising id, settles whether this is a first session and then
 * raises the loaded event. PlayerStats must therefore be usable before Load is called, and code
 * that depends on the first-session values should wait for that event.
 */
#include "core/models/QelPlayerData.h"

#include <cmath>

#include "core/GameBaseController.h"
#include "core/remote/RemoteVariable.h"
#include "economy/RewardDTO.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "framework/stats/PlayerStats.h"
#include "framework/stats/TempStats.h"
#include "framework/utility/DeviceUtility.h"
#include "framework/utility/ObservableList.h"

namespace Qelvane::Models {
namespace {

using Plugins::QelStats::PlayerStats;
using Plugins::QelStats::TempStats;

// Both events sit in one function-local object, built on first use, so a subscriber can attach
// before Load has run.
struct PlayerDataEvents {
  engine::Event<std::string, bool> advertisingIdReceived;
  engine::Event<> qelPlayerDataLoaded;
};

PlayerDataEvents& Events() {
  static PlayerDataEvents events;
  return events;
}

}  // namespace

// Load assigns this value, so read it only after Load.
const std::string& QelPlayerData::DeviceId() { return deviceId_; }

Plugins::QelGameMaster::RemoteSettings::RemoteBool& QelPlayerData::IsDeeplinkModeEnabled() {
  static Plugins::QelGameMaster::RemoteSettings::RemoteBool enabled("isDeeplinkModeEnabled", true);
  return enabled;
}

engine::EventView<std::string, bool> QelPlayerData::AdvertisingIdReceived() {
  return Events().advertisingIdReceived.View();
}
engine::EventView<> QelPlayerData::QelPlayerDataLoaded() { return Events().qelPlayerDataLoaded.View(); }

// The getter combines two stats but the setter writes only "Ads": after SetIsAdsActive(true) a VIP
// still reads false, and the stored choice shows again once IsVip is false.
bool QelPlayerData::IsAdsActive() { return PlayerStats::Get<bool>("Ads") && !IsVip(); }
void QelPlayerData::SetIsAdsActive(bool value) { PlayerStats::Set("Ads", value); }
bool QelPlayerData::IsVip() { return PlayerStats::Get<bool>("IsVip"); }
void QelPlayerData::SetIsVip(bool value) { PlayerStats::Set("IsVip", value); }
std::string QelPlayerData::AttributionId() { return PlayerStats::Get<std::string>("AttributionId"); }
void QelPlayerData::SetAttributionId(std::string value) { PlayerStats::Set("AttributionId", std::move(value)); }
bool QelPlayerData::AttributionIdUpdated() { return PlayerStats::Get<bool>("AttributionIdUpdated"); }
void QelPlayerData::SetAttributionIdUpdated(bool value) { PlayerStats::Set("AttributionIdUpdated", value); }
void QelPlayerData::SetLastActiveAt(engine::DateTime value) { PlayerStats::Set("LastActiveAt", value); }
engine::DateTime QelPlayerData::InitialLaunchTime() { return PlayerStats::Get<engine::DateTime>("InitialLaunchTime"); }
void QelPlayerData::SetInitialLaunchTime(engine::DateTime value) { PlayerStats::Set("InitialLaunchTime", value); }

int QelPlayerData::UserAge() {
  const double days = (engine::Time::UtcNow() - InitialLaunchTime()).TotalDays();
  // A first launch ahead of now means the device clock was set back; the player is not younger than new.
  if (days <= -1.0) {
    engine::Log::Warning("The first launch lies " + std::to_string(static_cast<int>(-days)) +
                         " day(s) ahead of the device clock; the user age counts as 0.");
    return 0;
  }
  return static_cast<int>(std::trunc(days));
}

int QelPlayerData::TotalPlayCount() const { return PlayerStats::Get<int32_t>("TotalPlayCount"); }
void QelPlayerData::SetTotalPlayCount(int value) { PlayerStats::Set<int32_t>("TotalPlayCount", value); }
int QelPlayerData::TotalInterstitialCount() const { return PlayerStats::Get<int32_t>("TotalInterstitialCount"); }
void QelPlayerData::SetTotalInterstitialCount(int value) { PlayerStats::Set<int32_t>("TotalInterstitialCount", value); }
// The key is "GameStart", not the property's name; getter and setter must keep using the same one.
bool QelPlayerData::GameStartTracked() { return PlayerStats::Get<bool>("GameStart"); }
void QelPlayerData::SetGameStartTracked(bool value) { PlayerStats::Set("GameStart", value); }
bool QelPlayerData::PushRegistered() { return PlayerStats::Get<bool>("PushRegistered"); }
void QelPlayerData::SetPushRegistered(bool value) { PlayerStats::Set("PushRegistered", value); }
void QelPlayerData::SetPushSubscribed(bool value) { PlayerStats::Set("PushSubscribed", value); }
bool QelPlayerData::PushAsked() { return PlayerStats::Get<bool>("PushAsked"); }
void QelPlayerData::SetPushAsked(bool value) { PlayerStats::Set("PushAsked", value); }
bool QelPlayerData::PushTokenSent() { return PlayerStats::Get<bool>("PushTokenSent"); }
void QelPlayerData::SetPushTokenSent(bool value) { PlayerStats::Set("PushTokenSent", value); }
std::string QelPlayerData::PushToken() { return PlayerStats::Get<std::string>("PushToken"); }
void QelPlayerData::SetPushToken(std::string value) { PlayerStats::Set("PushToken", std::move(value)); }
std::string QelPlayerData::PushServiceId() { return PlayerStats::Get<std::string>("PushServiceId"); }
void QelPlayerData::SetPushServiceId(std::string value) { PlayerStats::Set("PushServiceId", std::move(value)); }

// This and the next two return a reference to the list held by the stats, so callers edit it in
// place and no setter exists here.
Plugins::Utility::ObservableList<Plugins::QelRewards::RewardDTO>& QelPlayerData::UnclaimedRewards() {
  return PlayerStats::Get<Plugins::Utility::ObservableList<Plugins::QelRewards::RewardDTO>&>("UnclaimedRewards");
}
Plugins::Utility::ObservableList<std::string>& QelPlayerData::TakenRewardIds() {
  return PlayerStats::Get<Plugins::Utility::ObservableList<std::string>&>("TakenRewardIds");
}
Plugins::Utility::ObservableList<int>& QelPlayerData::LeagueIds() {
  return PlayerStats::Get<Plugins::Utility::ObservableList<int>&>("LeagueIds");
}

int QelPlayerData::AbTestId() { return TempStats::Get<int32_t>("AbTestId"); }
void QelPlayerData::SetAbTestId(int value) { TempStats::Set<int32_t>("AbTestId", value); }
int QelPlayerData::AbTestGroup() { return TempStats::Get<int32_t>("AbTestGroup"); }
void QelPlayerData::SetAbTestGroup(int value) { TempStats::Set<int32_t>("AbTestGroup", value); }

// Needs all three: the remote switch on, a known referral source and no cross-promotion id. A
// cross-promotion install therefore does not count as deeplink mode.
bool QelPlayerData::IsDeeplinkMode() {
  return IsDeeplinkModeEnabled() && !RefSource.empty() && CrossPromotionId.empty();
}

std::string QelPlayerData::GetNonEmptyRefSource() { return RefSource.empty() ? "Organic" : RefSource; }

// The base has no profile to offer, so callers holding a base reference must expect null; a game
// overrides this.
std::shared_ptr<Game::Scripts::Models::PlayerProfile> QelPlayerData::PlayerProfile() const { return nullptr; }

void QelPlayerData::Load() {
  deviceId_ = Plugins::Utility::DeviceUtility::GetDeviceUniqueId();
  engine::Device::GetAdvertisingIdProvider().Request(
      [](const std::string& advertisingId, bool trackingEnabled, const std::string&) {
        // Both fields are written before the event is raised, so handlers see the new values in
        // them too. The callback touches only static state and needs no object.
        AdvertisingId = advertisingId;
        IsTrackingEnabled = trackingEnabled;
        Events().advertisingIdReceived.Raise(advertisingId, trackingEnabled);
      });
  // SimulateFirstSession forces the branch below on each load, which also restarts the user age.
  const bool firstSession =
      PlayerStats::Get<bool>("FirstSession") || Controllers::GameBaseController::SimulateFirstSession;
  // Keeps the answer for this run, because the stored flag is cleared just below and would then
  // read false.
  IsFirstSession = firstSession;
  if (firstSession) {
    PlayerStats::Set("FirstSession", false);
    SetInitialLaunchTime(engine::Time::UtcNow());
    SetAttributionIdUpdated(false);
  }
  // Raised last, so handlers already find the device id, IsFirstSession and the launch time in
  // place; the advertising id has its own event.
  Events().qelPlayerDataLoaded.Raise();
}

}  // namespace Qelvane::Models
