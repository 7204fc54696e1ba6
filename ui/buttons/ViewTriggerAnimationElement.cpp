/*
 * Plays the activation animation on each enable and holds the button locked meanwhile. OnCreate
 * looks up the components once; OnEnable relies on those references and hands the animation a
 * callback that unlocks the button.
 */
#include "ui/buttons/ViewTriggerAnimationElement.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/animations/ActivationAnimationBehaviour.h"

namespace Game::Scripts::Views::Elements {

void ViewTriggerAnimationElement::OnCreate() {
  activationAnimator_ = GetComponent<Behaviours::ActivationAnimationBehaviour>();
  rectTransform_ = &engine::ui::RectTransform::Of(GetGameObject());
  button_ = GetComponent<engine::ui::Button>();
  if (activationAnimator_.Get() == nullptr)
    engine::Log::Error(GetGameObject().Name() + ": a view-trigger animation needs an activation animation on its object.");
}

void ViewTriggerAnimationElement::OnEnable() {
  // The scale is zeroed before the animation starts, so the object does not show at full size
  // first.
  if (engine::ui::RectTransform* rect = rectTransform_.Get()) rect->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  engine::ui::Button* button = button_.Get();
  if (button != nullptr) button->SetInteractable(false);
  Behaviours::ActivationAnimationBehaviour* animator = activationAnimator_.Get();
  // The callback captures its own reference to the button instead of this component, and looks the
  // button up again when it runs, in case it is gone by then.
  engine::Ref<engine::ui::Button> buttonRef = button_;
  auto release = [buttonRef] {
    if (engine::ui::Button* stock = buttonRef.Get()) stock->SetInteractable(true);
  };
  // With no animation nothing would call the callback later, so the button is released at once.
  if (animator == nullptr) {
    release();
    return;
  }
  animator->Animate(true, release);
}

}  // namespace Game::Scripts::Views::Elements
