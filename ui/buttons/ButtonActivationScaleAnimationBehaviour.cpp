/*
 * Aims the inherited scale animation at the container of the button on its own object.
 */
#include "ui/buttons/ButtonActivationScaleAnimationBehaviour.h"

#include "engine/ui/RectTransform.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Behaviours {

void ButtonActivationScaleAnimationBehaviour::OnCreate() {
  ActivationScaleAnimationBehaviour::OnCreate();
  Initialize();
}

void ButtonActivationScaleAnimationBehaviour::Initialize() {
  // A button that is already set ends the search, which keeps authored values and stops a repeated
  // call from reading the scale again, perhaps in the middle of an animation.
  if (Button.Get() != nullptr) return;
  Button = GetComponent<Views::Elements::ButtonElement>();
  Views::Elements::ButtonElement* button = Button.Get();
  if (button == nullptr) return;
  engine::ui::RectTransform* container = button->ContainerRect();
  AnimationTarget = container;
  if (container != nullptr) DefaultScale = container->GetTransform().LocalScale();
}

}  // namespace Game::Scripts::Behaviours
