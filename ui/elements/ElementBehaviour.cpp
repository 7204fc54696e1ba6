/*
 * Turns changes of two keyed locks into visibility and enabled state. SetActive and SetEnable act
 * at once when asked to switch on with nothing locked; otherwise they change a key in the matching
 * locker, whose status event comes back through the OnLocker handlers to InternalActive or
 * InternalEnable. These methods and the two that clear locks run Initialize first when needed,
 * because without its subscriptions a lock change would have no effect on the element.
 */
#include "ui/elements/ElementBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/animations/ActivationAnimationBehaviour.h"

namespace Game::Scripts::Views::Elements {

engine::GameObject* ElementBehaviour::Container() const { return container_.Get(); }

engine::ui::RectTransform* ElementBehaviour::ContainerRect() const { return containerRect_.Get(); }

void ElementBehaviour::SetContainer(engine::GameObject* container) {
  container_ = container;
  containerRect_ = container != nullptr ? &engine::ui::RectTransform::Of(*container) : nullptr;
}

bool ElementBehaviour::IsActive() const {
  const engine::GameObject* container = container_.Get();
  return container != nullptr && container->ActiveSelf();
}

void ElementBehaviour::OnCreate() {
  // SetActive, SetEnable or a clear may already have run the set-up before creation, and it must
  // run once only.
  if (!initialized_) Initialize();
}

void ElementBehaviour::OnDestroy() {
  activeLockToken_.Reset();
  enableLockToken_.Reset();
}

void ElementBehaviour::Initialize() {
  initialized_ = true;
  if (ActivationAnimator.Get() == nullptr) ActivationAnimator = GetComponent<Behaviours::ActivationAnimationBehaviour>();
  activeLockToken_ = lockerActive_.LockStatusChanged().Subscribe(
      GetHandle(), [this](bool locked) { OnLockerActiveStatusChanged(locked); });
  enableLockToken_ = lockerEnable_.LockStatusChanged().Subscribe(
      GetHandle(), [this](bool locked) { OnLockerEnableStatusChanged(locked); });
}

const std::string& ElementBehaviour::KeyOr(Utility::Locker& locker, const std::optional<std::string>& key) {
  return key.has_value() ? *key : locker.LockKeyDefault();
}

void ElementBehaviour::SetActive(bool active, const std::optional<std::string>& key, bool animate) {
  if (!initialized_) Initialize();
  // Stored before the locker is touched, because InternalActive reads it when the status event
  // arrives.
  AnimateActivation = animate;
  if (active && !lockerActive_.IsLocked()) {
    InternalActive(true);
    return;
  }
  // With keys "a" and "b" both hiding the container, SetActive(true, "a") releases only "a"; the
  // container stays hidden until "b" is released too.
  lockerActive_.Lock(!active, KeyOr(lockerActive_, key));
}

void ElementBehaviour::SetEnable(bool enable, const std::optional<std::string>& key) {
  if (!initialized_) Initialize();
  if (enable && !lockerEnable_.IsLocked()) {
    InternalEnable(true);
    return;
  }
  lockerEnable_.Lock(!enable, KeyOr(lockerEnable_, key));
}

void ElementBehaviour::ClearActiveLocks() {
  if (!initialized_) Initialize();
  AnimateActivation = false;
  lockerActive_.Clear();
}

void ElementBehaviour::ClearEnableLocks() {
  if (!initialized_) Initialize();
  lockerEnable_.Clear();
}

void ElementBehaviour::OnLockerActiveStatusChanged(bool locked) { InternalActive(!locked); }

void ElementBehaviour::OnLockerEnableStatusChanged(bool locked) { InternalEnable(!locked); }

void ElementBehaviour::InternalEnable(bool enable) {
  SetEnabled(enable);
  enableStatusChanged_.Raise(enable);
}

void ElementBehaviour::InternalActive(bool active) {
  Behaviours::ActivationAnimationBehaviour* animator = ActivationAnimator.Get();
  if (animator == nullptr || !AnimateActivation) {
    if (engine::GameObject* container = container_.Get()) container->SetActive(active);
    activationStatusChanged_.Raise(active);
    return;
  }
  // A show needs the container active before the animation starts. A hide leaves it active until
  // OnActivationAnimationEnd, or the animation would not be seen.
  if (active) {
    if (engine::GameObject* container = container_.Get()) container->SetActive(true);
  }
  // The callback holds a Ref rather than the raw pointer, so if the element is gone when the
  // animation ends, nothing is called.
  engine::Ref<ElementBehaviour> self = this;
  animator->Animate(active, [self, active] {
    if (ElementBehaviour* element = self.Get()) element->OnActivationAnimationEnd(active);
  });
}

void ElementBehaviour::OnActivationAnimationEnd(bool active) {
  if (engine::GameObject* container = container_.Get()) container->SetActive(active);
  activationStatusChanged_.Raise(active);
}

}  // namespace Game::Scripts::Views::Elements
