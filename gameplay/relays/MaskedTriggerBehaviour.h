#pragma once

#include "engine/physics/Layers.h"
#include "gameplay/relays/TriggerBehaviour.h"

namespace Game::Scripts::Behaviours {

/// A trigger relay that reports only colliders whose objects lie on the layers of Mask.
class MaskedTriggerBehaviour final : public TriggerBehaviour {
 public:
  /// The layers whose objects are reported; none by default.
  engine::LayerMask Mask = 0;

  /// Raises TriggerEnter when the other collider's object is on a layer of Mask.
  void FireTriggerEnter(engine::Collider& other) override;
  /// Raises TriggerExit when the other collider's object is on a layer of Mask.
  void FireTriggerExit(engine::Collider& other) override;

 private:
  bool InMask(const engine::Collider& other) const;
};

}  // namespace Game::Scripts::Behaviours
