#pragma once

#include "engine/core/Component.h"

namespace Game::Scripts::Behaviours {

/// Base of the effects a cosmetic item carries; each one switches its own objects as it is enabled and disabled.
class SpecialEffectBehaviour : public engine::Component {
 protected:
  SpecialEffectBehaviour() = default;

  void OnEnable() override = 0;
  void OnDisable() override = 0;
};

}  // namespace Game::Scripts::Behaviours
