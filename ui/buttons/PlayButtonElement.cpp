/*
 * Switches the idle animation with the press state. Enabling and releasing both go through
 * PlayIdle, while pressing disables the animator and makes the waves transparent. Each override
 * lets the base button handle the event first.
 */
#include "ui/buttons/PlayButtonElement.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Views::Elements {

void PlayButtonElement::OnEnable() {
  ButtonElement::OnEnable();
  PlayIdle();
}

void PlayButtonElement::OnPointerDown(const engine::ui::PointerEventData& eventData) {
  ButtonElement::OnPointerDown(eventData);
  // The animator stops before the waves are cleared, because a running one that drives their alpha
  // would write it back.
  if (engine::Animator* animator = Animator.Get()) animator->SetEnabled(false);
  for (const engine::Ref<engine::ui::Image>& wave : Waves) {
    engine::ui::Image* image = wave.Get();
    if (image == nullptr) continue;
    engine::Color color = image->GetColor();
    color.a = 0.0f;
    image->SetColor(color);
  }
}

void PlayButtonElement::OnPointerUp(const engine::ui::PointerEventData& eventData) {
  ButtonElement::OnPointerUp(eventData);
  PlayIdle();
}

void PlayButtonElement::PlayIdle() {
  engine::Animator* animator = Animator.Get();
  if (animator == nullptr) {
    engine::Log::Error(GetGameObject().Name() + ": the play button has no animator.");
    return;
  }
  // A press leaves the animator disabled, so it is enabled before the state is requested.
  animator->SetEnabled(true);
  animator->Play(kIdleState);
}

}  // namespace Game::Scripts::Views::Elements
