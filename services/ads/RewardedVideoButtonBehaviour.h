#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Locker.h"
#include "services/QelAd.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace Qelvane::Models {

/// How a rewarded video offered by a button ended.
enum class RewardedVideoResult : int { Watched = 0, Aborted = 5, Failed = 10 };

}  // namespace Qelvane::Models

namespace Qelvane::Views::Behaviours {

/// The base of every button that offers a reward for a rewarded video. It can be pressed only while a video can
/// be watched and no reason holds its enable lock (live tuning still running, a video being watched; for the
/// countdown variant also a popup or overlay, an interstitial, pause or lost focus); a tap runs the click action
/// (by default: ask for the video), and the screen hears the result one fixed step after the video ends. With a
/// countdown the offer runs out: the button counts down while usable and locks for good when the time is up,
/// until it is enabled again.
class RewardedVideoButtonBehaviour : public engine::Component {
 public:
  /// The click action; returns true to keep the button usable after the tap.
  using ClickHandler = std::function<bool()>;

  /// Whether the button counts down.
  bool CountdownEnabledSetting = false;
  /// The remote float setting with the countdown's length; empty: DefaultValue.
  std::string RemoteKey;
  /// The countdown's length in seconds when the remote setting is absent.
  float DefaultValue = 0.0f;
  /// Whether the countdown stays off while the rate-the-app prompt is due.
  bool ShouldRateUsBlockCountdown = false;
  /// The reason handed to the ad policy with the request.
  std::string RewardedVideoSource;
  /// Shown while the button is disabled.
  std::vector<engine::Ref<engine::GameObject>> BlackenImages;
  /// The no-connection notice; optional.
  engine::Ref<engine::GameObject> NoInternetIcon;
  /// Shown while the active lock is free; optional.
  engine::Ref<engine::GameObject> Container;
  /// Whether the button can be used again after a watched video.
  bool IsReusable = false;
  /// The click action; DefaultClickHandler from creation on.
  ClickHandler OnClickHandler;

  /// Raised one fixed step after a requested video's end, with how it went.
  engine::EventView<Models::RewardedVideoResult> VideoFinished() { return videoFinished_.View(); }
  /// Raised by every InternalEnable with the new state.
  engine::EventView<bool> StateChanged() { return stateChanged_.View(); }

  /// Whether the stock button component is enabled.
  bool IsClickable() const;
  /// Whether this button counts down.
  bool CountDownEnabled() const { return CountdownEnabledSetting; }
  /// Seconds left of the countdown.
  float RemainingTime() const { return remainingTime_; }
  /// Whether the countdown is held (the button is disabled).
  bool IsPaused() const { return isPaused_; }
  /// Whether this enablement's countdown was not started because the rate-the-app prompt is due.
  bool InRateUsState() const { return inRateUsState_; }
  /// Remaining over initial countdown time; -1 with an error for a button without a proper countdown.
  float RemainingPercentage() const;
  /// The enable lock.
  Game::Scripts::Utility::Locker& EnableLocker() { return lockerEnable_; }

  /// The tap: a reusable button stops following availability; the click action's false locks the button under
  /// "WatchingRewardedVideo".
  void OnClicked();
  /// Follows the ad wrapper's end of the video and asks the ad policy for a rewarded video; returns false.
  bool DefaultClickHandler();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Releases (true) or holds (false) the reason on the enable lock, then updates the no-connection notice.
  virtual void ToggleCollectWithAdContainer(bool isActive, const std::string& hash);
  /// Releases (true) or holds (false) the reason on the active lock.
  virtual void SetActive(bool isActive, const std::string& hash);
  /// Shows or hides the container.
  virtual void InternalActive(bool isActive);
  /// Applies the enable lock's state to the stock button, the darkening images and the notice.
  virtual void InternalEnable(bool isActive);
  /// Locks the button for good under "Countdown" and stops following availability.
  virtual void OnCountDownFinished();
  /// Lowers the remaining time each frame while not paused; calls OnCountDownFinished at 0.
  virtual engine::Routine CountDown();

  Plugins::QelLog::QelLog Log{"RewardedVideoButtonBehaviour", Plugins::QelLog::DebugLevels::Debug};

 private:
  engine::ui::Button* StockButton();
  void FollowAvailability(bool follow);
  void OnWatchableStateChanged(const std::string& key, bool watchable);
  void OnRewardedVideoFinished(Plugins::QelAd::AdFormat format, const std::string& key,
                               Plugins::QelAd::AdUserResult result);
  void UpdateNoInternetIcon();
  void FollowCountdownHolds();
  void OnPopupOpened();
  void OnOverlayOpened();
  static bool IsRateUsDue();

  engine::Event<Models::RewardedVideoResult> videoFinished_;
  engine::Event<bool> stateChanged_;
  Game::Scripts::Utility::Locker lockerEnable_;
  Game::Scripts::Utility::Locker lockerActive_;
  engine::Ref<engine::ui::Button> button_;
  engine::Subscription availability_;
  engine::Subscription videoEnd_;
  std::vector<engine::Subscription> countdownStates_;
  engine::Subscription popupsClosedWait_;
  engine::Subscription overlayClosedWait_;
  std::string countDownKey_;
  float remainingTime_ = 0.0f;
  float initialTime_ = 0.0f;
  bool isPaused_ = false;
  bool inRateUsState_ = false;
};

}  // namespace Qelvane::Views::Behaviours
