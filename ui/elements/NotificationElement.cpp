/*
 * Turns the state of a keyed lock into what the badge shows: SetActive takes or releases a key,
 * and the lock's change event drives the image, the pulse and the Activated event. Initialize
 * makes that subscription, so each entry point checks initialized_ first.
 */
#include "ui/elements/NotificationElement.h"

#include "engine/ui/Image.h"
#include "ui/animations/PulseAnimationBehaviour.h"

namespace Game::Scripts::Views::Elements {

void NotificationElement::SetActive(bool active, const std::string& hash) {
  // SetActive may arrive before OnCreate; the flag keeps the handler from being subscribed twice.
  if (!initialized_) Initialize();
  locker_.Lock(!active, hash);
}

void NotificationElement::OnCreate() {
  if (!initialized_) Initialize();
}

void NotificationElement::OnDestroy() {
  locker_.LockStatusChanged().Unsubscribe(this, &NotificationElement::OnLockStatusChanged);
}

void NotificationElement::OnEnable() {
  if (!initialized_) Initialize();
  locker_.Clear();
}

void NotificationElement::Initialize() {
  locker_.LockStatusChanged().Subscribe(this, &NotificationElement::OnLockStatusChanged);
  initialized_ = true;
}

void NotificationElement::OnLockStatusChanged(bool locked) {
  if (engine::ui::Image* image = NotificationImage.Get()) image->SetEnabled(!locked);
  if (Behaviours::PulseAnimationBehaviour* pulse = Animator.Get()) {
    pulse->SetEnable(!locked, std::to_string(GetInstanceId()));
  }
  activated_.Raise(this, !locked);
}

}  // namespace Game::Scripts::Views::Elements
