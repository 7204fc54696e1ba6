#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/blocker/ScreenBlockType.h"

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// Sits beside a game button and announces, on each of its clicks, what the screen should be blocked until.
class ScreenBlockerBehaviour : public engine::Component {
 public:
  /// What a click blocks the screen until (authored).
  ScreenBlockType BlockType = ScreenBlockType::None;
  /// The button it follows (authored).
  engine::Ref<ButtonElement> Button;

  /// Raised with BlockType on every click of a button that carries one.
  static engine::EventView<ScreenBlockType> BlockScreen();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Subscription clicked_;
};

}  // namespace Game::Scripts::Views::Elements
