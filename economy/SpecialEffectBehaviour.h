#pragma once

#include "engine/core/Component.h"

namespace Game::Scripts::Behaviours {

/// Base of the components on an item's special-effect object: what they show is switched in their enable and
/// disable steps, which each kind overrides.
class SpecialEffectBehaviour : public engine::Component {
 protected:
  SpecialEffectBehaviour() = default;

  void OnEnable() override = 0;
  void OnDisable() override = 0;
};

}  // namespace Game::Scripts::Behaviours
