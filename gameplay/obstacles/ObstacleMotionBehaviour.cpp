/*
 * Drives a sine swing and a spin each frame; the swing is worked out from the enable position and
 * total time, so rounding does not pile up.
 */
#include "gameplay/obstacles/ObstacleMotionBehaviour.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"

namespace Game::Zintar::Scripts::Behaviours {

void ObstacleMotionBehaviour::OnEnable() {
  start_ = GetTransform().LocalPosition();
  elapsed_ = 0.0f;
}

void ObstacleMotionBehaviour::OnUpdate() {
  const float delta = engine::Time::DeltaTime();
  elapsed_ += delta;
  engine::Transform& transform = GetTransform();
  // With amplitude 3 and period 2, the offset is 3 at 0.5 s, 0 at 1 s and -3 at 1.5 s.
  if (SwingPeriod > 0.0f)
    transform.SetLocalPosition(start_ + SwingAmplitude * std::sin(glm::two_pi<float>() * elapsed_ / SwingPeriod));
  if (SpinSpeed != 0.0f) {
    engine::Vector3 angles = transform.LocalEulerAngles();
    angles.y += SpinSpeed * delta;
    transform.SetLocalEulerAngles(angles);
  }
}

}  // namespace Game::Zintar::Scripts::Behaviours
