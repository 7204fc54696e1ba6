/*
 * Runs a rewarded-video button through two locks on which independent reasons are held and
 * released. Event handlers call ToggleCollectWithAdContainer with their own reason, and a change
 * of the enable lock reaches InternalEnable, which sets the button, the images and isPaused_; the
 * countdown reads that flag, so whatever disables the button also stops its clock. OnEnable starts
 * each showing afresh, and OnDisable ends the countdown and its holds. A tap asks AdController for
 * the video, and OnRewardedVideoFinished unlocks the button where allowed and passes the result
 * on.
 */
#include "services/ads/RewardedVideoButtonBehaviour.h"

#include "core/GameBaseController.h"
#include "core/InternetConnectionController.h"
#include "core/controllers/RateUsController.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/models/PlayerData.h"
#include "core/remote/QelRemoteSettingsProvider.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "services/ads/AdController.h"

namespace Qelvane::Views::Behaviours {

using Models::RewardedVideoResult;
using Plugins::QelAd::AdFormat;
using Plugins::QelAd::AdUserResult;
using Plugins::QelAd::QelAd;
using Plugins::QelCoroutine::CoroutineController;

namespace {
// Each key names one reason on a lock, so releasing one leaves the others in force. Pause and
// focus use literal keys in FollowCountdownHolds.
constexpr const char* kWatchableKey = "RewardedWatchableState";
constexpr const char* kActiveKey = "Active";
constexpr const char* kWatchingKey = "WatchingRewardedVideo";
constexpr const char* kCountdownKey = "Countdown";
constexpr const char* kLiveTuneKey = "LiveTuneRunning";
constexpr const char* kPopupKey = "PopupOpen";
constexpr const char* kOverlayKey = "OverlayOpen";
constexpr const char* kInterstitialKey = "WatchingInterstitial";
}  // namespace

bool RewardedVideoButtonBehaviour::IsClickable() const {
  const engine::ui::Button* button = button_.Get();
  // The method is const, so a button found here is not stored; StockButton does the caching.
  if (button == nullptr) button = GetGameObject().GetComponent<engine::ui::Button>();
  return button != nullptr && button->Enabled();
}

float RewardedVideoButtonBehaviour::RemainingPercentage() const {
  if (!CountdownEnabledSetting) {
    engine::Log::Error("RewardedVideoButton type is NOT timer!");
    return -1.0f;
  }
  // Guards the division below. With 30 seconds at the start and 12 left, the result is 0.4.
  if (initialTime_ <= 0.0f) {
    engine::Log::Error("Initial Time is NOT set properly!");
    return -1.0f;
  }
  return remainingTime_ / initialTime_;
}

void RewardedVideoButtonBehaviour::OnClicked() {
  // Availability reports during the video must not change a reusable button;
  // OnRewardedVideoFinished follows them again.
  if (IsReusable) FollowAvailability(false);
  // An empty handler counts as false. A handler that returns false without using
  // DefaultClickHandler has no videoEnd_ subscription to release the lock, which then stays until
  // the next OnEnable or an outside release.
  const bool keepUsable = OnClickHandler ? OnClickHandler() : false;
  ToggleCollectWithAdContainer(keepUsable, kWatchingKey);
}

bool RewardedVideoButtonBehaviour::DefaultClickHandler() {
  // Subscribed before the request, so an end reported during StartAd is heard as well.
  videoEnd_ =
      QelAd::AdFinished().Subscribe(GetHandle(), [this](AdFormat format, const std::string& key, AdUserResult result) {
        OnRewardedVideoFinished(format, key, result);
      });
  if (Controllers::AdController* ads = Controllers::AdController::Find())
    ads->StartAd(AdFormat::RewardedVideo, RewardedVideoSource);
  return false;
}

void RewardedVideoButtonBehaviour::OnCreate() {
  // The instance id gives each button its own coroutine key, so OnDisable stops only this button's
  // countdown.
  countDownKey_ = "rewardedCountdown" + std::to_string(GetInstanceId());
  // Overwrites a handler set earlier; a custom one must be assigned after creation.
  OnClickHandler = [this] { return DefaultClickHandler(); };
  lockerEnable_.LockStatusChanged().Subscribe(GetHandle(), [this](bool locked) { InternalEnable(!locked); }).Release();
  lockerActive_.LockStatusChanged().Subscribe(GetHandle(), [this](bool locked) { InternalActive(!locked); }).Release();
}

void RewardedVideoButtonBehaviour::OnDestroy() {
  availability_.Reset();
  videoEnd_.Reset();
  countdownStates_.clear();
}

void RewardedVideoButtonBehaviour::OnEnable() {
  inRateUsState_ = ShouldRateUsBlockCountdown && IsRateUsDue();
  // Both times are set together, so each enablement starts with the full countdown.
  remainingTime_ = initialTime_ =
      RemoteKey.empty() ? DefaultValue
                        : Plugins::QelGameMaster::QelGm::RemoteSettings().GetFloat(RemoteKey, DefaultValue);
  if (CountdownEnabledSetting && !inRateUsState_)
    CoroutineController::StartCoroutine(GetHandle(), CountDown(), countDownKey_);
  FollowAvailability(true);
  if (CountdownEnabledSetting) FollowCountdownHolds();
  // Drops the reasons left from the last showing, including a finished countdown and a watched
  // video. It must come before the calls below, or it would wipe the reasons they set.
  lockerEnable_.Clear();
  lockerActive_.Clear();
  // The subscription reports only later changes, so the present state is asked for once.
  ToggleCollectWithAdContainer(QelAd::IsRewardedVideoWatchable(QelAd::DefaultAdUnitKey), kWatchableKey);
  ToggleCollectWithAdContainer(true, kActiveKey);
  Plugins::QelGameMaster::QelGmLiveTune* tuner = Plugins::QelGameMaster::QelGm::LiveTune();
  if (tuner != nullptr && tuner->IsLiveTuneEnabled()) {
    // Held until the next enablement: a button shown mid-tuning waits for the screen to come back.
    const bool tuned = tuner->IsTuningCompleted();
    ToggleCollectWithAdContainer(tuned, kLiveTuneKey);
    // The same reason goes on both locks: the enable lock blocks the tap, the active lock hides
    // the container.
    SetActive(tuned, kLiveTuneKey);
  }
}

// videoEnd_ is left alone, so a video that ends while the button is disabled still delivers its
// result.
void RewardedVideoButtonBehaviour::OnDisable() {
  countdownStates_.clear();
  popupsClosedWait_.Reset();
  overlayClosedWait_.Reset();
  FollowAvailability(false);
  if (CoroutineController::IsCoroutineRunning(countDownKey_)) CoroutineController::StopCoroutine(countDownKey_);
  ToggleCollectWithAdContainer(false, kActiveKey);
}

void RewardedVideoButtonBehaviour::FollowCountdownHolds() {
  using Plugins::QelNavigation::Nav;
  if (auto* popups = Nav::Popup())
    countdownStates_.push_back(
        popups->Opened().Subscribe(GetHandle(), [this](const std::string&) { OnPopupOpened(); }));
  if (auto* overlays = Nav::Overlay())
    countdownStates_.push_back(
        overlays->Opened().Subscribe(GetHandle(), [this](const std::string&) { OnOverlayOpened(); }));
  // Only interstitials are held here; a rewarded video started by a tap is covered by the click's
  // own reason.
  countdownStates_.push_back(QelAd::AdStarted().Subscribe(GetHandle(), [this](AdFormat format, const std::string&) {
    if (format == AdFormat::Interstitial) ToggleCollectWithAdContainer(false, kInterstitialKey);
  }));
  countdownStates_.push_back(
      QelAd::AdFinished().Subscribe(GetHandle(), [this](AdFormat format, const std::string&, AdUserResult) {
        if (format == AdFormat::Interstitial) ToggleCollectWithAdContainer(true, kInterstitialKey);
      }));
  countdownStates_.push_back(Controllers::GameBaseController::PauseStateChanged().Subscribe(
      GetHandle(), [this](bool paused) { ToggleCollectWithAdContainer(!paused, "PauseState"); }));
  countdownStates_.push_back(
      Controllers::GameBaseController::FocusStateChanged().Subscribe(GetHandle(), [this](bool focused) {
        Log.Debug(std::string("Focus changed. Activate rewardedButton: ") +
                  (focused && QelAd::IsRewardedVideoWatchable(QelAd::DefaultAdUnitKey) ? "True" : "False"));
        // Focus alone decides this reason. Whether a video can be watched is held under its own
        // key, so the combined value serves the log only.
        ToggleCollectWithAdContainer(focused, "FocusState");
      }));
}

void RewardedVideoButtonBehaviour::OnPopupOpened() {
  ToggleCollectWithAdContainer(false, kPopupKey);
  auto* popups = Plugins::QelNavigation::Nav::Popup();
  if (popups == nullptr) return;
  // Waits for all popups to close rather than one, so closing the top of a stack does not release
  // the button.
  popupsClosedWait_ = popups->AllPopupsClosed().Subscribe(GetHandle(), [this] {
    ToggleCollectWithAdContainer(true, kPopupKey);
    popupsClosedWait_.Reset();
  });
}

void RewardedVideoButtonBehaviour::OnOverlayOpened() {
  ToggleCollectWithAdContainer(false, kOverlayKey);
  auto* overlays = Plugins::QelNavigation::Nav::Overlay();
  if (overlays == nullptr) return;
  overlayClosedWait_ = overlays->Closed().Subscribe(GetHandle(), [this](const std::string&) {
    ToggleCollectWithAdContainer(true, kOverlayKey);
    overlayClosedWait_.Reset();
  });
}

// StartInterstitial stores the raised count before it compares, so with a setting of 5 this is
// true from the request that made the count 5 until the next one past the cooldown.
bool RewardedVideoButtonBehaviour::IsRateUsDue() {
  using Game::Scripts::Models::PlayerData;
  return !PlayerData::IsVip() && PlayerData::Instance().TotalInterstitialCount() ==
                                     Controllers::RateUsController::Instance().RateUsTotalPlayCount.Get();
}

void RewardedVideoButtonBehaviour::ToggleCollectWithAdContainer(bool isActive, const std::string& hash) {
  // The lock's sense is the reverse of the argument: active means this reason is released, and the
  // button works only when no reason is left.
  lockerEnable_.Lock(!isActive, hash);
  // Must follow the lock, because it reads the button's new state. It also narrows what
  // InternalEnable did: the notice stays only if the button is unusable and the device offline.
  UpdateNoInternetIcon();
}

void RewardedVideoButtonBehaviour::SetActive(bool isActive, const std::string& hash) {
  lockerActive_.Lock(!isActive, hash);
}

void RewardedVideoButtonBehaviour::InternalActive(bool isActive) {
  if (engine::GameObject* container = Container.Get()) container->SetActive(isActive);
}

void RewardedVideoButtonBehaviour::InternalEnable(bool isActive) {
  isPaused_ = !isActive;
  Log.Debug("Paused: " + std::string(isPaused_ ? "True" : "False"));
  if (engine::ui::Button* button = StockButton()) button->SetEnabled(isActive);
  for (const engine::Ref<engine::GameObject>& image : BlackenImages) {
    if (engine::GameObject* object = image.Get()) object->SetActive(!isActive);
  }
  if (engine::GameObject* icon = NoInternetIcon.Get()) {
    icon->SetActive(!Controllers::InternetConnectionController::HasConnection());
  }
  // Raised last, so listeners find the button and images already switched.
  stateChanged_.Raise(isActive);
}

void RewardedVideoButtonBehaviour::OnCountDownFinished() {
  // No handler here releases this reason; the Clear in OnEnable does.
  ToggleCollectWithAdContainer(false, kCountdownKey);
  FollowAvailability(false);
}

engine::Routine RewardedVideoButtonBehaviour::CountDown() {
  Log.Debug("Countdown started with time: " + std::to_string(initialTime_));
  while (true) {
    if (remainingTime_ <= 0.0f) {
      Log.Debug("Countdown Finished");
      OnCountDownFinished();
      co_return;
    }
    if (!isPaused_) remainingTime_ -= engine::Time::DeltaTime();
    co_yield engine::NextFrame{};
  }
}

engine::ui::Button* RewardedVideoButtonBehaviour::StockButton() {
  if (button_.Get() == nullptr) button_ = GetGameObject().GetComponent<engine::ui::Button>();
  return button_.Get();
}

void RewardedVideoButtonBehaviour::FollowAvailability(bool follow) {
  if (!follow) {
    availability_.Reset();
    return;
  }
  // Makes repeated calls harmless: OnEnable and a finished video may both ask to follow, and one
  // subscription remains.
  if (availability_) return;
  availability_ = QelAd::RewardedVideoWatchableStateChanged().Subscribe(
      GetHandle(), [this](const std::string& key, bool watchable) { OnWatchableStateChanged(key, watchable); });
}

void RewardedVideoButtonBehaviour::OnWatchableStateChanged(const std::string&, bool watchable) {
  ToggleCollectWithAdContainer(watchable, kWatchableKey);
}

// A video not watched to the end gives the button back, reusable or not, so the player can try
// again. A watched one unlocks only a reusable button; otherwise the watching reason stays held
// until the next OnEnable.
void RewardedVideoButtonBehaviour::OnRewardedVideoFinished(AdFormat format, const std::string&, AdUserResult result) {
  if (format != AdFormat::RewardedVideo) return;
  videoEnd_.Reset();
  Log.Debug("Rewarded Video Result: " + std::to_string(static_cast<int>(result)));
  RewardedVideoResult outcome = RewardedVideoResult::Watched;
  if (result != AdUserResult::Watched) {
    // Aborted stays distinct, while NotAvailable and Error both become Failed.
    outcome = result == AdUserResult::Aborted ? RewardedVideoResult::Aborted : RewardedVideoResult::Failed;
    FollowAvailability(true);
    ToggleCollectWithAdContainer(true, kWatchingKey);
    // A reusable button heard no availability reports during the video, so the state is read
    // afresh.
    ToggleCollectWithAdContainer(QelAd::IsRewardedVideoWatchable(QelAd::DefaultAdUnitKey), kWatchableKey);
  } else if (IsReusable) {
    FollowAvailability(true);
    ToggleCollectWithAdContainer(true, kWatchingKey);
  }
  Log.Debug("Video Finished with result: " + std::to_string(static_cast<int>(outcome)));
  // The outcome is captured by value because this method has returned by the time the event is
  // raised.
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(), [this, outcome] { videoFinished_.Raise(outcome); }, std::nullopt, true);
}

void RewardedVideoButtonBehaviour::UpdateNoInternetIcon() {
  engine::GameObject* icon = NoInternetIcon.Get();
  if (icon == nullptr) return;
  icon->SetActive(!IsClickable() && !Controllers::InternetConnectionController::HasConnection());
}

}  // namespace Qelvane::Views::Behaviours
