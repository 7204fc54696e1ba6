/*
 * Keeps an arrow at the front of a level bar's fill by copying the bar's ArrowPos, once on enable
 * and on every frame while a coroutine runs. Level bar events drive it: an animation start
 * launches the coroutine, a filled bar snaps the arrow without ending it, and the end-arrow event
 * ends it and snaps once more.
 */
#include "ui/ArrowBehaviour.h"

#include "engine/ui/RectTransform.h"
#include "framework/coroutine/CoroutineController.h"
#include "ui/LevelBarElement.h"

namespace Game::Scripts::UI {
namespace {

using Qelvane::Plugins::QelCoroutine::CoroutineController;

}  // namespace

void ArrowBehaviour::OnCreate() {
  // These events belong to the class, not to the bar in LevelBar, which supplies the position
  // alone.
  LevelBarElement::LevelBarAnimationStarted().Subscribe(this, &ArrowBehaviour::OnLevelBarAnimationStarted);
  LevelBarElement::BarFilled().Subscribe(this, &ArrowBehaviour::OnBarFilled);
  LevelBarElement::EndArrowSynched().Subscribe(this, &ArrowBehaviour::OnEndArrowSynched);
}

void ArrowBehaviour::OnDestroy() {
  LevelBarElement::LevelBarAnimationStarted().Unsubscribe(this, &ArrowBehaviour::OnLevelBarAnimationStarted);
  LevelBarElement::BarFilled().Unsubscribe(this, &ArrowBehaviour::OnBarFilled);
  LevelBarElement::EndArrowSynched().Unsubscribe(this, &ArrowBehaviour::OnEndArrowSynched);
}

// Snaps once; a follow cut off by OnDisable is not resumed here but at the next animation start.
void ArrowBehaviour::OnEnable() { SynchArrowPosToLevelBar(); }

void ArrowBehaviour::OnDisable() { StopArrowMovement(); }

void ArrowBehaviour::StartArrowMovement() {
  CoroutineController::StartCoroutine(GetHandle(), Follow(), arrowCoroutine_);
}

void ArrowBehaviour::StopArrowMovement() {
  if (CoroutineController::IsCoroutineRunning(arrowCoroutine_)) CoroutineController::StopCoroutine(arrowCoroutine_);
}

void ArrowBehaviour::SynchArrowPosToLevelBar() {
  LevelBarElement* bar = LevelBar.Get();
  if (bar == nullptr) return;
  engine::ui::RectTransform& rect = Rect();
  // With the default offset of 6, an ArrowPos of 100 gives x = 106; y is written back unchanged.
  rect.SetAnchoredPosition({bar->ArrowPos() + OffsetArrow, rect.AnchoredPosition().y});
}

engine::ui::RectTransform& ArrowBehaviour::Rect() {
  if (engine::ui::RectTransform* rect = rect_.Get()) return *rect;
  engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(GetGameObject());
  rect_ = &rect;
  return rect;
}

void ArrowBehaviour::OnLevelBarAnimationStarted() { StartArrowMovement(); }

void ArrowBehaviour::OnEndArrowSynched() {
  StopArrowMovement();
  SynchArrowPosToLevelBar();
}

void ArrowBehaviour::OnBarFilled() { SynchArrowPosToLevelBar(); }

engine::Routine ArrowBehaviour::Follow() {
  for (;;) {
    // Snaps before yielding, so the first run already places the arrow. The loop has no exit and
    // relies on StopArrowMovement.
    SynchArrowPosToLevelBar();
    co_yield engine::NextFrame{};
  }
}

}  // namespace Game::Scripts::UI
