#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class Text;
}

namespace Game::Scripts::Behaviours {

/// The big GOAL text of the in-match view: switched on after a goal, it blows its confetti, grows and shrinks back
/// within the celebration time and flashes until it is switched off or reset at the next kick-off. The scene
/// content sets the public fields.
class GoalAnimBehaviour final : public engine::Component {
 public:
  /// The GOAL text; its scale and colour are animated.
  engine::Ref<engine::ui::Text> GoalText;
  /// Played whenever the text is switched on.
  std::vector<engine::Ref<engine::ParticleSystem>> Confetti;

  /// Resets the text (opaque white, scale 0, no animation) and hides this object until the next goal.
  void KickOffReset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Opaque white, scale 0, both tweens killed.
  void Reset();

  engine::tween::Tween scaleTween_;
  engine::tween::Tween flashTween_;
};

}  // namespace Game::Scripts::Behaviours
