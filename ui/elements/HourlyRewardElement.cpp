/*
 * Pays a timed coin reward from two sources, a claim click and a watched video, which both end in
 * Grant. Grant starts the next cooldown, refreshes the layout and adds the coins. SetLayout picks
 * between three arrangements from the reward's status and the video claims used; it runs on
 * enabling, after each grant and when the shop reports a status change. The click and video
 * subscriptions last from creation to destruction, the status subscription only while enabled.
 */
#include "ui/elements/HourlyRewardElement.h"

#include <cmath>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/PremiumShopController.h"
#include "economy/UpgradeCalculations.h"
#include "economy/UpgradeController.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/stats/SaveBatch.h"
#include "services/PushNotificationController.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {
namespace {

using Controllers::PremiumShopController;
using Models::GameConfig;
using Models::PlayerData;

// Copies the anchored position alone, leaving size and anchors as they are; when either rectangle
// is gone, nothing moves.
void MoveTo(engine::ui::RectTransform* container, const engine::Ref<engine::ui::RectTransform>& target) {
  if (container == nullptr || target.Get() == nullptr) return;
  container->SetAnchoredPosition(target->AnchoredPosition());
}

}  // namespace

// As an example of the rounding, a raised amount of 112.5 pays 112 and one of 113.5 pays 114.
// OnEnable shows and Grant pays through this same method, so both follow one formula.
float HourlyRewardElement::RewardAmount() {
  const float raised = Controllers::UpgradeCalculations::ApplyIncomeUpgrade(
      static_cast<float>(GameConfig::Instance().PremiumRewardedCoinAmount.Get()),
      Controllers::UpgradeController::GetPlayerUpgrades().IncomeLevel());
  // nearbyint rounds halves to the even neighbour under the default rounding mode.
  return std::nearbyint(raised);
}

void HourlyRewardElement::OnCreate() {
  const engine::Handle owner = GetHandle();
  if (auto* video = AdRewardedButton.Get())
    videoFinished_ = video->VideoFinished().Subscribe(
        owner, [this](Qelvane::Models::RewardedVideoResult result) { OnVideoFinished(result); });
  if (ButtonElement* claim = ClaimButton.Get()) {
    claimClicked_ = claim->Clicked().Subscribe(owner, [this] { OnClaimClicked(); });
    claim->Init();
  }
  if (ButtonElement* ad = AdButton.Get()) ad->Init();
}

void HourlyRewardElement::OnDestroy() {
  videoFinished_.Reset();
  claimClicked_.Reset();
}

void HourlyRewardElement::OnEnable() {
  // Status changes go unheard while the element is disabled, so the layout is brought up to date
  // before subscribing again.
  SetLayout();
  if (engine::ui::Text* text = RewardText.Get()) text->SetText(engine::NumberFormat::FormatN0(RewardAmount()));
  // The new text can change the width of the amount, so its layout is rebuilt now instead of
  // waiting for a later pass.
  if (engine::ui::RectTransform* rect = CurrencyElementRect.Get()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  rewardActiveChanged_ =
      PremiumShopController::RewardActiveStatusChanged().Subscribe(GetHandle(), [this](bool) { SetLayout(); });
}

void HourlyRewardElement::OnDisable() { rewardActiveChanged_.Reset(); }

void HourlyRewardElement::SetLayout() {
  ButtonElement* claim = ClaimButton.Get();
  ButtonElement* ad = AdButton.Get();
  engine::GameObject* remaining = RemainingTimeObject.Get();
  engine::ui::RectTransform* container = RewardTextContainer.Get();
  if (PremiumShopController::IsRewardActive()) {
    // Both buttons are switched under the element's own key, here and below, so that showing and
    // hiding release and take the same lock.
    if (claim != nullptr) claim->SetActive(true, kLockKey);
    MoveTo(container, CurrencyElementClaimPosition);
    if (ad != nullptr) ad->SetActive(false, kLockKey);
    if (remaining != nullptr) remaining->SetActive(false);
    return;
  }
  // With a daily count of 3, the ad button shows at 0, 1 and 2 claims; at 3 it hides and the
  // amount moves to the position without a button. The remaining time shows in both cases.
  const bool videoLeft = PlayerData::RewardAdClaimCount() < GameConfig::Instance().PSDailyRewardCount.Get();
  if (ad != nullptr) ad->SetActive(videoLeft, kLockKey);
  if (remaining != nullptr) remaining->SetActive(true);
  MoveTo(container, videoLeft ? CurrencyElementAdPosition : CurrencyElementWithoutButtonPosition);
  if (claim != nullptr) claim->SetActive(false, kLockKey);
}

void HourlyRewardElement::OnClaimClicked() {
  // A second tap before the button hides must not pay the reward again.
  if (!PremiumShopController::IsRewardActive()) return;
  Grant(false);
}

void HourlyRewardElement::OnVideoFinished(Qelvane::Models::RewardedVideoResult result) {
  // Any other result leaves the claim count, the cooldown and the coins untouched.
  if (result == Qelvane::Models::RewardedVideoResult::Watched) Grant(true);
}

void HourlyRewardElement::Grant(bool byVideo) {
  // The coins, the claim count and the new end date land in one save.
  Qelvane::Plugins::QelStats::SaveBatch save;
  // Only video claims use up the daily count; a claim by button leaves it alone.
  if (byVideo) PlayerData::SetRewardAdClaimCount(PlayerData::RewardAdClaimCount() + 1);
  const engine::TimeSpan cooldown = GameConfig::Instance().PremiumRewardedCooldown();
  // The cooldown runs from the moment of the claim, not from the previous end date: a claim at
  // 14:20 with a one-hour cooldown ends at 15:20, however long the reward had been ready.
  PlayerData::SetRewardCooldownEndDate(engine::Time::UtcNow().Add(cooldown));
  // The notification gets the same time span as the end date, so the two must be changed together.
  Controllers::PushNotificationController::SendNotification("HourlyReward", cooldown);
  SetLayout();
  const float coins = RewardAmount();
  if (Controllers::GameController* hub = Controllers::GameController::Instance()) {
    hub->AddCoin(coins);
  } else {
    engine::Log::Error("HourlyRewardElement: there is no hub to add the coins through; they are added directly.");
    PlayerData::SetCurrencyAmount(PlayerData::CurrencyAmount() + coins);
  }
  // Comes after the coins are added, so that the requested save covers them along with the claim's
  // marks.
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
}

}  // namespace Game::Scripts::Views::Elements
