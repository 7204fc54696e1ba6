/*
 * Two subscriptions carry the flow: a watched video leads to the row's purchase, and the end of
 * the row's animation leads to a delayed close. Each is dropped once it has served, so a repeated
 * signal starts nothing twice. Both ways of closing drop whichever is still held.
 */
#include "economy/RewardedUpgradePopup.h"

#include "economy/RewardedUpgradeElement.h"
#include "economy/RewardedUpgradePopupParams.h"
#include "engine/base/Log.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Qelvane::Models::RewardedVideoResult;
using Qelvane::Plugins::QelCoroutine::CoroutineController;

}  // namespace

void RewardedUpgradePopup::Open(const std::shared_ptr<nav::Models::PopupParams>& params) {
  PopupView::Open(params);
  if (auto* rewarded = RewardedButtonBehaviour.Get())
    videoFinished_ = rewarded->VideoFinished().Subscribe(
        GetHandle(), [this](RewardedVideoResult result) { OnRewardedVideoFinished(result); });
  // The cast gives null for a missing request and for one of another type alike; the row then
  // stays unfilled and the button hidden.
  params_ = std::dynamic_pointer_cast<Models::RewardedUpgradePopupParams>(params);
  if (!params_) engine::Log::Error("The rewarded upgrade popup was opened without an upgrade; it grants nothing.");
  if (auto* row = UpgradeElement.Get(); row != nullptr && params_) row->SetData(params_->UpgradeData);
  // When the same view opens again, this also brings back the button that an earlier watched video
  // hid.
  if (auto* button = RewardedButton.Get()) button->SetActive(params_ != nullptr);
}

void RewardedUpgradePopup::ClosePopup() {
  PopupView::ClosePopup();
  Dispose();
}

void RewardedUpgradePopup::ClosePopupNow() {
  PopupView::ClosePopupNow();
  Dispose();
}

void RewardedUpgradePopup::Dispose() {
  videoFinished_.Reset();
  progressCompleted_.Reset();
}

void RewardedUpgradePopup::OnRewardedVideoFinished(RewardedVideoResult result) {
  // One grant per opening: the first watched video ends the offer.
  if (result != RewardedVideoResult::Watched || !videoFinished_ || !params_) return;
  // The empty subscription marks the grant as used; the test above reads it and turns a second
  // result away.
  videoFinished_.Reset();
  Elements::RewardedUpgradeElement* row = UpgradeElement.Get();
  if (row == nullptr) return;
  // Subscribed before the purchase, so a completion raised while OnUpgradeConfirmed is still
  // running is not missed.
  progressCompleted_ = row->ProgressAnimationCompleted().Subscribe(GetHandle(), [this] { OnProgressAnimationCompleted(); });
  if (auto* button = RewardedButton.Get()) button->SetActive(false);
  row->OnUpgradeConfirmed();
}

void RewardedUpgradePopup::OnProgressAnimationCompleted() {
  progressCompleted_.Reset();
  CoroutineController::DoAfterGivenTime(
      GetHandle(), kCloseDelay,
      [this] {
        // Only this popup: one closed meanwhile must not take another popup with it.
        if (auto* popups = nav::Nav::Popup(); popups != nullptr && popups->ActivePopupView() == this) popups->Close();
      },
      std::nullopt, false, true);
}

}  // namespace Game::Scripts::Views
