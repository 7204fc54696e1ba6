#pragma once

#include <string>

#include "economy/SpecialEffectBehaviour.h"
#include "engine/base/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Behaviours {

/// Swaps a jersey's effect between its menu version and its match version as the player moves between screens.
class UniformSpecialEffectBehaviour final : public SpecialEffectBehaviour {
 public:
  /// Shown during a match.
  engine::Ref<engine::GameObject> InGameEffect;
  /// Shown on the main menu and the customization screen.
  engine::Ref<engine::GameObject> MenuEffect;

  /// Picks the version for the screen with this content type; other screens leave it as it is.
  void ManageEffectsByActiveView(const std::string& activeContentType);

 protected:
  /// Listens for screen changes and matches the screen already open.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription activeViewChanged_;
};

}  // namespace Game::Scripts::Behaviours
