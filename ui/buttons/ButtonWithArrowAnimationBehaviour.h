#pragma once

#include "ui/buttons/ButtonClickAnimationBehaviour.h"

namespace Game::Scripts::Behaviours {

/// The press animation of a button with an arrow: the arrow darkens while pressed.
class ButtonWithArrowAnimationBehaviour : public ButtonClickAnimationBehaviour {
 public:
  /// The arrow; optional.
  engine::Ref<engine::ui::Image> ArrowImage;
  /// The arrow's colour at rest.
  engine::Color ArrowDefaultColor{0.321f, 0.8f, 0.321f, 1.0f};
  /// The arrow's colour while pressed.
  engine::Color ArrowPressedColor{0.2313f, 0.58f, 0.2313f, 1.0f};

 protected:
  void DownAnimation() override;
  void UpAnimation() override;
};

}  // namespace Game::Scripts::Behaviours
