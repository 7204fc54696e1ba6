/*
 * Waits until popups are out of the way, then guides a click on the Upgrades button in either menu
 * layout. InitiateTutorial picks between starting now and subscribing to the popup manager; both
 * ways lead to StartTutorial, which wires, points at and lifts the two buttons. CompleteTutorial
 * undoes this for both, whichever was clicked.
 */
#include "ui/tutorial/ClickUpgradesButtonTutorial.h"

#include "engine/core/GameObject.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Qelvane::Plugins::QelCoroutine::CoroutineController;

// Switches the hand off when its button is missing or inactive, so a layout that is not showing
// gets no hand.
void ShowHand(engine::GameObject* hand, const ButtonElement* target) {
  if (hand != nullptr) hand->SetActive(target != nullptr && target->GetGameObject().ActiveInHierarchy());
}

}  // namespace

bool ClickUpgradesButtonTutorial::IsBlocked() {
  if (nav::PopupManager* popups = nav::Nav::Popup())
    if (popups->ActiveView() != nullptr || !popups->IsQueueStackEmpty()) return true;
  nav::OverlayManager* overlays = nav::Nav::Overlay();
  return overlays != nullptr && overlays->ActiveView() != nullptr;
}

void ClickUpgradesButtonTutorial::InitiateTutorial() {
  nav::PopupManager* popups = nav::Nav::Popup();
  // Without a popup manager there is no event to wait for, so the step starts even under an open
  // overlay.
  if (!IsBlocked() || popups == nullptr) {
    StartTutorial();
    return;
  }
  allPopupsClosed_ = popups->AllPopupsClosed().Subscribe(GetHandle(), [this] {
    allPopupsClosed_.Reset();
    StartTutorial();
  });
}

void ClickUpgradesButtonTutorial::StartTutorial() {
  GetGameObject().SetActive(true);
  ButtonElement* zero = TargetButtonLayoutZero.Get();
  ButtonElement* one = TargetButtonLayoutOne.Get();
  // Either button may be null; the other one is enough to finish the step.
  if (zero != nullptr) clickedZero_ = zero->Clicked().Subscribe(GetHandle(), [this] { CompleteTutorial(); });
  if (one != nullptr) clickedOne_ = one->Clicked().Subscribe(GetHandle(), [this] { CompleteTutorial(); });
  ShowHand(LayoutZeroHandAnim.Get(), zero);
  ShowHand(LayoutOneHandAnim.Get(), one);
  // The engine's raycasts already follow canvas sorting, so the lifted canvas alone takes the touches.
  if (zero != nullptr) liftZero_.Lift(zero->GetGameObject(), kCanvasSortingOrder);
  if (one != nullptr) liftOne_.Lift(one->GetGameObject(), kCanvasSortingOrder);
  Started();
}

void ClickUpgradesButtonTutorial::CompleteTutorial() {
  GetGameObject().SetActive(false);
  // Both subscriptions go at the first click, so the other button cannot complete the step again.
  clickedZero_.Reset();
  clickedOne_.Reset();
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [this] {
        liftZero_.Drop();
        liftOne_.Drop();
      },
      std::nullopt, true);
  Completed();
}

}  // namespace Game::Scripts::Views::Elements
