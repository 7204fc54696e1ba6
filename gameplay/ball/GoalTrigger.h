#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace Game::Zintar::Scripts::Behaviours {

class BallBehaviour;

/// The trigger volume inside the goal: a ball whose flight is still open scores when it enters.
class GoalTrigger final : public engine::Component {
 public:
  /// Raised with the ball when a ball scores, once per flight.
  static engine::EventView<BallBehaviour&> Goal();

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Game::Zintar::Scripts::Behaviours
