#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"

namespace engine {
class Template;
}

namespace Game::Zintar::Content {

/// The templates every ball shares: its trail and its two pooled effects.
struct BallParts {
  /// The trail object: the ball switch over an engine trail renderer.
  std::shared_ptr<const engine::Template> Trail;
  /// Played where a ball hits a post; goes back to the pool when done.
  std::shared_ptr<const engine::Template> PostHit;
  /// Played where a launched ball is hidden; goes back to the pool when done.
  std::shared_ptr<const engine::Template> Destroy;
};

/// How a ball looks and flies.
struct BallLook {
  /// Names the template ("Ball" + name).
  std::string Name;
  /// The ball's colour; its patches are a darker shade of it.
  engine::Color Colour{1.0f, 1.0f, 1.0f, 1.0f};
  /// Flight speed along the straight line from the ball to its target, m/s.
  float Speed = 45.0f;
};

/// Makes the shared ball parts.
BallParts MakeBallParts();

/// A ball on the layer "Ball": a bouncy sphere of radius 0.5 m on a dynamic rigidbody with continuous collision
/// detection, and the ball component over the shared parts (which must outlive it).
std::shared_ptr<const engine::Template> MakeBallTemplate(const BallLook& look, const BallParts& parts);

}  // namespace Game::Zintar::Content
