/*
 * Loads, shows and reports banners, interstitials and rewarded videos through the ad-mediation
 * SDK. Once there is a connection, EnableAds starts the SDK, hooks its callbacks and queues the
 * first loads, which a routine takes from cacheQueue_ in turn. Callers name an ad by key and the
 * SDK by ad unit id; the ready and caching lists hold ids and are shared by the load, show and
 * callback methods. The callbacks update those lists, queue the next load and raise the game's
 * events. An id left in either list makes later loads of that ad refuse to start.
 */
#include "services/QelAd.h"

#include <algorithm>
#include <utility>

#include "core/InternetConnectionController.h"
#include "core/config/QelGameConfig.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/models/QelPlayerData.h"
#include "core/models/navparams/LoadingOverlayParams.h"
#include "core/remote/RemoteVariable.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/models/OverlayParams.h"
#include "framework/navigation/models/OverlayView.h"
#include "services/DeeplinkController.h"

namespace Qelvane::Plugins::QelAd {
namespace {

using Controllers::InternetConnectionController;
using engine::AdKind;
using engine::AdMediationSdk;
using QelCoroutine::CoroutineController;

// Made-up ids of this build that the simulated SDK accepts; a deployment's config.json replaces them.
constexpr const char* kBuiltInBannerUnitId = "4b1d7c0e9a2f4e86b3d5a1c7e0f29d64";
constexpr const char* kBuiltInInterstitialUnitId = "8e2a6f1c3b9d4a07c5e1f8b2d6a39c15";
constexpr const char* kBuiltInRewardedVideoUnitId = "c3f9a2e7d1b84c60a9e5f2d7b1c84e3a";
constexpr const char* kBuiltInAdapterUserId = "zintar-rewarded-7d41";
constexpr const char* kBuiltInRevenueSource = "ad_mediation";
constexpr const char* kLoadingOverlay = "LoadingOverlay";
constexpr const char* kAdsNotReadyOverlay = "AdsNotReadyOverlay";

// Kept outside the component, so listeners can subscribe before a QelAd exists and stay subscribed
// when one is destroyed.
struct Events {
  engine::Event<AdFormat, std::string> adStarted;
  engine::Event<AdFormat, std::string, AdUserResult> adFinished;
  engine::Event<AdFormat, std::string, AdNetworkResult> adRequestResult;
  engine::Event<std::string, AdUserResult> rewardedVideoFinished;
  engine::Event<std::string, bool> bannerVisibilityStateChanged;
  engine::Event<std::string, bool> rewardedVideoWatchableStateChanged;
};

// A function-local static is built on first use, so a subscription made during static
// initialization still finds the events constructed.
Events& State() {
  static Events events;
  return events;
}

// Returns a reference to one of its arguments. A built-in id passed as a C string becomes a
// temporary std::string that lives only to the end of the calling expression, so the result has to
// be copied there; a reference kept longer would dangle.
const std::string& Configured(const std::string& value, const std::string& builtIn) {
  return value.empty() ? builtIn : value;
}

// The SDK reports failures as text, so the two kinds are told apart by a case-sensitive search: an
// error containing "No ads found" is NoFill, and every other text, an empty one included, is Fail.
AdNetworkResult ResultOf(const std::string& error) {
  return error.find("No ads found") != std::string::npos ? AdNetworkResult::NoFill : AdNetworkResult::Fail;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Keeps each id in a list at most once. RemoveIfPresent erases only the first match, so with a
// duplicate the id would still count as ready or caching after its removal.
void AddOnce(std::vector<std::string>& list, const std::string& id) {
  if (!Contains(list, id)) list.push_back(id);
}

void RemoveIfPresent(std::vector<std::string>& list, const std::string& id) {
  auto found = std::find(list.begin(), list.end(), id);
  if (found != list.end()) list.erase(found);
}

std::vector<std::string> IdsOf(const AdUnitDictionary& units) {
  std::vector<std::string> ids;
  for (const auto& [key, id] : units) ids.push_back(id);
  return ids;
}

}  // namespace

engine::EventView<AdFormat, std::string> QelAd::AdStarted() { return State().adStarted.View(); }
engine::EventView<AdFormat, std::string, AdUserResult> QelAd::AdFinished() { return State().adFinished.View(); }
engine::EventView<AdFormat, std::string, AdNetworkResult> QelAd::AdRequestResult() {
  return State().adRequestResult.View();
}
engine::EventView<std::string, AdUserResult> QelAd::RewardedVideoFinished() {
  return State().rewardedVideoFinished.View();
}
engine::EventView<std::string, bool> QelAd::BannerVisibilityStateChanged() {
  return State().bannerVisibilityStateChanged.View();
}
engine::EventView<std::string, bool> QelAd::RewardedVideoWatchableStateChanged() {
  return State().rewardedVideoWatchableStateChanged.View();
}

void QelAd::RaiseAdStarted(AdFormat format, const std::string& key) { State().adStarted.Raise(format, key); }
void QelAd::RaiseAdFinished(AdFormat format, const std::string& key, AdUserResult result) {
  State().adFinished.Raise(format, key, result);
}
void QelAd::RaiseAdRequestResult(AdFormat format, const std::string& key, AdNetworkResult result) {
  State().adRequestResult.Raise(format, key, result);
}

QelAd::QelAd() = default;
QelAd::~QelAd() = default;

// Null when no engine is running or the scene has no active QelAd, so callers must check the
// result.
QelAd* QelAd::Find() {
  engine::Engine* running = engine::Engine::TryCurrent();
  return running != nullptr ? running->GetScene().FindFirstActive<QelAd>() : nullptr;
}

bool QelAd::IsRewardedVideoWatchable(const std::string& key) {
  const QelAd* ads = Find();
  return ads != nullptr && ads->RewardedWatchable(key);
}

// Fills only the default key of each table, since an empty deployment value falls back to the
// built-in id. This has to come before LoadActiveAds, which hands the tables' ids to the SDK.
void QelAd::OnCreate() {
  const Models::DeploymentSettings& deployment = Models::QelGameConfig::Deployment();
  Android.Banner.UnitIds[DefaultAdUnitKey] = Configured(deployment.adBannerUnitId, kBuiltInBannerUnitId);
  Android.Interstitial.UnitIds[DefaultAdUnitKey] =
      Configured(deployment.adInterstitialUnitId, kBuiltInInterstitialUnitId);
  Android.RewardedVideo.UnitIds[DefaultAdUnitKey] =
      Configured(deployment.adRewardedVideoUnitId, kBuiltInRewardedVideoUnitId);
  revenueSourceId_ = Configured(deployment.adRevenueSource, kBuiltInRevenueSource);
}

void QelAd::OnDestroy() {
  // Unhooks the SDK's callbacks, the connection and the overlay waits; the routines die with the component.
  sdkHooks_.clear();
  connectionHook_.Reset();
  rewardedWaitHook_.Reset();
  overlayClosedHook_.Reset();
}

// Three switches must agree for each format: the flag set by EnableAds and RemoveAds, the
// platform's switch and the format's own switch.
bool QelAd::IsBannerActive() const { return isBannerEnabled_ && Android.Enabled && Android.Banner.Enabled; }
bool QelAd::IsInterstitialActive() const {
  return isInterstitialEnabled_ && Android.Enabled && Android.Interstitial.Enabled;
}
bool QelAd::IsRewardedVideoActive() const {
  return isRewardedVideoEnabled_ && Android.Enabled && Android.RewardedVideo.Enabled;
}

// Five seconds more for each failure in a row, held between 5 and 30. OnBannerFailed raises the
// count before it asks, so the first failure waits 5 * 1 + 5 = 10 seconds, the fifth reaches 30
// and later ones stay there.
float QelAd::BannerRequestDelay() const {
  return std::clamp(5.0f * static_cast<float>(bannerFailCount_) + 5.0f, 5.0f, 30.0f);
}

// Points into the table itself, so the result holds only while that entry exists; code that runs
// later copies the id instead. Null means the key is unknown.
const std::string* QelAd::IdOf(const AdUnitDictionary& units, const std::string& key) const {
  auto found = units.find(key);
  return found != units.end() ? &found->second : nullptr;
}

// State is kept by ad unit id, not by key: two keys that share an id are ready or caching
// together.
bool QelAd::IsAdUnitReady(const std::string& adUnitId) const { return Contains(readyAdUnits_, adUnitId); }
bool QelAd::IsAdUnitCaching(const std::string& adUnitId) const { return Contains(cachingAdUnits_, adUnitId); }

bool QelAd::IsBannerReady(const std::string& key) const {
  const std::string* id = IdOf(Android.Banner.UnitIds, key);
  return id != nullptr && IsAdUnitReady(*id);
}
bool QelAd::IsInterstitialReady(const std::string& key) const {
  const std::string* id = IdOf(Android.Interstitial.UnitIds, key);
  return id != nullptr && IsAdUnitReady(*id);
}
bool QelAd::IsRewardedVideoReady(const std::string& key) const {
  const std::string* id = IdOf(Android.RewardedVideo.UnitIds, key);
  return id != nullptr && IsAdUnitReady(*id);
}
bool QelAd::IsBannerCaching(const std::string& key) const {
  const std::string* id = IdOf(Android.Banner.UnitIds, key);
  return id != nullptr && IsAdUnitCaching(*id);
}
bool QelAd::IsInterstitialCaching(const std::string& key) const {
  const std::string* id = IdOf(Android.Interstitial.UnitIds, key);
  return id != nullptr && IsAdUnitCaching(*id);
}
bool QelAd::IsRewardedVideoCaching(const std::string& key) const {
  const std::string* id = IdOf(Android.RewardedVideo.UnitIds, key);
  return id != nullptr && IsAdUnitCaching(*id);
}

// A video that is still loading counts, because StartRewardedVideo can wait for it behind the
// loading overlay. Without a connection the answer is no, even when a video is already loaded.
bool QelAd::RewardedWatchable(const std::string& key) const {
  return InternetConnectionController::HasConnection() && (IsRewardedVideoReady(key) || IsRewardedVideoCaching(key));
}

// Searches the table backwards, from id to key. If two keys hold the same id, the first in the
// table's order is returned; a format without a table gives none.
std::optional<std::string> QelAd::FindKey(AdFormat format, const std::string& adUnitId) const {
  const AdUnitDictionary* units = nullptr;
  switch (format) {
    case AdFormat::Banner: units = &Android.Banner.UnitIds; break;
    case AdFormat::Interstitial: units = &Android.Interstitial.UnitIds; break;
    case AdFormat::RewardedVideo: units = &Android.RewardedVideo.UnitIds; break;
    default: return std::nullopt;
  }
  for (const auto& [key, id] : *units)
    if (id == adUnitId) return key;
  return std::nullopt;
}

// The SDK callbacks go through here before they touch any state, so an id from outside the tables
// never enters the ready or caching list.
std::optional<std::string> QelAd::KeyOfCallback(AdFormat format, const std::string& adUnitId) const {
  std::optional<std::string> key = FindKey(format, adUnitId);
  if (!key) Log.Warning("The SDK named the ad unit " + adUnitId + ", which no table holds; its callback is ignored.");
  return key;
}

// Test 12 in group 1 gives "AbTestId:12,AbTestGroup:1". A test id of 0 or below means no test and
// gives an empty keyword.
std::string QelAd::GenerateKeyword() {
  const int testId = Models::QelPlayerData::AbTestId();
  if (testId <= 0) return {};
  return "AbTestId:" + std::to_string(testId) + ",AbTestGroup:" + std::to_string(Models::QelPlayerData::AbTestGroup());
}

// These four are the changes an id goes through: it enters caching when a load is requested, moves
// to ready when the load succeeds, and leaves caching when it fails. Interstitials and rewarded
// videos leave ready when they are shown or expire; a loaded banner stays ready and is refreshed
// in place.
void QelAd::AdUnitIsReady(const std::string& adUnitId) { AddOnce(readyAdUnits_, adUnitId); }
void QelAd::AdUnitIsUsed(const std::string& adUnitId) { RemoveIfPresent(readyAdUnits_, adUnitId); }
void QelAd::AddAdUnitToCache(const std::string& adUnitId) { AddOnce(cachingAdUnits_, adUnitId); }
void QelAd::RemoveAdUnitFromCache(const std::string& adUnitId) { RemoveIfPresent(cachingAdUnits_, adUnitId); }

// The wait is tied to this component's handle, and the actions passed in depend on that, since
// many of them capture this.
void QelAd::After(float seconds, std::function<void()> action) {
  CoroutineController::DoAfterGivenTime(GetHandle(), seconds, std::move(action), std::nullopt, false, true);
}

void QelAd::EnableAds(bool enableBanner, bool enableInterstitial, bool enableRewardedVideo) {
  isBannerEnabled_ = enableBanner;
  isInterstitialEnabled_ = enableInterstitial;
  isRewardedVideoEnabled_ = enableRewardedVideo;
  // The wait for a connection is not given this component's handle, so the callback holds a Ref
  // and checks it: the component may be gone by the time a connection appears.
  engine::Ref<QelAd> self(this);
  InternetConnectionController::DoAfterConnectionAvailable([self] {
    QelAd* ads = self.Get();
    if (ads == nullptr) return;
    // The order matters: the SDK is started first, then the callbacks are hooked, and only then
    // are loads queued. A load answered before its callback is hooked would leave its id in the
    // caching list, and every later load of that ad would be refused.
    ads->Initialize();
    ads->LoadActiveAds();
    ads->CacheActiveAds();
  });
}

// Each argument sets its format's flag outright: true switches the format off and false switches
// it on, whatever EnableAds chose before.
void QelAd::RemoveAds(bool banner, bool interstitial, bool rewardedVideo) {
  isBannerEnabled_ = !banner;
  isInterstitialEnabled_ = !interstitial;
  isRewardedVideoEnabled_ = !rewardedVideo;
  // The banner flag is already off here. Hiding still works because ToggleBannerVisibility checks
  // IsBannerActive only when asked to show.
  if (banner) ToggleBannerVisibility(false, false, DefaultAdUnitKey);
}

void QelAd::DisableAllAds() {
  // An empty key means the load routine was never started. Once it is stopped, nothing takes loads
  // from the queue until CacheActiveAds starts a new routine.
  if (!cacheRoutineKey_.empty() && CoroutineController::IsCoroutineRunning(cacheRoutineKey_))
    CoroutineController::StopCoroutine(cacheRoutineKey_);
  cacheQueue_.clear();
  RemoveAds(true, true, true);
}

// Runs on each EnableAds call, so every part is guarded: the interval variable and the connection
// hook are made once, and an SDK that is already started is left as it is.
void QelAd::Initialize() {
  if (!refreshBannerInterval_)
    refreshBannerInterval_ = std::make_unique<QelGameMaster::RemoteSettings::RemoteInt>("refreshBannerInterval", 30);
  if (!connectionHook_)
    connectionHook_ = InternetConnectionController::StatusChanged().Subscribe(
        GetHandle(), [this](bool connected) { OnConnectionStatusChanged(connected); });
  AdMediationSdk* sdk = AdMediationSdk::Current();
  if (sdk == nullptr) {
    Log.Error("There is no ad-mediation SDK; no ad can load.");
    return;
  }
  if (sdk->IsStarted()) {
    Log.Debug("The ad-mediation SDK is already started.");
    return;
  }
  sdk->SetLogLevel(0);
  // The handler shares ownership of its own subscription so that it can end it after the first
  // event. Subscribing before Start catches an event raised during the start, and the reset comes
  // last in the handler because it may destroy the captures.
  auto initialized = std::make_shared<engine::Subscription>();
  *initialized = sdk->SdkInitialized().Subscribe(GetHandle(), [this, initialized](std::string adUnitId) {
    Log.Info("The ad-mediation SDK is initialized with the ad unit " + adUnitId);
    initialized->Reset();
  });
  const Models::DeploymentSettings& deployment = Models::QelGameConfig::Deployment();
  sdk->Start({.adapterUserId = Configured(deployment.adAdapterUserId, kBuiltInAdapterUserId)}, {});
  sdkHooks_.push_back(sdk->ImpressionTracked().Subscribe(
      GetHandle(), [this](std::string id, std::string json) { OnImpressionTracked(id, json); }));
}

void QelAd::LoadActiveAds() {
  AdMediationSdk* sdk = AdMediationSdk::Current();
  if (sdk == nullptr) return;
  if (IsBannerActive()) {
    for (const auto& [key, id] : Android.Banner.UnitIds) {
      // emplace leaves existing entries alone, so a second EnableAds does not forget that a banner
      // is visible or awaited.
      waitingBannerReady_.emplace(key, false);
      bannerVisibility_.emplace(key, false);
    }
    // The hooked flags keep a repeated EnableAds from subscribing twice, which would handle each
    // SDK callback twice and queue every reload twice.
    if (!bannerHooked_) HookBannerCallbacks(*sdk);
    sdk->LoadPlugins(AdKind::Banner, IdsOf(Android.Banner.UnitIds));
  }
  if (IsInterstitialActive()) {
    if (!interstitialHooked_) HookInterstitialCallbacks(*sdk);
    sdk->LoadPlugins(AdKind::Interstitial, IdsOf(Android.Interstitial.UnitIds));
  }
  if (IsRewardedVideoActive()) {
    if (!rewardedHooked_) HookRewardedCallbacks(*sdk);
    sdk->LoadPlugins(AdKind::RewardedVideo, IdsOf(Android.RewardedVideo.UnitIds));
  }
}

void QelAd::HookBannerCallbacks(AdMediationSdk& sdk) {
  bannerHooked_ = true;
  const engine::Handle owner = GetHandle();
  sdkHooks_.push_back(sdk.BannerLoaded().Subscribe(owner, [this](std::string id, float) { OnBannerLoaded(id); }));
  sdkHooks_.push_back(
      sdk.BannerFailed().Subscribe(owner, [this](std::string id, std::string error) { OnBannerFailed(id, error); }));
}

void QelAd::HookInterstitialCallbacks(AdMediationSdk& sdk) {
  interstitialHooked_ = true;
  const engine::Handle owner = GetHandle();
  sdkHooks_.push_back(sdk.InterstitialLoaded().Subscribe(owner, [this](std::string id) { OnInterstitialLoaded(id); }));
  sdkHooks_.push_back(sdk.InterstitialFailed().Subscribe(
      owner, [this](std::string id, std::string error) { OnInterstitialFailed(id, error); }));
  sdkHooks_.push_back(sdk.InterstitialShown().Subscribe(owner, [this](std::string id) { OnInterstitialShown(id); }));
  sdkHooks_.push_back(
      sdk.InterstitialExpired().Subscribe(owner, [this](std::string id) { OnInterstitialExpired(id); }));
  sdkHooks_.push_back(
      sdk.InterstitialDismissed().Subscribe(owner, [this](std::string id) { OnInterstitialDismissed(id); }));
}

void QelAd::HookRewardedCallbacks(AdMediationSdk& sdk) {
  rewardedHooked_ = true;
  const engine::Handle owner = GetHandle();
  sdkHooks_.push_back(sdk.RewardedLoaded().Subscribe(owner, [this](std::string id) { OnRewardedLoaded(id); }));
  sdkHooks_.push_back(
      sdk.RewardedFailed().Subscribe(owner, [this](std::string id, std::string error) { OnRewardedFailed(id, error); }));
  sdkHooks_.push_back(sdk.RewardedShown().Subscribe(owner, [this](std::string id) { OnRewardedShown(id); }));
  sdkHooks_.push_back(sdk.RewardedReceivedReward().Subscribe(owner, [this](std::string, std::string, float) {
    // Only notes that the reward was granted. OnRewardedClosed turns the flag into Watched or
    // Aborted, so the game is told once, after the close.
    videoWatchedState_ = true;
  }));
  sdkHooks_.push_back(sdk.RewardedClicked().Subscribe(
      owner, [this](std::string id) { Log.Warning("Rewarded video " + id + " was clicked."); }));
  sdkHooks_.push_back(sdk.RewardedExpired().Subscribe(owner, [this](std::string id) { OnRewardedExpired(id); }));
  sdkHooks_.push_back(sdk.RewardedClosed().Subscribe(owner, [this](std::string id) { OnRewardedClosed(id); }));
  sdkHooks_.push_back(sdk.RewardedFailedToPlay().Subscribe(
      owner, [this](std::string id, std::string error) { OnRewardedFailedToPlay(id, error); }));
}

// The queue order is the loading priority: with all three formats active, the rewarded video is
// requested first, the interstitial about a second later and the banner about a second after that.
void QelAd::CacheActiveAds() {
  if (IsRewardedVideoActive()) Enqueue([this] { CacheRewardedVideo(); });
  if (IsInterstitialActive()) Enqueue([this] { CacheInterstitial(); });
  if (IsBannerActive()) Enqueue([this] { CacheBanner(); });
  engine::Routine routine = CacheAdsCoroutine();
  // The key is taken before the routine is moved away; DisableAllAds needs it to stop the routine.
  cacheRoutineKey_ = CoroutineController::GenerateKey(routine);
  CoroutineController::StartCoroutine(GetHandle(), std::move(routine), cacheRoutineKey_, true);
}

void QelAd::Enqueue(std::function<void()> action) { cacheQueue_.push_back(std::move(action)); }

// Without a tuner, or with tuning switched off, nothing is held back.
bool QelAd::LiveTuneHoldsLoads() const {
  QelGameMaster::QelGmLiveTune* tuner = QelGameMaster::QelGm::LiveTune();
  return tuner != nullptr && tuner->IsLiveTuneEnabled() && !tuner->IsTuningCompleted();
}

engine::Routine QelAd::CacheAdsCoroutine() {
  while (true) {
    // One load a second at most, and none while offline or while the graphics quality is still being tuned.
    if (!cacheQueue_.empty() && InternetConnectionController::HasConnection() && !LiveTuneHoldsLoads()) {
      // Taken out of the queue before it runs, because a load can end in a callback that adds a
      // retry to the same queue.
      std::function<void()> action = std::move(cacheQueue_.front());
      cacheQueue_.pop_front();
      action();
    }
    // Waits in real time, so a paused or slowed game clock does not hold up the loads. Loads that
    // may not run yet stay queued and are looked at again after each wait.
    co_yield engine::WaitForSecondsRealtime(1.0f);
  }
}

void QelAd::CacheBanner(const std::string& key) {
  if (LiveTuneHoldsLoads()) {
    Log.Error("Live Tune is NOT completed yet!");
    return;
  }
  if (IsBannerReady(key)) {
    Log.Error("Banner " + key + " is ALREADY cached");
    return;
  }
  if (!IsBannerActive()) {
    Log.Error("Banners are DISABLED");
    return;
  }
  if (IsBannerCaching(key)) {
    Log.Error("Banner " + key + " is ALREADY caching");
    return;
  }
  const std::string* id = IdOf(Android.Banner.UnitIds, key);
  AdMediationSdk* sdk = AdMediationSdk::Current();
  if (id == nullptr || sdk == nullptr) return;
  // Marked as caching before the request, so that an answer arriving within the call finds the id
  // and can remove it. Marked afterwards, the id would stay in the list and block later loads.
  AddAdUnitToCache(*id);
  sdk->RequestBanner(*id, 320, 50);
  // The refresh time counts from the request, not from the load. Before Initialize has made the
  // remote variable, 30 seconds are used.
  After(static_cast<float>(refreshBannerInterval_ ? refreshBannerInterval_->Get() : 30),
        [this, key] { RefreshBanner(key); });
}

// Schedules itself again at the end, so the refreshes go on for as long as banners are active.
// When they are switched off, the early return ends the chain.
void QelAd::RefreshBanner(const std::string& key) {
  if (!IsBannerActive()) {
    Log.Error("Banners are DISABLED");
    return;
  }
  // A refreshed banner also arrives through OnBannerLoaded. Passing on the last show or hide wish
  // here lets that callback decide whether the banner stays on screen or is hidden again.
  waitingBannerReady_[key] = toggleBannerVisibility_;
  const std::string* id = IdOf(Android.Banner.UnitIds, key);
  if (AdMediationSdk* sdk = AdMediationSdk::Current(); sdk != nullptr && id != nullptr)
    sdk->RefreshBanner(*id, GenerateKeyword(), "");
  After(static_cast<float>(refreshBannerInterval_ ? refreshBannerInterval_->Get() : 30),
        [this, key] { RefreshBanner(key); });
}

void QelAd::CacheInterstitial(const std::string& key) {
  if (IsInterstitialReady(key)) {
    Log.Error("Interstitial " + key + " is ALREADY cached!");
    return;
  }
  // Checked when the load leaves the queue, not when it was added, so a retry queued before
  // interstitials were switched off ends here.
  if (!IsInterstitialActive()) {
    Log.Error("Interstitials are DISABLED");
    return;
  }
  if (IsInterstitialCaching(key)) {
    Log.Error("Interstitial " + key + " is ALREADY caching");
    return;
  }
  const std::string* id = IdOf(Android.Interstitial.UnitIds, key);
  AdMediationSdk* sdk = AdMediationSdk::Current();
  if (id == nullptr || sdk == nullptr) return;
  AddAdUnitToCache(*id);
  sdk->RequestInterstitial(*id, GenerateKeyword(), "");
}

// The id counts as caching from this moment, although the SDK is asked only after requestAfter
// seconds. During that delay the video is already watchable, and StartRewardedVideo waits for it
// instead of reporting that there is none.
void QelAd::CacheRewardedVideo(const std::string& key, float requestAfter) {
  if (IsRewardedVideoReady(key)) {
    Log.Error("Rewarded video " + key + " is ALREADY cached!");
    return;
  }
  if (!IsRewardedVideoActive()) {
    Log.Error("Rewarded Videos are DISABLED");
    return;
  }
  if (IsRewardedVideoCaching(key)) {
    Log.Error("Rewarded video " + key + " is ALREADY caching");
    return;
  }
  const std::string* id = IdOf(Android.RewardedVideo.UnitIds, key);
  if (id == nullptr) return;
  AddAdUnitToCache(*id);
  State().rewardedVideoWatchableStateChanged.Raise(key, RewardedWatchable(key));
  const std::string keyword = GenerateKeyword();
  // Holds copies of the id and the keyword because it runs later, and looks up the SDK only then.
  After(requestAfter, [id = *id, keyword] {
    if (AdMediationSdk* sdk = AdMediationSdk::Current()) sdk->RequestRewardedVideo(id, keyword);
  });
}

void QelAd::OnBannerLoaded(const std::string& adUnitId) {
  std::optional<std::string> key = KeyOfCallback(AdFormat::Banner, adUnitId);
  if (!key) return;
  // A success ends the run of failures, so the next failure waits 10 seconds again.
  bannerFailCount_ = 0;
  RemoveAdUnitFromCache(adUnitId);
  // Must come before the visibility step below: ToggleBannerVisibility hides only a banner that is
  // ready, and for any other it merely records the wish.
  AdUnitIsReady(adUnitId);
  // A newly loaded banner goes on screen by itself; one that is not wanted is hidden again.
  if (waitingBannerReady_[*key])
    waitingBannerReady_[*key] = false;
  else
    ToggleBannerVisibility(false, false, *key);
  RaiseAdRequestResult(AdFormat::Banner, *key, AdNetworkResult::Fill);
}

void QelAd::OnBannerFailed(const std::string& adUnitId, const std::string& error) {
  std::optional<std::string> key = KeyOfCallback(AdFormat::Banner, adUnitId);
  if (!key) return;
  Log.Error("Banner " + *key + " error: " + error);
  RemoveAdUnitFromCache(adUnitId);
  ++bannerFailCount_;
  // The delayed retry goes into the queue instead of calling CacheBanner directly, so it still
  // waits for a connection, for the tuning to finish and for its turn.
  After(BannerRequestDelay(), [this, key = *key] { Enqueue([this, key] { CacheBanner(key); }); });
  RaiseAdRequestResult(AdFormat::Banner, *key, ResultOf(error));
}

void QelAd::OnInterstitialLoaded(const std::string& adUnitId) {
  std::optional<std::string> key = KeyOfCallback(AdFormat::Interstitial, adUnitId);
  if (!key) return;
  RemoveAdUnitFromCache(adUnitId);
  AdUnitIsReady(adUnitId);
  RaiseAdRequestResult(AdFormat::Interstitial, *key, AdNetworkResult::Fill);
}

void QelAd::OnInterstitialFailed(const std::string& adUnitId, const std::string& error) {
  std::optional<std::string> key = KeyOfCallback(AdFormat::Interstitial, adUnitId);
  if (!key) return;
  Log.Error("Interstitial " + *key + " error: " + error);
  RemoveAdUnitFromCache(adUnitId);
  // There is no growing delay as for banners: the queue's pace of one load a second is what spaces
  // the retries.
  Enqueue([this, key = *key] { CacheInterstitial(key); });
  RaiseAdRequestResult(AdFormat::Interstitial, *key, ResultOf(error));
}

void QelAd::OnInterstitialShown(const std::string& adUnitId) {
  if (std::optional<std::string> key = KeyOfCallback(AdFormat::Interstitial, adUnitId))
    RaiseAdStarted(AdFormat::Interstitial, *key);
}

void QelAd::OnInterstitialExpired(const std::string& adUnitId) {
  std::optional<std::string> key = KeyOfCallback(AdFormat::Interstitial, adUnitId);
  if (!key) return;
  // Taken off the ready list before the reload is queued, because CacheInterstitial refuses a key
  // that is still ready.
  AdUnitIsUsed(adUnitId);
  Enqueue([this, key = *key] { CacheInterstitial(key); });
  Log.Warning("Interstitial " + *key + " Expired");
}

void QelAd::OnInterstitialDismissed(const std::string& adUnitId) {
  std::optional<std::string> key = KeyOfCallback(AdFormat::Interstitial, adUnitId);
  if (!key) return;
  // The id left the ready list when StartInterstitialAd showed it, so the reload is accepted.
  // Interstitials carry no reward, so a dismissed one is reported as Watched.
  Enqueue([this, key = *key] { CacheInterstitial(key); });
  RaiseAdFinished(AdFormat::Interstitial, *key, AdUserResult::Watched);
}

void QelAd::OnRewardedLoaded(const std::string& adUnitId) {
  std::optional<std::string> key = KeyOfCallback(AdFormat::RewardedVideo, adUnitId);
  if (!key) return;
  RemoveAdUnitFromCache(adUnitId);
  AdUnitIsReady(adUnitId);
  // Clears the flag of the previous video, so this one ends as Aborted unless its own reward
  // arrives.
  videoWatchedState_ = false;
  RaiseAdRequestResult(AdFormat::RewardedVideo, *key, AdNetworkResult::Fill);
}

void QelAd::OnRewardedFailed(const std::string& adUnitId, const std::string& error) {
  std::optional<std::string> key = KeyOfCallback(AdFormat::RewardedVideo, adUnitId);
  if (!key) return;
  Log.Error("Rewarded Video " + *key + " error: " + error);
  RemoveAdUnitFromCache(adUnitId);
  // The retry passes through the queue and then waits another 5 seconds before the SDK is asked.
  // The id had to leave the caching list first, or CacheRewardedVideo would refuse the retry as
  // already caching.
  Enqueue([this, key = *key] { CacheRewardedVideo(key, 5.0f); });
  // The video is neither loaded nor loading until the retry leaves the queue: the offers must hear it.
  State().rewardedVideoWatchableStateChanged.Raise(*key, RewardedWatchable(*key));
  RaiseAdRequestResult(AdFormat::RewardedVideo, *key, ResultOf(error));
}

void QelAd::OnRewardedShown(const std::string& adUnitId) {
  if (std::optional<std::string> key = KeyOfCallback(AdFormat::RewardedVideo, adUnitId))
    RaiseAdStarted(AdFormat::RewardedVideo, *key);
}

void QelAd::OnRewardedExpired(const std::string& adUnitId) {
  std::optional<std::string> key = KeyOfCallback(AdFormat::RewardedVideo, adUnitId);
  if (!key) return;
  AdUnitIsUsed(adUnitId);
  // Like any expired ad, the id is off the ready list by now, and a delay of 0 asks for the
  // replacement as soon as the queue reaches it.
  Enqueue([this, key = *key] { CacheRewardedVideo(key, 0.0f); });
  Log.Warning("Rewarded Video " + *key + " Expired");
}

void QelAd::OnRewardedClosed(const std::string& adUnitId) {
  std::optional<std::string> key = KeyOfCallback(AdFormat::RewardedVideo, adUnitId);
  if (!key) return;
  Enqueue([this, key = *key] { CacheRewardedVideo(key, 0.0f); });
  // The SDK may grant the reward up to a moment after the close; the result waits for it.
  After(0.2f, [this, key = *key] {
    // Two events go out: AdFinished names the ad's key, RewardedVideoFinished the reason given to
    // StartRewardedVideo.
    const AdUserResult result = videoWatchedState_ ? AdUserResult::Watched : AdUserResult::Aborted;
    RaiseAdFinished(AdFormat::RewardedVideo, key, result);
    State().rewardedVideoFinished.Raise(rewardedVideoReason_, result);
  });
}

void QelAd::OnRewardedFailedToPlay(const std::string& adUnitId, const std::string& error) {
  std::optional<std::string> key = KeyOfCallback(AdFormat::RewardedVideo, adUnitId);
  if (!key) return;
  Log.Error("Rewarded Video " + *key + " Failed to play. Error: " + error);
  videoWatchedState_ = false;
  AdUnitIsUsed(adUnitId);
  Enqueue([this, key = *key] { CacheRewardedVideo(key, 0.0f); });
  // Only AdFinished reports this failure. RewardedVideoFinished is raised solely after a close, so
  // a listener that has to react to errors needs AdFinished.
  RaiseAdFinished(AdFormat::RewardedVideo, *key, AdUserResult::Error);
}

void QelAd::OnImpressionTracked(const std::string& adUnitId, const std::string& impressionJson) {
  // The record is the SDK's raw payload: it goes to the log only with the debug switch on.
  Log.Debug("Impression of " + adUnitId + ": " + impressionJson);
  // An empty record is dropped here, so the attribution SDK is never handed one.
  if (impressionJson.empty()) {
    Log.Error("ImpressionData is invalid.");
    return;
  }
  // The attribution SDK takes revenue once the install's source is settled.
  Controllers::DeeplinkController::DoAfterDeeplinkCheckCompleted(
      [source = revenueSourceId_, impressionJson](bool, const std::string&) {
        // May run long after the impression, even when this component is gone. It therefore works
        // on copies of the source and the record and does not capture this.
        if (engine::AttributionSdk* attribution = engine::AttributionSdk::Current())
          attribution->TrackAdRevenue(source, impressionJson);
      });
}

void QelAd::OnConnectionStatusChanged(bool) {
  // Only the default key is announced; offers for other keys have to ask IsRewardedVideoWatchable
  // themselves after a connection change.
  State().rewardedVideoWatchableStateChanged.Raise(DefaultAdUnitKey, RewardedWatchable(DefaultAdUnitKey));
}

void QelAd::StartBannerAd(const std::string& key) {
  if (!IsBannerActive()) {
    Log.Error("Banners are DISABLED");
    return;
  }
  if (IsBannerReady(key)) {
    if (IsBannerCaching(key))
      waitingBannerReady_[key] = true;
    else
      ShowBanner(key);
    return;
  }
  Log.Error("Banner " + key + " is NOT available yet!");
  // The wish is remembered: when the banner loads, OnBannerLoaded finds this flag set and leaves
  // the banner on screen instead of hiding it.
  waitingBannerReady_[key] = true;
}

// The second argument has no effect. A hide request goes through even while banners are inactive,
// which RemoveAds relies on.
void QelAd::ToggleBannerVisibility(bool show, bool, const std::string& key) {
  if (show && !IsBannerActive()) {
    Log.Warning("Banner is disabled");
    return;
  }
  if (IsBannerReady(key)) {
    waitingBannerReady_[key] = show;
    if (!show)
      HideBanner(key);
    else if (!IsBannerCaching(key))
      ShowBanner(key);
  } else {
    waitingBannerReady_[key] = show;
  }
  // One value serves all keys: RefreshBanner applies the latest show or hide wish to whichever
  // banner it refreshes.
  toggleBannerVisibility_ = waitingBannerReady_[key];
}

void QelAd::ShowBanner(const std::string& key) {
  const std::string* id = IdOf(Android.Banner.UnitIds, key);
  if (AdMediationSdk* sdk = AdMediationSdk::Current(); sdk != nullptr && id != nullptr) sdk->ShowBanner(*id, true);
  // Records what was asked for, not a confirmation from the SDK. IsBannerVisible answers from this
  // entry.
  bannerVisibility_[key] = true;
  State().bannerVisibilityStateChanged.Raise(key, true);
}

void QelAd::HideBanner(const std::string& key) {
  const std::string* id = IdOf(Android.Banner.UnitIds, key);
  if (AdMediationSdk* sdk = AdMediationSdk::Current(); sdk != nullptr && id != nullptr) sdk->ShowBanner(*id, false);
  bannerVisibility_[key] = false;
  State().bannerVisibilityStateChanged.Raise(key, false);
}

bool QelAd::IsBannerVisible(const std::string& key) const {
  // Looked up with find, so asking about an unknown key answers false and adds no entry; the
  // operator [] would insert one.
  auto found = bannerVisibility_.find(key);
  return found != bannerVisibility_.end() && found->second;
}

bool QelAd::WaitForBannerReady(const std::string& key) const {
  auto found = waitingBannerReady_.find(key);
  return found != waitingBannerReady_.end() && found->second;
}

// True means that the show is scheduled for after the next fixed update, not that the ad is on
// screen. AdStarted follows when the SDK reports the ad as shown, and AdFinished when it is
// dismissed.
bool QelAd::StartInterstitialAd(const std::string& key) {
  if (!IsInterstitialActive()) {
    Log.Error("Interstitials are DISABLED");
    return false;
  }
  if (!IsInterstitialReady(key)) {
    Log.Error("Interstitial " + key + " is NOT available yet!");
    return false;
  }
  // The pointer cannot be null here, because IsInterstitialReady has just found the key in the
  // table. The id is copied since the show runs later.
  const std::string id = *IdOf(Android.Interstitial.UnitIds, key);
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [this, id] {
        AdUnitIsUsed(id);
        if (AdMediationSdk* sdk = AdMediationSdk::Current()) sdk->ShowInterstitial(id);
      },
      std::nullopt, true);
  return true;
}

// Ends in one of three ways: a ready video plays at once, a loading one is waited for behind the
// loading overlay, and otherwise the caller hears NotAvailable. The reason is stored only in the
// first two cases, so a refused request does not replace the reason of a video still playing.
void QelAd::StartRewardedVideo(const std::string& reason, const std::string& key) {
  if (!IsRewardedVideoActive()) {
    Log.Warning("Rewarded Video is disabled");
    ReportNotAvailable(key);
    return;
  }
  if (IsRewardedVideoReady(key)) {
    rewardedVideoReason_ = reason;
    ShowRewarded(key);
    return;
  }
  const bool loading = IsRewardedVideoCaching(key);
  if (loading) {
    rewardedVideoReason_ = reason;
    WaitForRewardedVideo(key);
  }
  Log.Debug("Rewarded Video " + key + " is NOT available yet!");
  if (!loading) ReportNotAvailable(key);
}

void QelAd::ReportNotAvailable(const std::string& key) {
  // Nothing will play: the offer that asked must hear so, or it stays locked. It hears it once its tap is over.
  After(0.0f, [key] { RaiseAdFinished(AdFormat::RewardedVideo, key, AdUserResult::NotAvailable); });
}

void QelAd::ShowRewarded(const std::string& key) {
  const std::string* id = IdOf(Android.RewardedVideo.UnitIds, key);
  if (id == nullptr) return;
  const std::string shown = *id;
  // Taken off the ready list before it is shown, because the close callback queues a reload that
  // CacheRewardedVideo would refuse for an id still marked ready.
  AdUnitIsUsed(shown);
  if (AdMediationSdk* sdk = AdMediationSdk::Current()) sdk->ShowRewardedVideo(shown);
}

void QelAd::WaitForRewardedVideo(const std::string& key) {
  // Two things can end the wait, a filled request or the timer, and this flag lets only the first
  // of them act. If the video fills before LoadingTimeout, OnAdRequestResult clears the flag, and
  // the timer then finds it cleared and returns.
  rewardedWaitPending_ = true;
  After(LoadingTimeout, [this, key] { OnRewardedWaitOver(key); });
  rewardedWaitHook_ = AdRequestResult().Subscribe(
      GetHandle(), [this](AdFormat format, std::string resultKey, AdNetworkResult result) {
        OnAdRequestResult(format, resultKey, result);
      });
  if (auto* overlays = QelNavigation::Nav::Overlay())
    overlays->Open(std::make_shared<Game::Scripts::Models::NavParams::LoadingOverlayParams>(false));
}

void QelAd::OnAdRequestResult(AdFormat format, const std::string& key, AdNetworkResult result) {
  if (format != AdFormat::RewardedVideo) return;
  // One rewarded result is enough to drop the hook. After a failed one the wait stays pending with
  // the overlay open, and OnRewardedWaitOver ends it when the timer fires.
  rewardedWaitHook_.Reset();
  if (result != AdNetworkResult::Fill) return;
  rewardedWaitPending_ = false;
  // The video starts only after the overlay has closed, and under the key that was filled.
  CloseLoadingOverlayThen([this, key] { ShowRewarded(key); });
}

void QelAd::OnRewardedWaitOver(const std::string& key) {
  // A wait that filled has shown its video; only one still open reports that none came.
  if (!rewardedWaitPending_) return;
  rewardedWaitPending_ = false;
  CloseLoadingOverlayThen([] {
    if (auto* overlays = QelNavigation::Nav::Overlay()) overlays->Open(kAdsNotReadyOverlay);
  });
  // The pending flag is already cleared, so if OnAdRequestResult is still hooked it only drops its
  // hook on this Fail. The NotAvailable raised last tells the waiting offer that no video will
  // play.
  RaiseAdRequestResult(AdFormat::RewardedVideo, key, AdNetworkResult::Fail);
  rewardedWaitHook_.Reset();
  State().rewardedVideoWatchableStateChanged.Raise(key, RewardedWatchable(key));
  RaiseAdFinished(AdFormat::RewardedVideo, key, AdUserResult::NotAvailable);
}

void QelAd::CloseLoadingOverlayThen(std::function<void()> action) {
  auto* overlays = QelNavigation::Nav::Overlay();
  // With no overlay manager, or with another overlay active, there is no close to wait for, so the
  // action runs at once and the other overlay stays open.
  if (overlays == nullptr || !overlays->CompareActiveContentType(kLoadingOverlay)) {
    action();
    return;
  }
  overlayClosedHook_ = overlays->Closed().Subscribe(GetHandle(), [this, action](const std::string&) {
    // The action is copied to a local first, because resetting the hook may destroy this handler
    // together with its captured copy. The reset comes before the run, so an action that hooks the
    // next close is not undone.
    const std::function<void()> run = action;
    overlayClosedHook_.Reset();
    run();
  });
  // Called only after the subscription above, so a close that finishes within this call still runs
  // the action.
  overlays->Close();
}

}  // namespace Qelvane::Plugins::QelAd
