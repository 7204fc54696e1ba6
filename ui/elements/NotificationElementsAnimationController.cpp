/*
 * Passes one pulse permission around the badges that are currently shown. Badge events add to or
 * remove from activeElements_, and pulse step events count towards the end of a turn. A waiting
 * badge is held by this controller's key on its pulse; AdvanceTurn releases that key for the next
 * badge and restarts the step count. turn_ has to stay in step with activeElements_ whenever the
 * list changes.
 */
#include "ui/elements/NotificationElementsAnimationController.h"

#include <algorithm>
#include <iterator>

#include "framework/coroutine/CoroutineController.h"
#include "ui/animations/PulseAnimationBehaviour.h"
#include "ui/elements/NotificationElement.h"

namespace Game::Scripts::Views::Elements {

using Behaviours::PulseAnimationBehaviour;
using Qelvane::Plugins::QelCoroutine::CoroutineController;

void NotificationElementsAnimationController::OnCreate() {
  activeElements_.clear();
  for (const engine::Ref<NotificationElement>& ref : NotificationElements) {
    NotificationElement* badge = ref.Get();
    // Empty references are skipped here and in OnDestroy, so both loops treat the same list alike.
    if (badge == nullptr) continue;
    badge->Activated().Subscribe(this, &NotificationElementsAnimationController::OnElementActivated);
    if (PulseAnimationBehaviour* pulse = badge->Animator.Get()) {
      pulse->AnimationStepCompleted().Subscribe(this,
                                                &NotificationElementsAnimationController::OnAnimationStepCompleted);
    }
  }
}

void NotificationElementsAnimationController::OnDestroy() {
  for (const engine::Ref<NotificationElement>& ref : NotificationElements) {
    NotificationElement* badge = ref.Get();
    if (badge == nullptr) continue;
    badge->Activated().Unsubscribe(this, &NotificationElementsAnimationController::OnElementActivated);
    if (PulseAnimationBehaviour* pulse = badge->Animator.Get()) {
      pulse->AnimationStepCompleted().Unsubscribe(this,
                                                  &NotificationElementsAnimationController::OnAnimationStepCompleted);
    }
  }
}

void NotificationElementsAnimationController::OnElementActivated(NotificationElement* badge, bool shown) {
  auto found = std::find_if(activeElements_.begin(), activeElements_.end(),
                            [badge](const engine::Ref<NotificationElement>& ref) { return ref.Get() == badge; });
  if (shown) {
    // A repeated show keeps the badge's place in the order and adds no second entry.
    if (found != activeElements_.end()) return;
    activeElements_.emplace_back(badge);
    // A new badge is held at once; its pulse waits until AdvanceTurn releases the key.
    if (PulseAnimationBehaviour* pulse = badge->Animator.Get()) pulse->SetEnable(false, LockKey());
    // With no turn running, the first badge starts immediately: turn_ goes from -1 to (-1 + 1) % 1
    // = 0.
    if (turn_ == -1) AdvanceTurn();
    return;
  }
  if (found == activeElements_.end()) return;
  // Taken before the erase, which invalidates the iterator.
  const int index = static_cast<int>(std::distance(activeElements_.begin(), found));
  activeElements_.erase(found);
  if (activeElements_.empty()) {
    turn_ = -1;
  } else if (index == turn_) {
    AdvanceTurn();
  } else if (index < turn_) {
    // The badge with the turn moved down one place; keep pointing at it.
    --turn_;
  }
}

void NotificationElementsAnimationController::OnAnimationStepCompleted(PulseAnimationBehaviour* pulse) {
  // With StepCount 2, the first completed step returns here and the second ends the turn.
  if (++steps_ < StepCount) return;
  pulse->SetEnable(false, LockKey());
  CoroutineController::DoAfterGivenTime(GetHandle(), SwitchAnimationDelay, [this] { AdvanceTurn(); }, std::nullopt,
                                        false, true);
}

void NotificationElementsAnimationController::AdvanceTurn() {
  if (activeElements_.empty()) return;
  // Wraps at the end: with three badges, 2 is followed by 0. A lone badge gets its own turn again,
  // since (0 + 1) % 1 is 0.
  turn_ = (turn_ + 1) % static_cast<int>(activeElements_.size());
  steps_ = 0;
  NotificationElement* badge = activeElements_[static_cast<size_t>(turn_)].Get();
  if (badge == nullptr) return;
  if (PulseAnimationBehaviour* pulse = badge->Animator.Get()) pulse->SetEnable(true, LockKey());
}

const std::string& NotificationElementsAnimationController::LockKey() {
  // Built on first use and then kept, so holding and releasing use the same key.
  if (lockKey_.empty()) lockKey_ = std::to_string(GetInstanceId()) + "NotAnimationController";
  return lockKey_;
}

}  // namespace Game::Scripts::Views::Elements
