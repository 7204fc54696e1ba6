/*
 * Shows one reward and pays it in coins when the player confirms. OpenPopup checks the request,
 * starts the grow-in animation and passes the request to the base's InitializePopup, while the
 * overrides here supply title, message and amount. ConfirmAndClose runs Grant, which takes the
 * reward from the base, claims its saved record and adds the coins. The request stays in params_,
 * where Grant reads it and a language change finds it to build the views again.
 */
#include "ui/popups/ClaimRewardPopup.h"

#include "core/models/navparams/GameRewardPopupParams.h"
#include "economy/QelRewardPopupParams.h"
#include "economy/QelRewardsController.h"
#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenShortcuts.h"
#include "flow/GameController.h"
#include "framework/utility/NumberExtensions.h"
#include "leagues/LeaderboardData.h"
#include "leagues/LeagueReward.h"
#include "leagues/NotificationReward.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views {
namespace {

namespace rewards = Qelvane::Plugins::QelRewards;
using Qelvane::Plugins::QelLeaderboard::LeaderboardModes;
using Qelvane::Plugins::QelLeaderboard::LeagueReward;
using Qelvane::Plugins::QelLeaderboard::NotificationReward;
using Qelvane::Plugins::QelNavigation::Models::PopupParams;

constexpr float kShrunkScale = 0.3f;
constexpr float kOpenScale = 0.95f;
constexpr float kOpenSeconds = 0.3f;

// The values of SourceType that have texts of their own; any other source gets the fixed English
// lines, unless the request overrides them.
constexpr int kNotificationSource = 0;
constexpr int kLeagueSource = 1;

using Models::NavParams::GameRewardPopupParams;

// Gives the texts a game request brings along, or null when the request is of another type or
// brings none. The result points into the request, so it must not be kept longer than that.
const GameRewardPopupParams::PopupTextViewContent* Override(const rewards::QelRewardPopupParams& params) {
  const auto* game = dynamic_cast<const GameRewardPopupParams*>(&params);
  return game != nullptr && game->ContentOverride() ? &*game->ContentOverride() : nullptr;
}

std::string Translate(const char* term) { return engine::Localization::Current().TranslateOrName(term); }

}  // namespace

bool ClaimRewardPopup::OpenPopup(const std::shared_ptr<PopupParams>& params) {
  auto rewardParams = std::dynamic_pointer_cast<rewards::QelRewardPopupParams>(params);
  if (!rewardParams) {
    engine::Log::Error("The reward popup was opened without a reward; it shows nothing to claim.");
    return PopupView::OpenPopup(params);
  }
  Open(params);
  languageChanged_ = engine::Localization::Current().LanguageChanged().Subscribe([this] { OnLocalize(); });
  SetCloseButtonVisibility(false);
  // Not pressable until it has grown in.
  if (auto* claim = ClaimButton.Get()) claim->SetInteractable(false);
  // Runs at the end of either animation. It goes through a Ref and checks it, as the popup may be
  // gone by then.
  auto opened = [self = engine::Ref<ClaimRewardPopup>(this)] {
    if (ClaimRewardPopup* popup = self.Get()) {
      popup->OnOpened();
      popup->SetCloseButtonVisibility(true);
    }
  };
  // A custom animation has to call the callback itself when it ends; otherwise OnOpened is not
  // reached from here and the close button stays hidden.
  if (params->CustomOpeningAnimation) {
    params->CustomOpeningAnimation(GetGameObject(), opened);
  } else {
    // The OutBack ease runs a little past 0.95 before it settles there.
    GetTransform().SetLocalScale(engine::Vector3(kShrunkScale));
    engine::tween::ScaleUniform(GetTransform(), kOpenScale, kOpenSeconds)
        .SetEase(engine::tween::Ease::OutBack)
        .SetTarget(*this)
        .OnComplete(opened);
  }
  // Kept for a language change, which shows the same request again.
  params_ = std::move(rewardParams);
  InitializePopup(*params_);
  return true;
}

void ClaimRewardPopup::ConfirmAndClose() {
  // Grant may return without paying, and the popup closes all the same.
  Grant();
  QelRewardPopupBase::ConfirmAndClose();
}

