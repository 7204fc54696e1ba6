#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Text;
}

namespace Game::Scripts::Behaviours {

/// The time's-up text: switched on when the match reports the time up, it grows and shrinks back, each half taking
/// three quarters of the celebration time. The scene content sets the text.
class TimeUpAnimBehaviour final : public engine::Component {
 public:
  /// The time's-up text; its scale is animated.
  engine::Ref<engine::ui::Text> TimeUpText;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::tween::Tween scaleTween_;
};

}  // namespace Game::Scripts::Behaviours
