#pragma once

#include <string>

#include "economy/SpecialEffectBehaviour.h"
#include "engine/base/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Behaviours {

/// The glow of a jersey from a set: a bright look on the menus and a quieter one in a match, swapped as the
/// screens change.
class UniformSpecialEffectBehaviour final : public SpecialEffectBehaviour {
 public:
  /// The look worn in a match.
  engine::Ref<engine::GameObject> InGameEffect;
  /// The look worn on the menus.
  engine::Ref<engine::GameObject> MenuEffect;

  /// Shows the look for the screen with this content type; any other screen keeps the current look.
  void ManageEffectsByActiveView(const std::string& activeContentType);

 protected:
  /// Follows the screen changes from now on, and matches the screen already up.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription activeViewChanged_;
};

}  // namespace Game::Scripts::Behaviours