void ClaimRewardPopup::Grant() {
  auto* hub = Controllers::GameController::Instance();
  if (hub == nullptr || !params_) {
    engine::Log::Error("The reward popup has no hub to pay its reward; the reward is kept for later.");
    return;
  }
  std::optional<rewards::RewardData> reward = TakeReward();
  // Without a reward to take, neither the claim nor the payment below is tried.
  if (!reward) return;
  // The claim's mark comes first: AddCoin saves and flushes, so the mark and the coins land in the same save.
  if (params_->FromSavedList && !rewards::QelRewardsController::ClaimReward(reward->GetId())) {
    // Only a reward from the saved list can end here; for the others the condition stops at its
    // first half and no claim is made.
    engine::Log::Warning("The reward " + reward->GetId() + " was claimed already; nothing is paid again.");
    return;
  }
  // The payload's type decides the amount: a league reward pays its Coin value, a notification
  // reward its Soft value.
  int coins = 0;
  if (const auto* league = dynamic_cast<const LeagueReward*>(reward->CustomReward.get())) {
    coins = league->Coin();
  } else if (const auto* notification = dynamic_cast<const NotificationReward*>(reward->CustomReward.get())) {
    coins = notification->Soft();
  } else {
    engine::Log::Error("The reward " + reward->GetId() + " has no payload the game pays; it is claimed unpaid.");
    return;
  }
  engine::Log::Info("Paying the reward " + reward->GetId() + ": " + std::to_string(coins) + " coins");
  hub->AddCoin(static_cast<float>(coins));
}

std::string ClaimRewardPopup::GetRewardFormatted(int reward) {
  using namespace Helpers::Extensions;
  // An amount of 1270 is floored to 1200 and shortened to 1.2k. Only the display is rounded: Grant
  // adds the payload's full 1270.
  return NumberExtensions::GetFormattedValue(NumberExtensions::FloorToHundreds(reward));
}

std::string ClaimRewardPopup::GetTitleText(const rewards::QelRewardPopupParams& params) {
  if (const auto* content = Override(params)) return content->Title;
  const rewards::RewardData& reward = params.Reward();
  if (reward.SourceType == kNotificationSource) return Translate(kNotificationTitleTerm);
  if (reward.SourceType != kLeagueSource) return "You earned...";
  const auto* league = dynamic_cast<const LeagueReward*>(reward.CustomReward.get());
  if (league == nullptr) return "Reward";
  // A mode outside these three leaves the switch and gets the plain title below it.
  switch (static_cast<LeaderboardModes>(league->Mode())) {
    case LeaderboardModes::League: return Translate(kLeagueCompletedTerm);
    case LeaderboardModes::Regional: return Translate(kRegionalLeagueCompletedTerm);
    case LeaderboardModes::General: return Translate(kGlobalLeagueCompletedTerm);
  }
  return "Reward";
}

std::string ClaimRewardPopup::GetMessageText(const rewards::QelRewardPopupParams& params) {
  if (const auto* content = Override(params)) return content->Message;
  const rewards::RewardData& reward = params.Reward();
  if (reward.SourceType == kNotificationSource) return Translate(kNotificationMessageTerm);
  const auto* league = dynamic_cast<const LeagueReward*>(reward.CustomReward.get());
  // Differs from the title here: a league source without a league payload shares the line of the
  // unknown sources instead of getting one of its own.
  if (reward.SourceType != kLeagueSource || league == nullptr) return "You earned...";
  const std::string rank = std::to_string(league->Rank());
  auto* hub = Controllers::GameController::Instance();
  if (hub != nullptr && hub->GlobalTextParameters() != nullptr)
    hub->GlobalTextParameters()->SetParameterValue("Rank", rank);
  // The rank is also passed directly, so the message does not depend on a hub being there to hold
  // the global parameter.
  return engine::Localization::Current().TranslateOrName(kLeagueRankTerm, {{"Rank", rank}});
}

void ClaimRewardPopup::Close() {
  QelRewardPopupBase::Close();
  // Dropped here and in ClosePopupNow, so that neither way of closing leaves a language change
  // able to rebuild the views.
  languageChanged_.Reset();
}

void ClaimRewardPopup::ClosePopupNow() {
  QelRewardPopupBase::ClosePopupNow();
  languageChanged_.Reset();
}

void ClaimRewardPopup::OnLocalize() {
  // With no current reward there is nothing on show to translate.
  if (!params_ || !CurrentReward()) return;
  // The old views go first, because InitializePopup runs again for the same request.
  DisposeRewardViews();
  InitializePopup(*params_);
}

}  // namespace Game::Scripts::Views
