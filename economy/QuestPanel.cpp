/*
 * Shows the current quests with a countdown, a coin counter and a renew button for as long as the
 * panel is open. Open takes the request, subscribes to QuestController and the popups, sets the
 * counter and builds the rows; Close undoes this. A finished row makes the controller claim, and
 * the claim comes back through OnQuestClaimed to move the counter. A watched video raises the
 * renew event, the controller replaces the set, and its refresh event rebuilds the rows.
 */
#include "economy/QuestPanel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/models/PlayerData.h"
#include "economy/QuestController.h"
#include "economy/QuestInfoBehaviour.h"
#include "economy/QuestPanelParams.h"
#include "economy/QuestProgress.h"
#include "economy/TaskBase.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/stats/StatMap.h"
#include "services/ads/AdController.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"
#include "ui/DynamicCurrencyBehaviour.h"

namespace Game::Scripts::Views::Panels {
namespace {

using Controllers::QuestController;
using Elements::QuestInfoBehaviour;
using Models::PlayerData;
using Qelvane::Controllers::AdController;
using Qelvane::Models::RewardedVideoResult;
using Qelvane::Plugins::QelNavigation::Nav;

constexpr const char* kCountdownTerm = "InGameTextsFetch/NewQuestsInText";
constexpr const char* kCountdownParameter = "REFRESHTIME";

}  // namespace

void QuestPanel::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) {
  PanelView::Open(params);
  if (engine::GameObject* renew = RenewContainer.Get()) renew->SetActive(true);
  questPanelParams_ = std::dynamic_pointer_cast<const Models::QuestPanelParams>(params);
  // The cast gives null for a missing request as well as for one of another type. The code below
  // and BuildRows read questPanelParams_ without a check, so it must be filled here.
  if (!questPanelParams_) {
    engine::Log::Error("QuestPanel: opened without a quest panel request; showing it as from the main menu.");
    questPanelParams_ = std::make_shared<Models::QuestPanelParams>();
  }
  if (QuestController* controller = QuestController::Instance()) {
    subscriptions_.push_back(
        controller->DailyQuestRefreshed().Subscribe(GetHandle(), [this](const Models::DailyQuest&) { RebuildRows(); }));
    subscriptions_.push_back(controller->DailyQuestExpired().Subscribe(GetHandle(), [this] { RebuildRows(); }));
    subscriptions_.push_back(
        controller->QuestCompleted().Subscribe(GetHandle(), [this](const Models::QuestProgress&) { RebuildRows(); }));
    subscriptions_.push_back(controller->QuestClaimed().Subscribe(
        GetHandle(), [this](const Models::QuestProgress& quest) { OnQuestClaimed(static_cast<float>(quest.Reward)); }));
  }
  if (auto* popups = Nav::Popup()) {
    subscriptions_.push_back(popups->Opened().Subscribe(GetHandle(), [this](const std::string&) { OnPopupOpened(); }));
    subscriptions_.push_back(popups->Closed().Subscribe(GetHandle(), [this](const std::string&) { OnPopupClosed(); }));
  }
  if (auto* renew = RenewButton.Get())
    subscriptions_.push_back(renew->VideoFinished().Subscribe(GetHandle(), [](RewardedVideoResult result) {
      // Any result other than Watched leaves the set as it is.
      if (result == RewardedVideoResult::Watched) renew_.Raise();
    }));

  // Progress by row index from before the match; BuildRows uses it as the starting point of each
  // row.
  currentQuestProgresses_ = questPanelParams_->PreviousProgress;
  changeAmount_ = 0;
  earnedAmountFromMatch_ = questPanelParams_->EarnedCoin;
  // The match's coins are counted up by the screens after this one.
  currentCoins_ = PlayerData::CurrencyAmount() - earnedAmountFromMatch_;
  if (UI::DynamicCurrencyBehaviour* counter = CurrencyElement.Get()) counter->SetCurrency(currentCoins_);
  BuildRows();

  if (AdController* ads = AdController::Find()) ads->ToggleBannerVisibility(true);
  if (auto* popups = Nav::Popup())
    allPopupsClosed_ = popups->AllPopupsClosed().Subscribe(GetHandle(), [] {
      if (AdController* ads = AdController::Find()) ads->ToggleBannerVisibility(true);
    });
  IsSuccess = false;
}

void QuestPanel::Close() {
  // Dropped before the rows are destroyed, so that no quest event builds new rows in a closing
  // panel.
  subscriptions_.clear();
  allPopupsClosed_.Reset();
  coinsFollowed_.Reset();
  earnedAmountFromMatch_ = 0.0f;
  DestroyRows();
  PanelView::Close();
  OnClosed();
}

