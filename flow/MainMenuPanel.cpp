/*
 * Prepares the home screen from its request and the saved player data, and turns button clicks
 * into an event, a popup or a panel change. Open sets the level bar and the button visibility
 * before the base class opens the panel, and counts up the bonus after it. Navigation managers,
 * the ad controller and authored widgets are looked up at each use, and a missing one just skips
 * its step.
 */
#include "flow/MainMenuPanel.h"

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "economy/CustomizationPanelParams.h"
#include "economy/QelRewardsController.h"
#include "economy/QuestPanelParams.h"
#include "economy/UpgradeController.h"
#include "economy/UpgradePanelParams.h"
#include "leagues/LeaderboardPopupParams.h"
#include "services/ads/AdController.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/LevelBarElement.h"

namespace Game::Scripts::Views::Panels {
namespace {

using Models::PlayerData;
using Qelvane::Controllers::AdController;

}  // namespace

UI::DynamicCurrencyBehaviour* MainMenuPanel::GetCurrencyElement() { return CurrencyBehaviour.Get(); }

void MainMenuPanel::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) {
  if (AdController* ads = AdController::Find()) ads->ToggleBannerVisibility(true);
  // Each AllPopupsClosed event asks for the banner again while the menu is open. Close resets the
  // subscription, so popups closed over a later screen do not bring the banner back from here.
  if (auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup())
    allPopupsClosed_ =
        popups->AllPopupsClosed().Subscribe(GetHandle(), [] {
          if (AdController* ads = AdController::Find()) ads->ToggleBannerVisibility(true);
        });

  // The cast gives null both for an empty pointer and for another kind of request; either way the
  // menu still opens, with the fallback values below.
  const auto* request = dynamic_cast<const Models::MainMenuPanelParams*>(params.get());
  if (request == nullptr) engine::Log::Error("MainMenuPanel: opened without a main-menu request; level 1, no bonus.");
  const int playerLevel = request != nullptr ? request->PlayerLevel : 1;
  const int bonusCoins = request != nullptr ? request->BonusCoinAmount : 0;

  if (UI::LevelBarElement* bar = LevelBarElement.Get())
    bar->SetValues(playerLevel, PlayerData::WinCountAtCurrentWorld(), PlayerData::World());
  // Below the required level the container keeps whatever active state it already has: at level 2
  // it is left alone, at level 3 it follows LeaderboardEnabled.
  if (engine::GameObject* leagues = LeaderboardButtonContainer.Get();
      leagues != nullptr && PlayerData::Level() >= kLeaderboardButtonLevel)
    leagues->SetActive(Models::GameConfig::Instance().LeaderboardEnabled);
  if (engine::GameObject* upgrades = UpgradeButtonContainer.Get())
    upgrades->SetActive(Controllers::UpgradeController::Initialized());
  if (engine::GameObject* quests = QuestButton.Get()) quests->SetActive(Models::GameConfig::Instance().QuestsEnabled);

  PanelView::Open(params);
  IsSuccess = false;
  // The counter shows the balance as it is when it comes on screen, so the bonus is counted once it is there.
  if (UI::DynamicCurrencyBehaviour* counter = CurrencyBehaviour.Get(); counter != nullptr && bonusCoins >= 1) {
    // The saved balance already includes the bonus, so the counter first steps back by it. With
    // 120 coins saved and a bonus of 20 it is set to 100 and then updated to 120; the balance
    // itself is not changed.
    const float coins = PlayerData::CurrencyAmount();
    counter->SetCurrency(coins - static_cast<float>(bonusCoins));
    counter->UpdateCurrency(coins);
  }
}

void MainMenuPanel::Close() {
  PanelView::Close();
  allPopupsClosed_.Reset();
  OnClosed();
  if (UI::LevelBarElement* bar = LevelBarElement.Get())
    if (engine::GameObject* shown = bar->LevelBarParentObject.Get()) shown->SetActive(false);
}

void MainMenuPanel::OnPlayButtonClicked() { playButtonClicked_.Raise(); }

void MainMenuPanel::OnLeaderboardButtonClicked() {
  Qelvane::Plugins::QelRewards::QelRewardsController::NotifyRewards();
  if (auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup())
    popups->Register(std::make_shared<Models::LeaderboardPopupParams>());
}

void MainMenuPanel::OnCustomizationButtonClicked() {
  if (auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel())
    panels->ChangePanel(std::make_shared<Models::CustomizationPanelParams>(Models::CustomizationTypes::Hat, 1.0f));
}

void MainMenuPanel::OnUpgradeButtonClicked() {
  using Controllers::UpgradeController;
  if (auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel())
    panels->ChangePanel(std::make_shared<Models::UpgradePanelParams>(
        UpgradeController::Enumerate(UpgradeController::GetPlayerUpgrades())));
}

void MainMenuPanel::OnQuestButtonClicked() {
  if (auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel())
    panels->ChangePanel(std::make_shared<Models::QuestPanelParams>());
}

}  // namespace Game::Scripts::Views::Panels
