/*
 * Re-evaluates the upgrade badge whenever one of its inputs changes: the button's enabled state,
 * the coin balance or the tutorial's progress. Each source leads to ApplyCondition with the same
 * key, so the latest result replaces the previous one. The handlers are attached in OnEnable and
 * detached in OnDisable.
 */
#include "ui/elements/UpgradeNotificationElement.h"

#include <vector>

#include "core/models/PlayerData.h"
#include "economy/UpgradeController.h"
#include "flow/TutorialController.h"
#include "framework/stats/StatMap.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/tutorial/TutorialElement.h"

namespace Game::Scripts::Views::Elements {

using Controllers::TutorialController;
using Controllers::UpgradeController;
using Models::PlayerData;

void UpgradeNotificationElement::OnEnable() {
  NotificationElement::OnEnable();
  if (ButtonElement* button = Button.Get()) {
    buttonEnableChanged_ =
        button->EnableStatusChanged().Subscribe(GetHandle(), [this](bool) { ApplyCondition(kConditionKey); });
  }
  coinsChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "CurrencyAmount")
                      .Changed()
                      .Subscribe(GetHandle(), [this] { ApplyCondition(kConditionKey); });
  TutorialController::AddWaitingForTutorialHandler(this, &UpgradeNotificationElement::OnTutorialProgress);
  TutorialController::AddTutorialCompletedHandler(this, &UpgradeNotificationElement::OnTutorialProgress);
  // Sets the starting state, since the base OnEnable has cleared the lock and the handlers run
  // only on later changes.
  ApplyCondition(kConditionKey);
}

void UpgradeNotificationElement::OnDisable() {
  NotificationElement::OnDisable();
  buttonEnableChanged_.Reset();
  coinsChanged_.Reset();
  TutorialController::RemoveWaitingForTutorialHandler(this, &UpgradeNotificationElement::OnTutorialProgress);
  TutorialController::RemoveTutorialCompletedHandler(this, &UpgradeNotificationElement::OnTutorialProgress);
}

bool UpgradeNotificationElement::CheckCondition() {
  if (TutorialController::TutorialInProgress()) return false;
  const ButtonElement* button = Button.Get();
  // A badge with no button assigned skips this test.
  if (button != nullptr && !button->IsEnabled()) return false;
  const float coins = PlayerData::CurrencyAmount();
  // One match is enough. With 100 coins, an offer priced 100 at level 3 of 5 counts, while one at
  // level 5 of 5 does not, whatever its price.
  for (const Models::UpgradeData& offer : UpgradeController::Enumerate(UpgradeController::GetPlayerUpgrades()))
    if (offer.Price() <= coins && offer.Level() < offer.MaxLevel()) return true;
  return false;
}

void UpgradeNotificationElement::OnTutorialProgress(TutorialElement& step) {
  if (step.Info.Type == 0) ApplyCondition(kConditionKey);
}

}  // namespace Game::Scripts::Views::Elements
