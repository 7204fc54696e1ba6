/*
 * Runs one reward popup from filling to disposal. InitializePopup copies the reward and shows the
 * matching amount views; a claim takes the reward out through TakeReward. Both ways of closing end
 * in Dispose, which reads from whether the reward is still held if it must go back to the
 * controller.
 */
#include "economy/QelRewardPopupBase.h"

#include <utility>

#include "economy/CustomRewardBase.h"
#include "economy/QelRewardPopupParams.h"
#include "economy/QelRewardsController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/buttons/ButtonElement.h"

namespace Qelvane::Plugins::QelRewards {

void QelRewardPopupBase::ConfirmAndClose() { Close(); }

void QelRewardPopupBase::InitializePopup(const QelRewardPopupParams& params) {
  activeViews_.clear();
  currentReward_ = params.Reward();
  if (engine::ui::Text* title = TitleText.Get()) title->SetText(GetTitleText(params));
  if (engine::ui::Text* message = MessageText.Get()) message->SetText(GetMessageText(params));
  if (!currentReward_->CustomReward) return;
  for (const auto& [key, amount] : currentReward_->CustomReward->Enumerate()) {
    auto found = Elements.find(key);
    // A granted key without an authored element is only left out of the display; it stays part of
    // the reward.
    if (found == Elements.end()) continue;
    if (QelRewardElement* element = found->second.Get()) InitializeRewardView(amount, *element);
  }
}

void QelRewardPopupBase::InitializeRewardView(int reward, QelRewardElement& element) {
  element.Initialize(GetRewardFormatted(reward));
  element.GetGameObject().SetActive(true);
  // Remembered so that DisposeRewardViews hides just the elements this reward switched on.
  activeViews_.emplace_back(&element.GetGameObject());
}

void QelRewardPopupBase::DisposeRewardViews() {
  for (const engine::Ref<engine::GameObject>& view : activeViews_)
    if (engine::GameObject* object = view.Get()) object->SetActive(false);
  activeViews_.clear();
}

std::string QelRewardPopupBase::GetTitleText(const QelRewardPopupParams&) { return "Congratulations"; }

std::string QelRewardPopupBase::GetMessageText(const QelRewardPopupParams&) { return "You earned the following..."; }

std::string QelRewardPopupBase::GetRewardFormatted(int reward) { return std::to_string(reward); }

void QelRewardPopupBase::OnOpened() {
  PopupView::OnOpened();
  if (auto* claim = ClaimButton.Get()) claim->SetInteractable(true);
}

void QelRewardPopupBase::Close() {
  PopupView::Close();
  Dispose();
}

void QelRewardPopupBase::ClosePopupNow() {
  PopupView::ClosePopupNow();
  Dispose();
}

// Emptying the member in the same step makes a second call return none.
std::optional<RewardData> QelRewardPopupBase::TakeReward() { return std::exchange(currentReward_, std::nullopt); }

void QelRewardPopupBase::Dispose() {
  if (auto* claim = ClaimButton.Get()) claim->SetInteractable(false);
  // Closed without a claim: the reward stays saved and comes back at the next notification.
  if (currentReward_) QelRewardsController::ReleaseReward(TakeReward()->GetId());
  DisposeRewardViews();
}

}  // namespace Qelvane::Plugins::QelRewards
