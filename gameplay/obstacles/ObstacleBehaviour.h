#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"

namespace Game::Zintar::Scripts::Behaviours {

/// On an obstacle piece: a short squash when a ball hits it, down to 90 % of its size and back in 0.1 s. A hit
/// while a squash runs is ignored.
class ObstacleBehaviour final : public engine::Component {
 public:
  /// Share of its size the piece shrinks to.
  static constexpr float kSquashScale = 0.9f;
  /// Seconds of each half of the squash.
  static constexpr float kSquashHalfSeconds = 0.05f;

  /// Whether a squash is playing.
  bool IsTweenRunning() const { return isTweenRunning_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool isTweenRunning_ = false;
  engine::Vector3 initialScale_{1.0f};
  engine::tween::Sequence squash_;
};

}  // namespace Game::Zintar::Scripts::Behaviours
