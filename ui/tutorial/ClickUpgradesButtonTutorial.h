#pragma once

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "ui/CanvasLift.h"
#include "ui/tutorial/TutorialElement.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// The step that guides the player to the main menu's Upgrades button: once no popup is open or waiting,
/// the button of each menu layout is lifted above the screen with a hand pointing at it, and a click on
/// either ends the step.
class ClickUpgradesButtonTutorial : public TutorialElement {
 public:
  /// The sorting order the target buttons are lifted to.
  static constexpr int kCanvasSortingOrder = 990;

  /// The Upgrades button in the menu's first and second layout.
  engine::Ref<ButtonElement> TargetButtonLayoutZero;
  engine::Ref<ButtonElement> TargetButtonLayoutOne;
  /// The hand pointing at each of them.
  engine::Ref<engine::GameObject> LayoutZeroHandAnim;
  engine::Ref<engine::GameObject> LayoutOneHandAnim;

 protected:
  void InitiateTutorial() override;

 private:
  /// Whether a popup is open or waits, or an overlay is open.
  static bool IsBlocked();
  void StartTutorial();
  void CompleteTutorial();

  engine::Subscription allPopupsClosed_;
  engine::Subscription clickedZero_;
  engine::Subscription clickedOne_;
  UI::CanvasLift liftZero_;
  UI::CanvasLift liftOne_;
};

}  // namespace Game::Scripts::Views::Elements
