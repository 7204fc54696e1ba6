#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Game::Zintar::Scripts::Behaviours {

/// Moves an obstacle on scaled time: a sideways swing about where it was enabled and a steady spin about its local up
/// axis. The scene content sets the fields.
class ObstacleMotionBehaviour final : public engine::Component {
 public:
  /// Furthest offset of the swing from the start, metres along the local axes; zero for none.
  engine::Vector3 SwingAmplitude{0.0f};
  /// Seconds of one swing there and back.
  float SwingPeriod = 2.0f;
  /// Degrees per second about the local up axis; zero for none.
  float SpinSpeed = 0.0f;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  engine::Vector3 start_{0.0f};
  float elapsed_ = 0.0f;
};

}  // namespace Game::Zintar::Scripts::Behaviours
