#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace Game::Scripts::Behaviours {

/// Relays the overlaps of its object's trigger as events.
class TriggerBehaviour : public engine::Component {
 public:
  /// Another collider began overlapping the trigger.
  engine::EventView<engine::Collider&> TriggerEnter() { return triggerEnter_.View(); }
  /// Another collider stopped overlapping the trigger.
  engine::EventView<engine::Collider&> TriggerExit() { return triggerExit_.View(); }

  /// Raises TriggerEnter with the other collider.
  virtual void FireTriggerEnter(engine::Collider& other);
  /// Raises TriggerExit with the other collider.
  virtual void FireTriggerExit(engine::Collider& other);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Event<engine::Collider&> triggerEnter_;
  engine::Event<engine::Collider&> triggerExit_;
};

}  // namespace Game::Scripts::Behaviours
