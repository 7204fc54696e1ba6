#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui
namespace Game::Scripts::Behaviours {
class ActivationAnimationBehaviour;
}

namespace Game::Scripts::Views::Elements {

/// Plays the opening animation on its object each time it is enabled, from zero scale, and keeps its stock
/// button non-interactable until the animation has finished. Needs an activation animation on its object.
class ViewTriggerAnimationElement : public engine::Component {
 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  engine::Ref<Behaviours::ActivationAnimationBehaviour> activationAnimator_;
  engine::Ref<engine::ui::RectTransform> rectTransform_;
  engine::Ref<engine::ui::Button> button_;
};

}  // namespace Game::Scripts::Views::Elements
