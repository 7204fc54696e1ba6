#pragma once

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "ui/CanvasLift.h"
#include "ui/tutorial/TutorialElement.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Views::Elements {

class UpgradeItemListElement;

/// The step that guides the purchase of one upgrade: once the upgrade panel is open, its rows are rebuilt
/// with the target upgrade offered for nothing, that row is lifted above the screen with a hand pointing
/// at its buy button, and a click on that button ends the step.
class BuyShootingUpgradeTutorial : public TutorialElement {
 public:
  /// The sorting order the target row is lifted to.
  static constexpr int kCanvasSortingOrder = 990;
  /// The content type of the panel the step waits for.
  static constexpr const char* kUpgradePanel = "UpgradePanel";

  /// The upgrade panel's list of rows (authored).
  engine::Ref<UpgradeItemListElement> UpgradeItemsContainer;
  /// The hand animation, moved onto the target row's button.
  engine::Ref<engine::GameObject> HandAnimationRoot;
  /// The row, in upgrade order, whose upgrade is offered for nothing (authored).
  int TargetUpgradeIndex = 0;

 protected:
  void InitiateTutorial() override;

 private:
  void StartTutorial();
  /// One physics step after the rows were rebuilt: lifts the target row and waits for its button.
  void GuideTargetRow();
  void CompleteTutorial();

  engine::Subscription panelOpened_;
  engine::Subscription targetClicked_;
  UI::CanvasLift lift_;
};

}  // namespace Game::Scripts::Views::Elements
