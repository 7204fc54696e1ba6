/*
 * Offers coins for a rewarded video and pays them at most once per opening. Opening subscribes to
 * the video button, shows or hides the offer by the claims left, publishes the coin figure and
 * then writes the texts. When the button reports a watched video, the claim is counted first and
 * the coins are added after it, through the hub when there is one. The video subscription doubles
 * as the mark that this opening's claim is still open, so paying and closing both reset it.
 */
#include "ui/popups/NotEnoughCoinsPopup.h"

#include <cmath>
#include <string>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/NotEnoughCoinsPopupParams.h"
#include "economy/UpgradeCalculations.h"
#include "economy/UpgradeController.h"
#include "engine/base/Culture.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/stats/SaveBatch.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"

namespace Game::Scripts::Views {
namespace {

using Models::GameConfig;
using Models::PlayerData;
using Qelvane::Models::RewardedVideoResult;
using Qelvane::Plugins::QelNavigation::Models::PopupParams;

}  // namespace

// Worked out anew on each call from the current setting and income level; nothing is cached
// between showing and paying. A result of 162.5 becomes 162, while 163.5 becomes 164.
int NotEnoughCoinsPopup::RewardAmount() {
  const float coins = Controllers::UpgradeCalculations::ApplyIncomeUpgrade(
      static_cast<float>(GameConfig::Instance().PremiumRewardedCoinAmount.Get()),
      Controllers::UpgradeController::GetPlayerUpgrades().IncomeLevel());
  // nearbyint rounds halves to the even neighbour under the default rounding mode.
  return static_cast<int>(std::nearbyint(coins));
}

// The comparison is strict: with a daily count of 3, used counts 0 to 2 leave a claim and 3 does
// not.
bool NotEnoughCoinsPopup::HasFreeClaimLeft() {
  return PlayerData::UsedDailyFreeCount() < GameConfig::Instance().PSDailyFreeCoinCount.Get();
}

bool NotEnoughCoinsPopup::OpenPopup(const std::shared_ptr<PopupParams>& params) {
  // The cast gives null for a request of another type as well as for none. Opening goes on either
  // way, since the offer reads nothing from the request.
  parameters_ = std::dynamic_pointer_cast<Models::NotEnoughCoinsPopupParams>(params);
  if (!parameters_) engine::Log::Error("The not-enough-coins popup was opened without a price; it offers only coins.");
  PrepareVideoOffer();
  ShowOfferTexts();
  return PopupView::OpenPopup(params);
}

void NotEnoughCoinsPopup::PrepareVideoOffer() {
  if (auto* rewarded = RewardedVideoButton.Get()) {
    // A fresh subscription also renews the claim for this opening. Without a button it is not set,
    // and RewardedVideoFinished pays nothing while it is empty.
    videoFinished_ = rewarded->VideoFinished().Subscribe(
        GetHandle(), [this](RewardedVideoResult result) { RewardedVideoFinished(result); });
  }
  // Set in both directions, because a claim paid in an earlier opening left the container hidden.
  if (engine::GameObject* container = RewardedCoinsContainer.Get()) container->SetActive(HasFreeClaimLeft());
  const std::string coins = engine::NumberFormat::FormatN(RewardAmount(), 0, engine::Culture::Device());
  auto* hub = Controllers::GameController::Instance();
  if (hub != nullptr && hub->GlobalTextParameters() != nullptr)
    hub->GlobalTextParameters()->SetParameterValue("coins", coins);
}

void NotEnoughCoinsPopup::ShowOfferTexts() {
  engine::Localization& localization = engine::Localization::Current();
  // Given with the call too, so that the texts read right also where no hub holds the global parameters.
  const engine::TextParameters parameters{
      {"coins", engine::NumberFormat::FormatN(RewardAmount(), 0, engine::Culture::Device())}};
  if (auto* first = GetRewardedCoinsFirst.Get()) first->SetText(localization.TranslateOrName(kFirstPartTerm, parameters));
  if (auto* second = GetRewardedCoinsSecond.Get())
    second->SetText(localization.TranslateOrName(kSecondPartTerm, parameters));
}

// Once Dispose has run, a video that finishes late finds no subscription and pays nothing.
void NotEnoughCoinsPopup::ClosePopup() {
  PopupView::ClosePopup();
  Dispose();
}

void NotEnoughCoinsPopup::ClosePopupNow() {
  PopupView::ClosePopupNow();
  Dispose();
}

void NotEnoughCoinsPopup::Dispose() { videoFinished_.Reset(); }

void NotEnoughCoinsPopup::RewardedVideoFinished(RewardedVideoResult result) {
  // One claim per opening, and never past today's count (another popup may have used the last one).
  if (result != RewardedVideoResult::Watched || !videoFinished_ || !HasFreeClaimLeft()) return;
  // Reset before paying, so a second result in the same opening stops at the check above.
  videoFinished_.Reset();
  if (engine::GameObject* container = RewardedCoinsContainer.Get()) container->SetActive(false);
  const int amount = RewardAmount();
  // The coins and the claim's count land in one save, flushed now.
  Qelvane::Plugins::QelStats::SaveBatch save;
  PlayerData::SetUsedDailyFreeCount(PlayerData::UsedDailyFreeCount() + 1);
  if (auto* hub = Controllers::GameController::Instance()) {
    hub->AddCoin(static_cast<float>(amount));
    return;
  }
  engine::Log::Error("NotEnoughCoinsPopup: there is no hub to add " + std::to_string(amount) +
                     " coins through; they are added to the balance directly.");
  // The claim is already counted here, so the coins must still be paid or the player would lose it
  // for nothing.
  PlayerData::SetCurrencyAmount(PlayerData::CurrencyAmount() + static_cast<float>(amount));
  Qelvane::Plugins::QelStats::SaveBatch::SaveNow();
}

}  // namespace Game::Scripts::Views
