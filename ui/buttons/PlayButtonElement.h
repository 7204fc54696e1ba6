#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "ui/buttons/ButtonElement.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
}

namespace Game::Scripts::Views::Elements {

/// The play button: a game button whose idle animation (an animator state and wave rings) plays while it
/// is enabled and stops while it is held, whether the press is accepted or not.
class PlayButtonElement : public ButtonElement {
 public:
  /// The animator state of the idle animation.
  static constexpr const char* kIdleState = "Normal";

  /// The button's animator; required.
  engine::Ref<engine::Animator> Animator;
  /// The wave rings of the idle animation; hidden (fully transparent) while the button is held.
  std::vector<engine::Ref<engine::ui::Image>> Waves;

  /// The game button's press handling, then the idle animation stops.
  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  /// The game button's release handling, then the idle animation plays again.
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  /// Enables the animator and plays the idle state.
  void PlayIdle();
};

}  // namespace Game::Scripts::Views::Elements
