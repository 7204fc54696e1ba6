#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/QelRewardElement.h"
#include "economy/RewardData.h"
#include "engine/core/Ref.h"
#include "framework/navigation/models/PopupView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace Game::Scripts::Views::Elements {
class ButtonElement;
}

namespace Qelvane::Plugins::QelRewards {

class QelRewardPopupParams;

/// Base of the reward popups: a title, a message, one amount view per reward key and a claim button. It holds its
/// reward from InitializePopup until it closes; closing without a claim gives the reward back to the rewards
/// controller, which offers it again at its next notification.
class QelRewardPopupBase : public QelNavigation::Models::PopupView {
 public:
  /// The title.
  engine::Ref<engine::ui::Text> TitleText;
  /// The message.
  engine::Ref<engine::ui::Text> MessageText;
  /// The amount view of each reward key.
  RewardViewElementDictionary Elements;
  /// The confirm button, bound to ConfirmAndClose as authored; interactable only while the popup is open.
  engine::Ref<Game::Scripts::Views::Elements::ButtonElement> ClaimButton;

  /// The claim button's action: the close.
  virtual void ConfirmAndClose();
  /// Takes the reward and shows its title, message and an amount view for each key it grants that has one.
  virtual void InitializePopup(const QelRewardPopupParams& params);
  /// Shows the amount in the element and activates it.
  virtual void InitializeRewardView(int reward, QelRewardElement& element);
  /// Hides every amount view shown.
  virtual void DisposeRewardViews();
  /// "Congratulations".
  virtual std::string GetTitleText(const QelRewardPopupParams& params);
  /// "You earned the following...".
  virtual std::string GetMessageText(const QelRewardPopupParams& params);
  /// The amount in decimal.
  virtual std::string GetRewardFormatted(int reward);

  /// The base step, then the claim button becomes interactable.
  void OnOpened() override;
  /// The animated close, then the disposal.
  void Close() override;
  /// The close at once, then the disposal.
  void ClosePopupNow() override;

  /// The reward on display; none once it was claimed or the popup closed.
  const std::optional<RewardData>& CurrentReward() const { return currentReward_; }

 protected:
  /// Takes the reward off the popup for its claim, so that it is claimed once; none when it was already taken.
  std::optional<RewardData> TakeReward();

 private:
  void Dispose();

  std::vector<engine::Ref<engine::GameObject>> activeViews_;
  std::optional<RewardData> currentReward_;
};

}  // namespace Qelvane::Plugins::QelRewards