void QuestPanel::BuildRows() {
  // Rows already present are kept as they are, so a refresh has to go through RebuildRows, which
  // clears them first.
  if (!quests_.empty() || !QuestsInfoTemplate) return;
  QuestController* controller = QuestController::Instance();
  if (controller == nullptr) return;
  const auto set = controller->CurrentDailyQuestProgresses();
  for (size_t i = 0; i < set.size(); ++i) {
    const Models::QuestProgress& quest = *set[i];
    engine::GameObject* row = QuestsInfoTemplate->Instantiate(QuestsContainerTransform.Get());
    auto* info = row != nullptr ? row->GetComponent<QuestInfoBehaviour>() : nullptr;
    if (info == nullptr) {
      engine::Log::Error("QuestPanel: the row template has no QuestInfoBehaviour; no rows are shown.");
      if (row != nullptr) engine::Object::Destroy(row);
      return;
    }
    const int target = static_cast<int>(quest.DisplayTarget());
    int total = target;
    int start = static_cast<int>(quest.DisplayProgress());
    // After a match the row starts from the earlier progress: a quest that went from 2 to 5 of 5
    // first shows "2/5" with a fill of 0.4, then grows to full. From the menu it starts at the
    // present progress.
    if (!questPanelParams_->FromMenu) {
      total = quest.Task ? static_cast<int>(quest.Task->TargetValue) : 0;
      // A set drawn since the match began has no earlier progress to start from.
      start = i < currentQuestProgresses_.size() ? currentQuestProgresses_[i] : start;
    }
    info->SetInitialValues(quest.Id, total, start, static_cast<int>(quest.Reward));
    info->SetFinalValues(static_cast<int>(quest.DisplayProgress()), target);
    // Comes after SetFinalValues, whose animation ends later: a completed but unclaimed quest
    // keeps the in-progress look until its fill is done, while a claimed one shows the claimed
    // look at once.
    info->ToggleRewardClaimContainers(quest.IsClaimed);
    quests_.emplace_back(row);
  }
}

void QuestPanel::RebuildRows() {
  DestroyRows();
  BuildRows();
}

void QuestPanel::DestroyRows() {
  for (const engine::Ref<engine::GameObject>& row : quests_)
    if (engine::GameObject* object = row.Get()) {
      // Hidden before the destroy call, so that an old row is out of view whenever its object
      // goes.
      object->SetActive(false);
      engine::Object::Destroy(object);
    }
  quests_.clear();
}

// The counter is first set to the amount reached so far, so that claims in quick succession each
// start from the right sum. From 460, a reward of 50 leads to 510; the match's 40 coins stay held
// back.
void QuestPanel::OnQuestClaimed(float reward) {
  UI::DynamicCurrencyBehaviour* counter = CurrencyElement.Get();
  if (counter != nullptr) counter->SetCurrency(currentCoins_);
  currentCoins_ += reward;
  if (counter != nullptr) counter->UpdateCurrency(currentCoins_);
}

// Follows the balance only while a popup is open. If it rises from 500 to 600 while currentCoins_
// is 460, changeAmount_ becomes 140, and OnPopupClosed sets the counter to 560 when 40 coins are
// held back.
void QuestPanel::OnPopupOpened() {
  coinsFollowed_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "CurrencyAmount")
                       .Changed()
                       .Subscribe(GetHandle(), [this] {
                         // Rounded, because a cast alone would turn a float difference just under
                         // a whole coin into one coin less.
                         changeAmount_ = static_cast<int>(std::lround(PlayerData::CurrencyAmount() - currentCoins_));
                       });
}

void QuestPanel::OnPopupClosed() {
  coinsFollowed_.Reset();
  // With no gain noted, the counter keeps what it shows.
  if (changeAmount_ <= 0) return;
  if (UI::DynamicCurrencyBehaviour* counter = CurrencyElement.Get())
    counter->SetCurrency(PlayerData::CurrencyAmount() - earnedAmountFromMatch_);
}

void QuestPanel::OnUpdate() {
  QuestController* controller = QuestController::Instance();
  if (controller == nullptr) return;
  const double remaining = std::max(0.0, controller->CurrentQuestTimer());
  // The fraction is cut off, so 3725.9 seconds become 3725 and read "01:02:05". Hours are not
  // wrapped at 24, while minutes and seconds wrap at 60.
  const auto seconds = static_cast<long long>(remaining);
  char time[32];
  std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  Controllers::GameController* hub = Controllers::GameController::Instance();
  // The time goes to the shared text parameters as well as to this panel's own text, each frame.
  if (hub != nullptr && hub->GlobalTextParameters() != nullptr)
    hub->GlobalTextParameters()->SetParameterValue(kCountdownParameter, time);
  if (engine::ui::Text* text = RemainingText.Get())
    text->SetText(engine::Localization::Current().TranslateOrName(kCountdownTerm, {{kCountdownParameter, time}}));
}

void QuestPanel::OkButton() {
  // After a match the panel only closes; from the menu, or without a request, it changes to the
  // main menu panel.
  if (questPanelParams_ && !questPanelParams_->FromMenu) {
    ClosePanel();
    return;
  }
  if (auto* panels = Nav::Panel())
    panels->ChangePanel(std::make_shared<Models::MainMenuPanelParams>(PlayerData::Level(), 0));
}

void QuestPanel::OnRenewClicked() {
  // The click only goes on to the video button; the set is renewed when that button reports a
  // watched video to the subscription made in Open.
  if (auto* renew = RenewButton.Get()) renew->OnClicked();
}

}  // namespace Game::Scripts::Views::Panels
