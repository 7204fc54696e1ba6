#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "framework/navigation/models/PopupView.h"

namespace Qelvane::Models {
enum class RewardedVideoResult : int;
}
namespace Qelvane::Views::Behaviours {
class RewardedVideoButtonBehaviour;
}
namespace Game::Scripts::Models {
class RewardedUpgradePopupParams;
}

namespace Game::Scripts::Views {

namespace Elements {
class ButtonElement;
class RewardedUpgradeElement;
}  // namespace Elements

/// The rewarded upgrade popup ("RewardedUpgradePopup"): one upgrade's row and a video button. A watched video grants
/// the level (saved at once), the row animates to it and the popup closes itself; an aborted or failed video leaves
/// the button for another try, and a popup closed before a watched video grants nothing.
class RewardedUpgradePopup : public Qelvane::Plugins::QelNavigation::Models::PopupView {
 public:
  /// Seconds of real time between the row's last move and the popup's close.
  static constexpr float kCloseDelay = 0.3f;

  /// The video button and its rewarded behaviour, and the upgrade's row (authored).
  engine::Ref<Elements::ButtonElement> RewardedButton;
  engine::Ref<Qelvane::Views::Behaviours::RewardedVideoButtonBehaviour> RewardedButtonBehaviour;
  engine::Ref<Elements::RewardedUpgradeElement> UpgradeElement;

  using PopupView::Open;
  /// Opens on the request's offer and follows the video button.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) override;
  void ClosePopup() override;
  void ClosePopupNow() override;

  /// A watched video grants the offer once and hides the button; any other result changes nothing.
  void OnRewardedVideoFinished(Qelvane::Models::RewardedVideoResult result);
  /// The row reached the granted level: the popup closes a moment later.
  void OnProgressAnimationCompleted();

  /// The request on display; null when the popup was opened without one.
  const std::shared_ptr<Models::RewardedUpgradePopupParams>& Parameters() const { return params_; }

 private:
  /// After either close begins: stops following the button and the row.
  void Dispose();

  std::shared_ptr<Models::RewardedUpgradePopupParams> params_;
  engine::Subscription videoFinished_;
  engine::Subscription progressCompleted_;
};

}  // namespace Game::Scripts::Views
