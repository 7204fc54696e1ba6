#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/physics/Layers.h"

namespace Game::Scripts::Behaviours {

/// Relays the contacts of its object's colliders as events, for other objects on the layers of Mask only.
class ColliderBehaviour final : public engine::Component {
 public:
  /// The layers whose objects are reported; none by default.
  engine::LayerMask Mask = 0;

  /// A contact began.
  engine::EventView<const engine::Collision&> ColliderEnter() { return colliderEnter_.View(); }
  /// A contact lasted through another physics step.
  engine::EventView<const engine::Collision&> ColliderStay() { return colliderStay_.View(); }
  /// A contact ended.
  engine::EventView<const engine::Collision&> ColliderExit() { return colliderExit_.View(); }

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  bool InMask(const engine::Collision& collision) const;

  engine::Event<const engine::Collision&> colliderEnter_;
  engine::Event<const engine::Collision&> colliderStay_;
  engine::Event<const engine::Collision&> colliderExit_;
};

}  // namespace Game::Scripts::Behaviours
