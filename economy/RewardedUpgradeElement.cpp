/*
 * Shows an upgrade offer with its level bar and description, and moves the bar when the upgrade is
 * obtained. SetData draws an offer with the bar at rest; OnUpgradeConfirmed buys it and, on
 * success, refills the row and runs the same StepBar from the old level to the new one.
 */
#include "economy/RewardedUpgradeElement.h"

#include <string>

#include "economy/UpgradeLevelBar.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Views::Elements {

void RewardedUpgradeElement::SetData(const Models::UpgradeData& viewData) {
  Fill(viewData);
  StepBar(viewData.Level(), viewData.Level(), false);
}

void RewardedUpgradeElement::Fill(const Models::UpgradeData& offer) {
  UpgradeItemElement::SetData(offer);
  UpgradeLevelBar::Fill(ProgressBar.Get(), ProgressText.Get(), offer);
  maxed_ = offer.Level() == offer.MaxLevel();
  if (engine::ui::Text* text = Description.Get()) {
    std::string term = "Upgrades/";
    term += offer.UpgradeId();
    term += "Desc";
    text->SetText(engine::Localization::Current().TranslateOrName(term));
  }
}

void RewardedUpgradeElement::StepBar(int start, int target, bool animate) {
  engine::ui::Slider* bar = ProgressBar.Get();
  // Holds a Ref and looks the row up again when called, since the animation may finish after the
  // row is gone.
  auto completed = [self = engine::Ref<RewardedUpgradeElement>(this)] {
    if (RewardedUpgradeElement* row = self.Get()) row->progressAnimationCompleted_.Raise();
  };
  // With no bar to move, completion is raised at once so that listeners are not left waiting.
  if (bar == nullptr) {
    completed();
    return;
  }
  const float to = static_cast<float>(target);
  if (!UpgradeLevelBar::IsFull(bar, to)) {
    bar->SetValue(static_cast<float>(start));
    UpgradeLevelBar::MoveValue(*bar, to, kBarStepSeconds, animate, completed);
    return;
  }
  // The start value is not applied here: the bar moves on from where it stands while it widens,
  // both over the same time.
  UpgradeLevelBar::Widen(*bar, SliderMaxSize, MaxingAnimTime, animate);
  UpgradeLevelBar::MoveValue(*bar, to, MaxingAnimTime, animate, completed);
}

void RewardedUpgradeElement::OnUpgradeConfirmed() {
  // Copied: the callback replaces the row's offer while the buy still reads the one it was handed.
  const Models::UpgradeData offer = Data();
  offer.Buy([self = engine::Ref<RewardedUpgradeElement>(this)](const Models::UpgradeData& after, bool upgraded) {
    RewardedUpgradeElement* row = self.Get();
    if (!upgraded || row == nullptr) return;
    // Read before Fill replaces the row's offer; for a step from 2 to 3 it would otherwise read 3,
    // and the bar would have no distance to move.
    const int oldLevel = row->Data().Level();
    row->Fill(after);
    row->StepBar(oldLevel, after.Level(), true);
  });
}

}  // namespace Game::Scripts::Views::Elements
