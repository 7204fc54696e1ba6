/*
 * Recolours the arrow before handing over to the inherited press and release animations; with no
 * arrow assigned, the button animates just as the base class does.
 */
#include "ui/buttons/ButtonWithArrowAnimationBehaviour.h"

#include "engine/ui/Image.h"

namespace Game::Scripts::Behaviours {

void ButtonWithArrowAnimationBehaviour::DownAnimation() {
  if (engine::ui::Image* arrow = ArrowImage.Get()) arrow->SetColor(ArrowPressedColor);
  ButtonClickAnimationBehaviour::DownAnimation();
}

void ButtonWithArrowAnimationBehaviour::UpAnimation() {
  if (engine::ui::Image* arrow = ArrowImage.Get()) arrow->SetColor(ArrowDefaultColor);
  ButtonClickAnimationBehaviour::UpAnimation();
}

}  // namespace Game::Scripts::Behaviours
