#pragma once

#include "engine/base/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Text;
}

namespace Game::Scripts::Behaviours {

/// A tutorial's count-down text that flashes to white once a second, four times, while it is switched on; it gets
/// its own colour back when switched off. Sits on the text's object.
class TutorialCountDownBehaviour final : public engine::Component {
 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::ui::Text> text_;
  engine::Color defaultColor_ = engine::Color::White();
  engine::tween::Tween colorTween_;
};

}  // namespace Game::Scripts::Behaviours
