/*
 * Runs the guided purchase as a chain of callbacks. InitiateTutorial goes on at once or waits for
 * the panel, StartTutorial rebuilds the list, GuideTargetRow looks up the new row after a fixed
 * update, and a click on that row's button leads to CompleteTutorial. The subscriptions and the
 * lift are members because one callback sets them up and a later one releases them.
 */
#include "ui/tutorial/BuyShootingUpgradeTutorial.h"

#include <string>
#include <vector>

#include "economy/UpgradeController.h"
#include "economy/UpgradeItemElement.h"
#include "economy/UpgradeItemListElement.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Controllers::UpgradeController;
using Qelvane::Plugins::QelCoroutine::CoroutineController;

}  // namespace

void BuyShootingUpgradeTutorial::InitiateTutorial() {
  nav::PanelManager* panels = nav::Nav::Panel();
  // With no panel manager there is no opening to wait for, so the step starts at once.
  if (panels == nullptr || panels->CompareActiveContentType(kUpgradePanel)) {
    StartTutorial();
    return;
  }
  panelOpened_ = panels->Opened().Subscribe(GetHandle(), [this](const std::string& contentType) {
    if (contentType != kUpgradePanel) return;
    // Ends the wait at the first matching opening; otherwise each later one would run
    // StartTutorial again.
    panelOpened_.Reset();
    StartTutorial();
  });
}

void BuyShootingUpgradeTutorial::StartTutorial() {
  GetGameObject().SetActive(true);
  std::vector<Models::UpgradeData> offers = UpgradeController::Enumerate(UpgradeController::GetPlayerUpgrades());
  // Changes only this local list of offers. An index outside it, such as 3 with three offers,
  // leaves the prices alone, and the rows are still rebuilt.
  if (TargetUpgradeIndex >= 0 && TargetUpgradeIndex < static_cast<int>(offers.size())) {
    const Models::UpgradeData& target = offers[static_cast<size_t>(TargetUpgradeIndex)];
    offers[static_cast<size_t>(TargetUpgradeIndex)] =
        Models::UpgradeData(target.UpgradeId(), target.Level(), target.MaxLevel(), 0.0f, target.UpgradeMethod());
  }
  if (UpgradeItemListElement* list = UpgradeItemsContainer.Get()) {
    list->Dispose();
    list->Initialize(offers);
  }
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(), [this] { GuideTargetRow(); }, std::nullopt, true);
}

void BuyShootingUpgradeTutorial::GuideTargetRow() {
  UpgradeItemListElement* list = UpgradeItemsContainer.Get();
  UpgradeItemElement* row = list != nullptr ? list->Row(TargetUpgradeIndex) : nullptr;
  ButtonElement* button = row != nullptr ? row->GetGameObject().GetComponentInChildren<ButtonElement>() : nullptr;
  // A missing list, row or button ends up as null here, so nothing is lifted and Started is not
  // reported.
  if (button == nullptr) {
    std::string message = "BuyShootingUpgradeTutorial: the upgrade list has no row ";
    message += std::to_string(TargetUpgradeIndex);
    message += " with a buy button, so the step cannot be completed.";
    engine::Log::Error(message);
    return;
  }
  lift_.Lift(row->GetGameObject(), kCanvasSortingOrder);
  targetClicked_ = button->Clicked().Subscribe(GetHandle(), [this] { CompleteTutorial(); });
  if (engine::GameObject* hand = HandAnimationRoot.Get())
    hand->GetTransform().SetPosition(button->GetGameObject().GetTransform().Position());
  Started();
}

void BuyShootingUpgradeTutorial::CompleteTutorial() {
  GetGameObject().SetActive(false);
  targetClicked_.Reset();
  // The drop waits for a fixed update, while Completed is reported without waiting for it.
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(), [this] { lift_.Drop(); }, std::nullopt, true);
  Completed();
}

}  // namespace Game::Scripts::Views::Elements
