#pragma once

#include "engine/core/Component.h"

namespace Game::Scripts::Behaviours {

/// Base of the components that sit on an item's effect object. Each kind decides what to show when the object comes
/// on and what to put away when it goes off.
class SpecialEffectBehaviour : public engine::Component {
 protected:
  SpecialEffectBehaviour() = default;

  void OnEnable() override = 0;
  void OnDisable() override = 0;
};

}  // namespace Game::Scripts::Behaviours
