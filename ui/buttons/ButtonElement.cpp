/*
 * Hangs a button's active, enabled and interactable states on one keyed lock each: a setter takes
 * or releases a key, the lock's change calls the matching Internal method, and that applies the
 * state and raises its event. Init connects the locks once, on creation or at an earlier setter
 * call. Pointer events are followed from down to up, and a click comes only from a press that was
 * not cancelled on the way. The two halves meet in the interactable lock, which also cancels a
 * press and is held while the activation animation plays.
 */
#include "ui/buttons/ButtonElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/animations/ActivationAnimationBehaviour.h"
#include "ui/buttons/ElementMasker.h"

namespace Game::Scripts::Views::Elements {

ButtonElement::ButtonElement() = default;

ButtonElement::~ButtonElement() = default;

engine::GameObject* ButtonElement::Container() const { return container_.Get(); }

engine::ui::RectTransform* ButtonElement::ContainerRect() const { return containerRect_.Get(); }

void ButtonElement::SetContainer(engine::GameObject* container) {
  container_ = container;
  // Both references change together, so the rectangle cannot belong to an earlier container.
  containerRect_ = container != nullptr ? &engine::ui::RectTransform::Of(*container) : nullptr;
}

bool ButtonElement::IsActive() const {
  const engine::GameObject* container = container_.Get();
  return container != nullptr && container->ActiveSelf();
}

const std::string& ButtonElement::KeyOr(Utility::Locker& locker, const std::optional<std::string>& key) {
  // The result refers into key or the locker, so it must not outlive either of them.
  return key.has_value() ? *key : locker.LockKeyDefault();
}

void ButtonElement::SetActive(bool active, const std::optional<std::string>& key, bool animate) {
  if (!initialized_) Init();
  // Stored before the lock is touched, because InternalActive reads it when the lock's change
  // arrives.
  animateActivation_ = animate;
  // With nothing locked there is no lock change to wait for, so the state is applied directly;
  // this is how a container that starts out hidden gets shown. While some other key holds the
  // lock, releasing this one leaves the button inactive.
  if (active && !lockerActive_.IsLocked()) {
    InternalActive(true);
    return;
  }
  lockerActive_.Lock(!active, KeyOr(lockerActive_, key));
}

void ButtonElement::SetEnable(bool enable, const std::optional<std::string>& key) {
  if (!initialized_) Init();
  if (enable && !lockerEnable_.IsLocked()) {
    InternalEnable(true);
    return;
  }
  lockerEnable_.Lock(!enable, KeyOr(lockerEnable_, key));
}

void ButtonElement::SetInteractable(bool interactable, const std::optional<std::string>& key) {
  if (!initialized_) Init();
  if (interactable && !lockerInteractable_.IsLocked()) {
    InternalInteractable(true);
    return;
  }
  lockerInteractable_.Lock(!interactable, KeyOr(lockerInteractable_, key));
}

void ButtonElement::ClearActiveLocks() {
  if (!initialized_) Init();
  // Clearing the locks shows the button at once, whatever the last SetActive asked for.
  animateActivation_ = false;
  lockerActive_.Clear();
}

void ButtonElement::ClearEnableLocks() { lockerEnable_.Clear(); }

void ButtonElement::ClearInteractableLocks() { lockerInteractable_.Clear(); }

void ButtonElement::Init() {
  // Set first, so that a setter called from within Initialize does not start Init again.
  initialized_ = true;
  Initialize();
  // Listening starts after Initialize, so the animator and the mask have been looked up before a
  // lock change needs them.
  lockerActive_.LockStatusChanged().Subscribe(this, &ButtonElement::OnLockerActiveStatusChanged);
  lockerEnable_.LockStatusChanged().Subscribe(this, &ButtonElement::OnLockerEnableStatusChanged);
  lockerInteractable_.LockStatusChanged().Subscribe(this, &ButtonElement::OnLockerInteractableStatusChanged);
}

void ButtonElement::Initialize() {
  if (ActivationAnimator.Get() == nullptr) ActivationAnimator = GetComponent<Behaviours::ActivationAnimationBehaviour>();
  if (Mask.Get() == nullptr) Mask = GetComponent<ElementMasker>();
}

void ButtonElement::OnCreate() {
  // A screen may have configured the button before it was first activated; that already ran Init.
  if (!initialized_) Init();
}

void ButtonElement::OnDestroy() {
  lockerActive_.LockStatusChanged().Unsubscribe(this, &ButtonElement::OnLockerActiveStatusChanged);
  lockerEnable_.LockStatusChanged().Unsubscribe(this, &ButtonElement::OnLockerEnableStatusChanged);
  lockerInteractable_.LockStatusChanged().Unsubscribe(this, &ButtonElement::OnLockerInteractableStatusChanged);
}

void ButtonElement::OnEnable() {}

void ButtonElement::OnPointerDown(const engine::ui::PointerEventData& eventData) {
  if (!AcceptsPointer()) return;
  pointerDown_.Raise(eventData);
  clickCancelled_ = false;
  pointerIsDown_ = true;
}

void ButtonElement::OnPointerExit(const engine::ui::PointerEventData& eventData) {
  if (!AcceptsPointer()) return;
  pointerExit_.Raise(eventData);
  // Leaving only marks the press as cancelled; coming back before the release clears the mark, so
  // sliding off and on again still clicks.
  if (pointerIsDown_) clickCancelled_ = true;
}

void ButtonElement::OnPointerEnter(const engine::ui::PointerEventData& eventData) {
  if (!AcceptsPointer()) return;
  pointerEnter_.Raise(eventData);
  if (pointerIsDown_) clickCancelled_ = false;
}

void ButtonElement::OnPointerUp(const engine::ui::PointerEventData& eventData) {
  // Asks whether a press was accepted, not whether the pointer is accepted now, so listeners that
  // saw the press also get its release when the button has changed in between.
  if (!pointerIsDown_) return;
  // Cleared before the events go out, so a release handler that takes interactability away does
  // not cancel this click.
  pointerIsDown_ = false;
  pointerUp_.Raise(eventData);
  if (clickCancelled_) return;
  clicked_.Raise();
  CustomAction.Invoke();
}

void ButtonElement::OnDrag(const engine::ui::PointerEventData& eventData) { drag_.Raise(eventData); }

void ButtonElement::OnBeginDrag(const engine::ui::PointerEventData& eventData) { beginDrag_.Raise(eventData); }

void ButtonElement::OnEndDrag(const engine::ui::PointerEventData& eventData) { endDrag_.Raise(eventData); }

void ButtonElement::InternalEnable(bool enable) {
  SetEnabled(enable);
  enableStatusChanged_.Raise(enable);
  if (ElementMasker* mask = Mask.Get()) mask->Enable(!enable);
}

void ButtonElement::InternalActive(bool activate) {
  Behaviours::ActivationAnimationBehaviour* animator = ActivationAnimator.Get();
  engine::GameObject* container = container_.Get();
  if (animator != nullptr && animateActivation_) {
    // The container has to be on before a show can be seen; for a hide it stays on until the
    // completion below switches it off.
    if (activate && container != nullptr) container->SetActive(true);
    // Blocks interaction while the animation plays, under a key of its own, so callers' keys are
    // neither needed nor released.
    lockerInteractable_.Lock(true, kActivationAnimationKey);
    // The animation may finish after the button is gone, so the completion holds a checked
    // reference instead of this.
    engine::Ref<ButtonElement> self(this);
    animator->Animate(activate, [self, activate] {
      ButtonElement* button = self.Get();
      if (button == nullptr) return;
      button->lockerInteractable_.Lock(false, kActivationAnimationKey);
      if (!activate) {
        if (engine::GameObject* shown = button->container_.Get()) shown->SetActive(false);
      }
      button->activationStatusChanged_.Raise(activate);
    });
    return;
  }
  if (container != nullptr) container->SetActive(activate);
  activationStatusChanged_.Raise(activate);
}

void ButtonElement::InternalInteractable(bool interactable) {
  interactable_ = interactable;
  // The press is cancelled but not ended: the later release still raises its own event, only the
  // click and the custom action are left out. An animated SetActive during a press comes through
  // here as well.
  if (!interactable && pointerIsDown_) clickCancelled_ = true;
  interactableStatusChanged_.Raise(interactable);
}

// The locks report locked while the Internal methods take the allowed state, hence the negation
// here and in the two below.
void ButtonElement::OnLockerActiveStatusChanged(bool locked) { InternalActive(!locked); }

void ButtonElement::OnLockerEnableStatusChanged(bool locked) { InternalEnable(!locked); }

void ButtonElement::OnLockerInteractableStatusChanged(bool locked) { InternalInteractable(!locked); }

}  // namespace Game::Scripts::Views::Elements
