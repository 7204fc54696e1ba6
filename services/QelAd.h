#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace engine {
class AdMediationSdk;
}
namespace Qelvane::Plugins::QelGameMaster::RemoteSettings {
class RemoteInt;
}

namespace Qelvane::Plugins::QelAd {

/// The kind of an ad.
enum class AdFormat : int32_t { None = 0, Banner = 1, Interstitial = 2, RewardedVideo = 3, Native = 4 };
/// How a load, or a wait for one, ended.
enum class AdNetworkResult : int32_t { Fill = 0, NoFill = 1, Fail = 2 };
/// How a shown ad ended for the player.
enum class AdUserResult : int32_t { Watched = 0, Aborted = 1, NotAvailable = 2, Error = 3 };

/// Ad-unit key ("Default") to the SDK's ad-unit id, in table order.
using AdUnitDictionary = engine::OrderedMap<std::string, std::string>;

/// One format's ad units.
struct AdUnit {
  bool Enabled = true;
  AdUnitDictionary UnitIds;
};

/// The ad settings of a platform.
struct PlatformSettings {
  bool Enabled = true;
  AdUnit Banner;
  AdUnit Interstitial;
  AdUnit RewardedVideo;
};

/// The game's only contact with the ad-mediation SDK, on the ad object of the scene for the whole run. Idle until
/// the ad policy calls EnableAds; then, once online, it starts the SDK, keeps one load a second leaving its queue,
/// keeps the bottom banner loaded, refreshed and shown or hidden as asked, shows interstitials and rewarded videos
/// (waiting up to five seconds behind the loading overlay for one still loading) and turns the SDK's callbacks
/// into the static events below, which carry ad-unit keys. Every impression's revenue record is handed on.
class QelAd : public Utility::SingletonBehaviour<QelAd> {
 public:
  /// The ad-unit key every caller uses.
  static constexpr const char* DefaultAdUnitKey = "Default";
  /// Seconds the rewarded wait lasts.
  static constexpr float LoadingTimeout = 5.0f;

  QelAd();
  ~QelAd() override;

  /// The ad units; filled from the deployment settings when the component is created.
  PlatformSettings Android;

  /// Raised when an interstitial or a rewarded video starts showing (format, ad-unit key).
  static engine::EventView<AdFormat, std::string> AdStarted();
  /// Raised when an interstitial or a rewarded video ends, fails to play or its wait times out.
  static engine::EventView<AdFormat, std::string, AdUserResult> AdFinished();
  /// Raised when a load, or a wait for a load, ends.
  static engine::EventView<AdFormat, std::string, AdNetworkResult> AdRequestResult();
  /// Raised right after the AdFinished of a closed rewarded video (reason given with the request, result).
  static engine::EventView<std::string, AdUserResult> RewardedVideoFinished();
  /// Raised when the wrapper shows (true) or hides (false) a banner (key, shown).
  static engine::EventView<std::string, bool> BannerVisibilityStateChanged();
  /// Raised when whether a key's rewarded video can be watched may have changed (key, watchable).
  static engine::EventView<std::string, bool> RewardedVideoWatchableStateChanged();

  /// Raises AdStarted.
  static void RaiseAdStarted(AdFormat format, const std::string& key);
  /// Raises AdFinished.
  static void RaiseAdFinished(AdFormat format, const std::string& key, AdUserResult result);
  /// Raises AdRequestResult.
  static void RaiseAdRequestResult(AdFormat format, const std::string& key, AdNetworkResult result);

  /// The device is online and the key's rewarded video is loaded or loading, on the scene's wrapper; false
  /// without one.
  static bool IsRewardedVideoWatchable(const std::string& key);
  /// The scene's wrapper, or null without one (quietly: scenes without ads are normal in tools and tests).
  static QelAd* Find();

  /// Sets the three switches and, once online, starts the SDK, loads the active formats and queues their loads.
  void EnableAds(bool enableBanner, bool enableInterstitial, bool enableRewardedVideo);
  /// Turns each named format off (and every other on); a removed banner is hidden.
  void RemoveAds(bool banner, bool interstitial, bool rewardedVideo);
  /// Stops the queue, empties it and turns every format off.
  void DisableAllAds();

  bool IsBannerActive() const;
  bool IsInterstitialActive() const;
  bool IsRewardedVideoActive() const;
  /// s before a failed banner is asked for again: 5 per failure plus 5, between 5 and 30.
  float BannerRequestDelay() const;
  bool IsBannerReady(const std::string& key) const;
  bool IsInterstitialReady(const std::string& key) const;
  bool IsRewardedVideoReady(const std::string& key) const;
  bool IsBannerCaching(const std::string& key) const;
  bool IsInterstitialCaching(const std::string& key) const;
  bool IsRewardedVideoCaching(const std::string& key) const;
  bool IsAdUnitReady(const std::string& adUnitId) const;
  bool IsAdUnitCaching(const std::string& adUnitId) const;
  /// The first key of the format's table whose id is adUnitId; none for other formats or no match.
  std::optional<std::string> FindKey(AdFormat format, const std::string& adUnitId) const;
  /// "AbTestId:{id},AbTestGroup:{group}" while the player is in an A/B test; otherwise empty.
  static std::string GenerateKeyword();

