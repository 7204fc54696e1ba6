#include "services/ads/RewardedVideoButtonBehaviour.h"

#include "core/GameBaseController.h"
#include "core/InternetConnectionController.h"
#include "core/gm/QelGm.h"
#include "core/remote/QelRemoteSettingsProvider.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "framework/coroutine/CoroutineController.h"
#include "services/ads/AdController.h"

namespace Qelvane::Views::Behaviours {

using Models::RewardedVideoResult;
using Plugins::QelAd::AdFormat;
using Plugins::QelAd::AdUserResult;
using Plugins::QelAd::QelAd;
using Plugins::QelCoroutine::CoroutineController;

namespace {
constexpr const char* kWatchableKey = "RewardedWatchableState";
constexpr const char* kActiveKey = "Active";
constexpr const char* kWatchingKey = "WatchingRewardedVideo";
constexpr const char* kCountdownKey = "Countdown";
}  // namespace

bool RewardedVideoButtonBehaviour::IsClickable() const {
  const engine::ui::Button* button = button_.Get();
  if (button == nullptr) button = GetGameObject().GetComponent<engine::ui::Button>();
  return button != nullptr && button->Enabled();
}

float RewardedVideoButtonBehaviour::RemainingPercentage() const {
  if (!CountdownEnabledSetting) {
    engine::Log::Error("RewardedVideoButton type is NOT timer!");
    return -1.0f;
  }
  if (initialTime_ <= 0.0f) {
    engine::Log::Error("Initial Time is NOT set properly!");
    return -1.0f;
  }
  return remainingTime_ / initialTime_;
}

void RewardedVideoButtonBehaviour::OnClicked() {
  if (IsReusable) FollowAvailability(false);
  const bool keepUsable = OnClickHandler ? OnClickHandler() : false;
  ToggleCollectWithAdContainer(keepUsable, kWatchingKey);
}

bool RewardedVideoButtonBehaviour::DefaultClickHandler() {
  videoEnd_ = QelAd::AdFinished().Subscribe(
      GetHandle(), [this](AdFormat format, const std::string& key, AdUserResult result) {
        OnRewardedVideoFinished(format, key, result);
      });
  Controllers::AdController::StartAd(AdFormat::RewardedVideo, RewardedVideoSource);
  return false;
}

void RewardedVideoButtonBehaviour::OnCreate() {
  countDownKey_ = "rewardedCountdown" + std::to_string(GetInstanceId());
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
  remainingTime_ = initialTime_ =
      RemoteKey.empty() ? DefaultValue
                        : Plugins::QelGameMaster::QelGm::RemoteSettings().GetFloat(RemoteKey, DefaultValue);
  if (CountdownEnabledSetting) {
    CoroutineController::StartCoroutine(GetHandle(), CountDown(), countDownKey_);
    countdownStates_.push_back(QelAd::AdStarted().Subscribe(GetHandle(), [this](AdFormat format, const std::string&) {
      if (format == AdFormat::Interstitial) ToggleCollectWithAdContainer(false, "WatchingInterstitial");
    }));
    countdownStates_.push_back(
        QelAd::AdFinished().Subscribe(GetHandle(), [this](AdFormat format, const std::string&, AdUserResult) {
          if (format == AdFormat::Interstitial) ToggleCollectWithAdContainer(true, "WatchingInterstitial");
        }));
    countdownStates_.push_back(Controllers::GameBaseController::PauseStateChanged().Subscribe(
        GetHandle(), [this](bool paused) { ToggleCollectWithAdContainer(!paused, "PauseState"); }));
    countdownStates_.push_back(Controllers::GameBaseController::FocusStateChanged().Subscribe(
        GetHandle(), [this](bool focused) { ToggleCollectWithAdContainer(focused, "FocusState"); }));
  }
  FollowAvailability(true);
  lockerEnable_.Clear();
  lockerActive_.Clear();
  ToggleCollectWithAdContainer(QelAd::IsRewardedVideoWatchable(QelAd::DefaultAdUnitKey), kWatchableKey);
  ToggleCollectWithAdContainer(true, kActiveKey);
}

void RewardedVideoButtonBehaviour::OnDisable() {
  countdownStates_.clear();
  FollowAvailability(false);
  if (CoroutineController::IsCoroutineRunning(countDownKey_)) CoroutineController::StopCoroutine(countDownKey_);
  ToggleCollectWithAdContainer(false, kActiveKey);
}

void RewardedVideoButtonBehaviour::ToggleCollectWithAdContainer(bool isActive, const std::string& hash) {
  lockerEnable_.Lock(!isActive, hash);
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
  stateChanged_.Raise(isActive);
}

void RewardedVideoButtonBehaviour::OnCountDownFinished() {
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
  if (availability_) return;
  availability_ = QelAd::RewardedVideoWatchableStateChanged().Subscribe(
      GetHandle(), [this](const std::string& key, bool watchable) { OnWatchableStateChanged(key, watchable); });
}

void RewardedVideoButtonBehaviour::OnWatchableStateChanged(const std::string&, bool watchable) {
  ToggleCollectWithAdContainer(watchable, kWatchableKey);
}

void RewardedVideoButtonBehaviour::OnRewardedVideoFinished(AdFormat format, const std::string&, AdUserResult result) {
  if (format != AdFormat::RewardedVideo) return;
  videoEnd_.Reset();
  Log.Debug("Rewarded Video Result: " + std::to_string(static_cast<int>(result)));
  RewardedVideoResult outcome = RewardedVideoResult::Watched;
  if (result != AdUserResult::Watched) {
    outcome = result == AdUserResult::Aborted ? RewardedVideoResult::Aborted : RewardedVideoResult::Failed;
    FollowAvailability(true);
    ToggleCollectWithAdContainer(true, kWatchingKey);
    ToggleCollectWithAdContainer(QelAd::IsRewardedVideoWatchable(QelAd::DefaultAdUnitKey), kWatchableKey);
  } else if (IsReusable) {
    FollowAvailability(true);
    ToggleCollectWithAdContainer(true, kWatchingKey);
  }
  Log.Debug("Video Finished with result: " + std::to_string(static_cast<int>(outcome)));
  CoroutineController::DoAfterFixedUpdate(GetHandle(), [this, outcome] { videoFinished_.Raise(outcome); }, std::nullopt,
                                          true);
}

void RewardedVideoButtonBehaviour::UpdateNoInternetIcon() {
  engine::GameObject* icon = NoInternetIcon.Get();
  if (icon == nullptr) return;
  icon->SetActive(!IsClickable() && !Controllers::InternetConnectionController::HasConnection());
}

}  // namespace Qelvane::Views::Behaviours
