#pragma once

#include <string>

#include "economy/SpecialEffectBehaviour.h"
#include "engine/base/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Behaviours {

/// Sits on a set jersey's effect object and picks which of its two looks is on: the showy one while the player is
/// browsing the menus, the lighter one once a match is under way. It follows the screen changes while enabled.
class UniformSpecialEffectBehaviour final : public SpecialEffectBehaviour {
 public:
  /// The look worn in a match.
  engine::Ref<engine::GameObject> InGameEffect;
  /// The look worn on the menus.
  engine::Ref<engine::GameObject> MenuEffect;

  /// Switches to the look that suits the screen now showing; screens other than the menus and the match leave the
  /// look as it was.
  void ManageEffectsByActiveView(const std::string& activeContentType);

 protected:
  /// Starts following the screen changes and takes on the look for the screen already showing.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription activeViewChanged_;
};

}  // namespace Game::Scripts::Behaviours