  /// Shows the banner, or has it shown once loaded.
  void StartBannerAd(const std::string& key);
  /// Shows or hides the banner now or when it has loaded; reCacheIfFails is ignored.
  void ToggleBannerVisibility(bool show, bool reCacheIfFails, const std::string& key);
  void ShowBanner(const std::string& key);
  void HideBanner(const std::string& key);
  /// Whether the banner was last shown through the wrapper.
  bool IsBannerVisible(const std::string& key) const;
  /// Whether the banner is to be shown once it has loaded.
  bool WaitForBannerReady(const std::string& key) const;

  /// Shows the loaded interstitial one fixed step later; false (logged) when off or none is loaded.
  bool StartInterstitialAd(const std::string& key);
  /// Shows the loaded rewarded video, or waits for one still loading; reason comes back with the result.
  void StartRewardedVideo(const std::string& reason, const std::string& key);
  /// Waits up to five seconds behind the loading overlay for the key's rewarded video.
  void WaitForRewardedVideo(const std::string& key);

  void CacheBanner() { CacheBanner(DefaultAdUnitKey); }
  void CacheInterstitial() { CacheInterstitial(DefaultAdUnitKey); }
  void CacheRewardedVideo() { CacheRewardedVideo(DefaultAdUnitKey, 0.0f); }
  void CacheBanner(const std::string& key);
  void RefreshBanner(const std::string& key);
  void CacheInterstitial(const std::string& key);
  /// Marks the video as loading now and asks the SDK after requestAfter seconds.
  void CacheRewardedVideo(const std::string& key, float requestAfter);
  /// Queues the loads of the active formats (rewarded video, interstitial, banner) and (re)starts the queue.
  void CacheActiveAds();

  void AdUnitIsReady(const std::string& adUnitId);
  /// Takes the id off the ready list.
  void AdUnitIsUsed(const std::string& adUnitId);
  void AddAdUnitToCache(const std::string& adUnitId);
  void RemoveAdUnitFromCache(const std::string& adUnitId);

  /// Load actions waiting in the queue.
  size_t QueuedLoads() const { return cacheQueue_.size(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void LoadActiveAds();
  void HookBannerCallbacks(engine::AdMediationSdk& sdk);
  void HookInterstitialCallbacks(engine::AdMediationSdk& sdk);
  void HookRewardedCallbacks(engine::AdMediationSdk& sdk);
  engine::Routine CacheAdsCoroutine();
  void Enqueue(std::function<void()> action);
  bool RewardedWatchable(const std::string& key) const;
  bool LiveTuneHoldsLoads() const;
  const std::string* IdOf(const AdUnitDictionary& units, const std::string& key) const;
  /// The key of a callback's id; none (warned) for an id in no table, whose callback is then ignored.
  std::optional<std::string> KeyOfCallback(AdFormat format, const std::string& adUnitId) const;
  void After(float seconds, std::function<void()> action);

  void OnBannerLoaded(const std::string& adUnitId);
  void OnBannerFailed(const std::string& adUnitId, const std::string& error);
  void OnInterstitialLoaded(const std::string& adUnitId);
  void OnInterstitialFailed(const std::string& adUnitId, const std::string& error);
  void OnInterstitialShown(const std::string& adUnitId);
  void OnInterstitialExpired(const std::string& adUnitId);
  void OnInterstitialDismissed(const std::string& adUnitId);
  void OnRewardedLoaded(const std::string& adUnitId);
  void OnRewardedFailed(const std::string& adUnitId, const std::string& error);
  void OnRewardedShown(const std::string& adUnitId);
  void OnRewardedExpired(const std::string& adUnitId);
  void OnRewardedClosed(const std::string& adUnitId);
  void OnRewardedFailedToPlay(const std::string& adUnitId, const std::string& error);
  void OnImpressionTracked(const std::string& adUnitId, const std::string& impressionJson);
  void OnConnectionStatusChanged(bool connected);
  void OnAdRequestResult(AdFormat format, const std::string& key, AdNetworkResult result);
  void OnRewardedWaitOver(const std::string& key);
  void ShowRewarded(const std::string& key);
  /// Reports a rewarded request that starts nothing as NotAvailable, a frame later.
  void ReportNotAvailable(const std::string& key);
  /// Closes the loading overlay when it is the active one, then runs the action (at once when it is not).
  void CloseLoadingOverlayThen(std::function<void()> action);

  QelLog::QelLog Log{"QelAd", QelLog::DebugLevels::Debug};
  bool isBannerEnabled_ = false;
  bool isInterstitialEnabled_ = false;
  bool isRewardedVideoEnabled_ = false;
  std::vector<std::string> readyAdUnits_;
  std::vector<std::string> cachingAdUnits_;
  engine::OrderedMap<std::string, bool> waitingBannerReady_;
  engine::OrderedMap<std::string, bool> bannerVisibility_;
  bool toggleBannerVisibility_ = false;
  int bannerFailCount_ = 0;
  std::unique_ptr<QelGameMaster::RemoteSettings::RemoteInt> refreshBannerInterval_;
  bool videoWatchedState_ = false;
  std::string rewardedVideoReason_;
  std::deque<std::function<void()>> cacheQueue_;
  std::string cacheRoutineKey_;
  bool bannerHooked_ = false;
  bool interstitialHooked_ = false;
  bool rewardedHooked_ = false;
  /// The rewarded wait has neither filled nor timed out.
  bool rewardedWaitPending_ = false;
  std::string revenueSourceId_;
  std::vector<engine::Subscription> sdkHooks_;
  engine::Subscription connectionHook_;
  engine::Subscription rewardedWaitHook_;
  engine::Subscription overlayClosedHook_;
};

}  // namespace Qelvane::Plugins::QelAd
