#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
namespace Qelvane::Models {
enum class RewardedVideoResult : int;
}
namespace Qelvane::Views::Behaviours {
class RewardedVideoButtonBehaviour;
}

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// The premium shop's timed free coins: a claim button while the reward is ready; while it cools down, a
/// rewarded-video button (while the day's video claims last) and the time left. Every claim restarts the cooldown
/// and grants the income-upgraded coins, the coins and the claim's marks in one save.
class HourlyRewardElement : public engine::Component {
 public:
  /// The lock key under which the element shows and hides its buttons.
  static constexpr const char* kLockKey = "HourlyReward";

  /// Claims a ready reward.
  engine::Ref<ButtonElement> ClaimButton;
  /// Claims by video while the reward cools down.
  engine::Ref<ButtonElement> AdButton;
  /// The video offer on the ad button.
  engine::Ref<Qelvane::Views::Behaviours::RewardedVideoButtonBehaviour> AdRewardedButton;
  /// Holds the time left.
  engine::Ref<engine::GameObject> RemainingTimeObject;
  /// Holds the reward amount; moved beside whichever button shows.
  engine::Ref<engine::ui::RectTransform> RewardTextContainer;
  /// The reward amount.
  engine::Ref<engine::ui::Text> RewardText;
  /// The amount's layout, rebuilt when the amount changes.
  engine::Ref<engine::ui::RectTransform> CurrencyElementRect;
  /// Where the amount stands beside the ad button, beside the claim button, and alone.
  engine::Ref<engine::ui::RectTransform> CurrencyElementAdPosition;
  engine::Ref<engine::ui::RectTransform> CurrencyElementClaimPosition;
  engine::Ref<engine::ui::RectTransform> CurrencyElementWithoutButtonPosition;

  /// The coins one claim grants: the setting raised by the income upgrade, rounded half to even.
  static float RewardAmount();

  /// The claim button: grants the reward while it is ready, else nothing.
  void OnClaimClicked();
  /// A watched video grants the reward; an aborted or failed one nothing.
  void OnVideoFinished(Qelvane::Models::RewardedVideoResult result);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetLayout();
  void Grant(bool byVideo);

  engine::Subscription claimClicked_;
  engine::Subscription videoFinished_;
  engine::Subscription rewardActiveChanged_;
};

}  // namespace Game::Scripts::Views::Elements
