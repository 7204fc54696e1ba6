#pragma once

#include "engine/core/Component.h"

namespace Game::Scripts::Behaviours {

/// An effect riding on a cosmetic item's effect object: each kind turns its own pieces on and off with the object.
class SpecialEffectBehaviour : public engine::Component {
 protected:
  SpecialEffectBehaviour() = default;

  void OnEnable() override = 0;
  void OnDisable() override = 0;
};

}  // namespace Game::Scripts::Behaviours
