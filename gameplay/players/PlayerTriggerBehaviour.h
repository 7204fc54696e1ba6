#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace Game::Scripts::Behaviours::Players {

/// Relays the overlaps of a shooter's trigger as events.
class PlayerTriggerBehaviour final : public engine::Component {
 public:
  /// Another collider began overlapping the trigger.
  engine::EventView<engine::Collider&> TriggerEnter() { return triggerEnter_.View(); }
  /// Another collider stopped overlapping the trigger.
  engine::EventView<engine::Collider&> TriggerExit() { return triggerExit_.View(); }

 protected:
  void OnTriggerEnter(engine::Collider& other) override { triggerEnter_.Raise(other); }
  void OnTriggerExit(engine::Collider& other) override { triggerExit_.Raise(other); }

 private:
  engine::Event<engine::Collider&> triggerEnter_;
  engine::Event<engine::Collider&> triggerExit_;
};

}  // namespace Game::Scripts::Behaviours::Players
