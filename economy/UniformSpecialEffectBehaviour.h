#pragma once

#include <string>

#include "economy/SpecialEffectBehaviour.h"
#include "engine/base/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Behaviours {

/// On a jersey's special-effect object: shows its menu effect on the menu and customization screens and its match
/// effect during a match, following the panel manager's active screen while enabled.
class UniformSpecialEffectBehaviour final : public SpecialEffectBehaviour {
 public:
  /// Shown during a match.
  engine::Ref<engine::GameObject> InGameEffect;
  /// Shown on the menus.
  engine::Ref<engine::GameObject> MenuEffect;

  /// "MainMenuPanel" and "CustomizationPanel" show the menu effect, "InGamePanel" the match effect; any other
  /// screen changes nothing.
  void ManageEffectsByActiveView(const std::string& activeContentType);

 protected:
  /// Hooks the panel manager's ActiveViewChanged and applies the panel open now, if any.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription activeViewChanged_;
};

}  // namespace Game::Scripts::Behaviours
