#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"
#include "services/QelAd.h"

namespace Qelvane::Plugins::QelGameMaster::RemoteSettings {
class RemoteInt;
}

namespace Qelvane::Controllers {

/// How the last interstitial request ended.
enum class StartInterstitialResult : int32_t { OnCooldown = 0, StarterPack = 1, RateUs = 2, AdFailed = 3, AdStarted = 4 };

/// The ad policy, beside the ad wrapper on the scene's ad object for the whole run: it paces interstitials with a
/// stored cooldown (20 s apart, 120 s before the first of the very first session, both remote settings) and counts
/// the requests that pass it, keeps the banner hidden while a cross promotion is on screen, turns ads off for
/// ad-free and VIP players, and is the one door through which screens show or hide the banner.
class AdController : public Plugins::Utility::SingletonBehaviour<AdController> {
 public:
  /// The preference key of the next allowed interstitial time.
  static constexpr const char* InterstitialTimeKey = "NextTimeInterstitialWillBeWatched";

  AdController();
  ~AdController() override;

  /// The scene's ad policy, or null without one (quietly: screens work without ads).
  static AdController* Find();
  /// Raised when an interstitial request is refused by the cooldown or replaced by the rate-the-app prompt.
  static engine::EventView<> InterstitialCantBeWatched();

  /// Asks for an ad of the format; reason names a rewarded offer (analytics reports it). True for the banner,
  /// for rewarded videos (whatever follows) and for an interstitial that will be shown.
  virtual bool StartAd(Plugins::QelAd::AdFormat format, const std::string& reason);
  /// Shows (true) or hides (false) the bottom banner; offline a show becomes a hide.
  void ToggleBannerVisibility(bool toggle);
  /// Hides the banner while a cross promotion is up and brings back its earlier state afterwards.
  void ToggleBannerWithCrossPromotionVisibility(bool isVisible);
  /// Enables the banner and the interstitial exactly while ads are active; the rewarded video always.
  void InitializeAds();
  /// Shows the loaded banner, or asks for one; the argument is ignored.
  void CacheBanner(bool ignoreCachingInProgress);

  /// The outcome of the last interstitial request.
  StartInterstitialResult GetStartInterstitialResult() const { return startInterstitialResult_; }
  /// The earliest time (UTC) of the next interstitial, as stored; now when nothing (readable) is stored.
  engine::DateTime NextTimeInterstitialWillBeWatched() const;
  /// Stores the earliest time of the next interstitial.
  void SetNextTimeInterstitialWillBeWatched(engine::DateTime value);

 protected:
  void OnStart() override;
  void OnDestroy() override;

  Plugins::QelLog::QelLog Log{"AdController", Plugins::QelLog::DebugLevels::Debug};

 private:
  Plugins::QelAd::QelAd* Wrapper();
  void OnCrossPromotionVisibilityChanged(bool isVisible);
  void QelAdOnAdRequestResult(Plugins::QelAd::AdFormat format, const std::string& key,
                              Plugins::QelAd::AdNetworkResult result);
  void AdFinished(Plugins::QelAd::AdFormat format, const std::string& key, Plugins::QelAd::AdUserResult result);
  void OnAdsStateChanged();
  void OnPlayerVipStateChanged();
  bool StartInterstitial();
  int CooldownSeconds() const;

  engine::Ref<Plugins::QelAd::QelAd> qelAd_;
  std::unique_ptr<Plugins::QelGameMaster::RemoteSettings::RemoteInt> interstitialCooldown_;
  std::unique_ptr<Plugins::QelGameMaster::RemoteSettings::RemoteInt> interstitialCooldownForFirstSession_;
  bool lastBannerState_ = false;
  StartInterstitialResult startInterstitialResult_ = StartInterstitialResult::OnCooldown;
  std::vector<engine::Subscription> subscriptions_;
  engine::Subscription interstitialEnd_;
};

}  // namespace Qelvane::Controllers

namespace Game::Scripts::Controllers {

/// The game's ad policy on the ad object; its rules are the policy's own.
class GameAdController final : public Qelvane::Controllers::AdController {
 public:
  /// The scene's GameAdController, found on first use and kept; null without one.
  static GameAdController* Instance();
};

}  // namespace Game::Scripts::Controllers
