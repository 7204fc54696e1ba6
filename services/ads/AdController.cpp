/*
 * Decides when ads may run, while the QelAd component beside it on the same game object does the
 * loading and showing. OnStart subscribes to player, promotion and ad events, then enables the
 * formats the player may see. Interstitial requests go through StartAd to StartInterstitial, which
 * checks a time kept in the player preferences; AdFinished moves that time on after a watched
 * interstitial, so the pacing outlives a restart. Banner changes meet in ToggleBannerVisibility,
 * and lastBannerState_ carries the banner's state across a cross promotion.
 */
#include "services/ads/AdController.h"

#include <cmath>

#include "core/InternetConnectionController.h"
#include "core/config/GameConfig.h"
#include "core/controllers/RateUsController.h"
#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "core/remote/QelRemoteSettingsProvider.h"
#include "core/remote/RemoteVariable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/stats/PlayerStats.h"
#include "services/QelGmCrossPromotion.h"

namespace Qelvane::Controllers {
namespace {

using Game::Scripts::Models::PlayerData;
using Plugins::QelAd::AdFormat;
using Plugins::QelAd::AdNetworkResult;
using Plugins::QelAd::AdUserResult;
using Plugins::QelAd::QelAd;
using Plugins::QelGameMaster::QelGmCrossPromotion;
using Plugins::QelGameMaster::RemoteSettings::RemoteInt;

// A function-local static is built on first use, so listeners can subscribe before an AdController
// exists in the scene.
engine::Event<>& CantBeWatched() {
  static engine::Event<> event;
  return event;
}

std::string FormatFlag(bool value) { return value ? "True" : "False"; }

// The switch has no default, so a compiler can warn when a new format is left out. A value outside
// the enum prints as its number: 7 gives "7".
std::string FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::None: return "None";
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::RewardedVideo: return "RewardedVideo";
    case AdFormat::Native: return "Native";
  }
  return std::to_string(static_cast<int>(format));
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares RemoteInt,
// and the unique_ptr members need the complete type to delete it.
AdController::AdController() = default;
AdController::~AdController() = default;

// Searches the scene on each call and keeps nothing. The result can be null, so callers must check
// it.
AdController* AdController::Find() {
  engine::Engine* running = engine::Engine::TryCurrent();
  return running != nullptr ? running->GetScene().FindFirstActive<AdController>() : nullptr;
}

engine::EventView<> AdController::InterstitialCantBeWatched() { return CantBeWatched().View(); }

// Looks the component up when the reference is empty. A miss is not remembered, so a later call
// tries again; callers have to handle null.
QelAd* AdController::Wrapper() {
  if (qelAd_.Get() == nullptr) qelAd_ = GetGameObject().GetComponent<QelAd>();
  return qelAd_.Get();
}

void AdController::OnStart() {
  // The default of 20 is repeated in CooldownSeconds for requests made before this line has run;
  // change both together.
  interstitialCooldown_ = std::make_unique<RemoteInt>("interstitialCooldown", 20);
  interstitialCooldownForFirstSession_ = std::make_unique<RemoteInt>("postponeInterstitialsOnFirstSession", 120);
  Log.Debug("AdController Start");
  using Plugins::QelStats::FindStat;
  const engine::Handle owner = GetHandle();
  subscriptions_.push_back(
      FindStat(&PlayerData::Stats(), "IsVip").Changed().Subscribe(owner, [this] { OnPlayerVipStateChanged(); }));
  subscriptions_.push_back(
      FindStat(&PlayerData::Stats(), "Ads").Changed().Subscribe(owner, [this] { OnAdsStateChanged(); }));
  subscriptions_.push_back(QelGmCrossPromotion::CrossPromotionVisibilityChanged().Subscribe(
      owner, [this](bool visible) { OnCrossPromotionVisibilityChanged(visible); }));
  subscriptions_.push_back(QelAd::AdRequestResult().Subscribe(
      owner, [this](AdFormat format, std::string key, AdNetworkResult result) {
        QelAdOnAdRequestResult(format, key, result);
      }));
  // The result is dropped on purpose: the call only fills qelAd_ early.
  Wrapper();
  // The action may run after this object is gone, so it holds a Ref and checks it instead of
  // capturing this.
  engine::Ref<AdController> self(this);
  Plugins::QelGameMaster::QelGm::RemoteSettings().DoAfterInitialized([self] {
    AdController* policy = self.Get();
    if (policy == nullptr) return;
    // A later launch moves the stored time on by one cooldown, which matters only right after an interstitial.
    const int seconds = Models::QelPlayerData::IsFirstSession ? policy->interstitialCooldownForFirstSession_->Get()
                                                              : policy->interstitialCooldown_->Get();
    // With nothing stored the base is the current time: in a first session with the default of
    // 120, settings ready at 10:00:00 store 10:02:00.
    policy->SetNextTimeInterstitialWillBeWatched(policy->NextTimeInterstitialWillBeWatched().AddSeconds(seconds));
  });
  InitializeAds();
}

int AdController::CooldownSeconds() const {
  // A request may come before the start made the remote setting; the built-in cooldown holds until then.
  return interstitialCooldown_ ? interstitialCooldown_->Get() : 20;
}

// The callbacks capture this, so both the standing subscriptions and the one for a running
// interstitial are dropped here.
void AdController::OnDestroy() {
  subscriptions_.clear();
  interstitialEnd_.Reset();
}

engine::DateTime AdController::NextTimeInterstitialWillBeWatched() const {
  const engine::DateTime now = engine::Time::UtcNow();
  const std::optional<std::string> stored = engine::PlayerPrefs::Store().TryGetString(InterstitialTimeKey);
  if (!stored) return now;
  engine::DateTime parsed;
  if (!engine::DateTime::TryParse(*stored, parsed)) {
    Log.Error("The stored next interstitial time \"" + *stored + "\" does not read as a time; now is used.");
    return now;
  }
  // SetNextTimeInterstitialWillBeWatched stores plain text, so the value is marked as UTC again
  // for the comparison with UtcNow. Whoever stores a time must pass UTC.
  return parsed.SpecifyKind(engine::DateTimeKind::Utc);
}

void AdController::SetNextTimeInterstitialWillBeWatched(engine::DateTime value) {
  engine::PlayerPrefs::Store().SetString(InterstitialTimeKey, value.ToString());
}

void AdController::InitializeAds() {
  QelAd* ads = Wrapper();
  if (ads == nullptr) return;
  const bool active = Models::QelPlayerData::IsAdsActive();
  ads->EnableAds(active, active, true);
}

// Only the interstitial branch reports a real outcome. The others return true even without an ad
// wrapper, so true does not prove that an ad will appear.
bool AdController::StartAd(AdFormat format, const std::string& reason) {
  QelAd* ads = Wrapper();
  Log.Debug("Starting ad " + FormatName(format));
  switch (format) {
    case AdFormat::Banner:
      // During a cross promotion a banner request starts no ad; it records the banner's state and
      // hides the banner.
      if (QelGmCrossPromotion::IsCrossPromotionVisible())
        ToggleBannerWithCrossPromotionVisibility(true);
      else if (ads != nullptr)
        ads->StartBannerAd(QelAd::DefaultAdUnitKey);
      return true;
    case AdFormat::Interstitial: return StartInterstitial();
    case AdFormat::RewardedVideo:
      if (ads != nullptr) ads->StartRewardedVideo(reason, QelAd::DefaultAdUnitKey);
      return true;
    default: return true;
  }
}

// The order matters: the cooldown comes first, so refused requests are not counted; then the
// count, which decides about the prompt; the ad itself is last. Each way out leaves its reason in
// startInterstitialResult_.
bool AdController::StartInterstitial() {
  const engine::DateTime now = engine::Time::UtcNow();
  const engine::DateTime next = NextTimeInterstitialWillBeWatched();
  if (next > now) {
    // Rounded up so that waiting the logged number of seconds is enough: 3.2 seconds left reads as
    // 4.
    const int wait = static_cast<int>(std::ceil((next - now).TotalSeconds()));
    Log.Error("Interstitial can't be watched now. Wait " + std::to_string(wait) + " seconds.");
    CantBeWatched().Raise();
    startInterstitialResult_ = StartInterstitialResult::OnCooldown;
    return false;
  }
  PlayerData& player = PlayerData::Instance();
  // Counts requests that got past the cooldown, not ads shown: the number stays raised when the
  // prompt takes over or the ad fails to start.
  const int count = player.TotalInterstitialCount() + 1;
  player.SetTotalInterstitialCount(count);
  // Equality makes the prompt a single event for a fixed setting. With a setting of 5, the request
  // that raises the count from 4 to 5 shows it, and the next one, at 6, goes on to the ad.
  if (!Models::QelPlayerData::IsVip() && count == RateUsController::Instance().RateUsTotalPlayCount.Get() &&
      !Game::Scripts::Models::GameConfig::Instance().ShowRateUsInMainMenu) {
    Log.Info("Show RateUs");
    CantBeWatched().Raise();
    RateUsController::Instance().Show();
    // The prompt takes the interstitial's place, so it starts a cooldown too, counted from the
    // request.
    SetNextTimeInterstitialWillBeWatched(now.AddSeconds(CooldownSeconds()));
    startInterstitialResult_ = StartInterstitialResult::RateUs;
    return false;
  }
  QelAd* ads = Wrapper();
  // A failed start leaves the stored time alone, so the next request need not wait for a new
  // cooldown.
  if (ads == nullptr || !ads->StartInterstitialAd(QelAd::DefaultAdUnitKey)) {
    startInterstitialResult_ = StartInterstitialResult::AdFailed;
    return false;
  }
  startInterstitialResult_ = StartInterstitialResult::AdStarted;
  Log.Info("Interstitial can be watched now: " + NextTimeInterstitialWillBeWatched().ToString());
  // Kept apart from subscriptions_ because AdFinished drops it as soon as an interstitial has been
  // watched.
  interstitialEnd_ = QelAd::AdFinished().Subscribe(
      GetHandle(), [this](AdFormat format, std::string key, AdUserResult result) { AdFinished(format, key, result); });
  return true;
}

// The event also reports other formats, hence the filter. An interstitial that was aborted or
// failed starts no cooldown. One watched until 12:00:30 with a cooldown of 20 sets 12:00:50,
// however long it ran.
void AdController::AdFinished(AdFormat format, const std::string&, AdUserResult result) {
  if (format != AdFormat::Interstitial || result != AdUserResult::Watched) return;
  interstitialEnd_.Reset();
  // The cooldown runs from the end of the interstitial.
  const engine::DateTime next = engine::Time::UtcNow().AddSeconds(CooldownSeconds());
  SetNextTimeInterstitialWillBeWatched(next);
  Log.Info("Next time interstitial will be watched: " + next.ToString());
}

void AdController::ToggleBannerVisibility(bool toggle) {
  QelAd* ads = Wrapper();
  if (ads == nullptr) return;
  Log.Warning("Toggle Banner: " + FormatFlag(toggle));
  // The connection is read only at this moment; a show turned into a hide offline is not repeated
  // from here when the device comes back online.
  ads->ToggleBannerVisibility(toggle && InternetConnectionController::HasConnection(), false,
                              QelAd::DefaultAdUnitKey);
}

void AdController::ToggleBannerWithCrossPromotionVisibility(bool isVisible) {
  QelAd* ads = Wrapper();
  if (isVisible) {
    // The state has to be read before the banner is hidden below. A banner still loading counts as
    // visible, so it too returns after the promotion.
    lastBannerState_ = ads != nullptr && (ads->IsBannerVisible(QelAd::DefaultAdUnitKey) ||
                                          ads->WaitForBannerReady(QelAd::DefaultAdUnitKey));
    Log.Debug("Last Banner State Set: " + FormatFlag(lastBannerState_));
    ToggleBannerVisibility(false);
    return;
  }
  Log.Debug("Return back to last banner state: " + FormatFlag(lastBannerState_));
  ToggleBannerVisibility(lastBannerState_);
}

void AdController::OnCrossPromotionVisibilityChanged(bool isVisible) { ToggleBannerWithCrossPromotionVisibility(isVisible); }

void AdController::QelAdOnAdRequestResult(AdFormat format, const std::string&, AdNetworkResult result) {
  // A banner the SDK loads and shows by itself during a promotion must not stay on screen.
  if (format == AdFormat::Banner && result == AdNetworkResult::Fill && QelGmCrossPromotion::IsCrossPromotionVisible())
    ToggleBannerVisibility(false);
}

void AdController::CacheBanner(bool) {
  QelAd* ads = Wrapper();
  if (ads == nullptr) return;
  // Showing goes through ToggleBannerVisibility, so the connection check applies to a loaded
  // banner as well.
  if (ads->IsBannerReady(QelAd::DefaultAdUnitKey))
    ToggleBannerVisibility(true);
  else
    ads->CacheBanner();
}

void AdController::OnAdsStateChanged() {
  Log.Debug("Ads State Changed: " + FormatFlag(Models::QelPlayerData::IsAdsActive()));
  // A change to active ads is only logged here; EnableAds is called from InitializeAds and
  // OnPlayerVipStateChanged.
  if (Models::QelPlayerData::IsAdsActive()) return;
  if (QelAd* ads = Wrapper()) ads->RemoveAds(true, true, false);
}

void AdController::OnPlayerVipStateChanged() {
  const bool vip = Models::QelPlayerData::IsVip();
  Log.Debug("PlayerVipStateChanged: " + FormatFlag(vip));
  QelAd* ads = Wrapper();
  if (ads == nullptr) return;
  if (vip) {
    ads->RemoveAds(true, true, false);
  } else {
    // Losing VIP does not by itself bring ads back: the ads state is read again, since the player
    // may still be ad-free.
    const bool active = Models::QelPlayerData::IsAdsActive();
    ads->EnableAds(active, active, true);
  }
}

}  // namespace Qelvane::Controllers

namespace Game::Scripts::Controllers {

// The found controller is kept between calls. The scene is searched again whenever the reference
// is empty, so a failed early call does no lasting harm.
GameAdController* GameAdController::Instance() {
  static engine::Ref<GameAdController> found;
  if (found.Get() == nullptr) {
    engine::Engine* running = engine::Engine::TryCurrent();
    if (running != nullptr) found = running->GetScene().FindFirstActive<GameAdController>();
  }
  return found.Get();
}

}  // namespace Game::Scripts::Controllers
