#pragma once

#include "engine/core/Ref.h"
#include "ui/animations/ActivationScaleAnimationBehaviour.h"

namespace Game::Scripts::Views::Elements {
class ButtonElement;
}

namespace Game::Scripts::Behaviours {

/// The scale show and hide of a game button's container. Unless a button is assigned, it takes the button
/// on its object and animates that button's container at the scale the container had when this was created.
class ButtonActivationScaleAnimationBehaviour : public ActivationScaleAnimationBehaviour {
 public:
  /// The button whose container it animates; when authored, the target and full size stay as authored.
  engine::Ref<Views::Elements::ButtonElement> Button;

  /// Takes the button on this object, its container as the target and the container's scale as full size.
  void Initialize() override;

 protected:
  void OnCreate() override;
};

}  // namespace Game::Scripts::Behaviours
