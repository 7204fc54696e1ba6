#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace Game::Zintar::Scripts::Behaviours {
class BallBehaviour;
}

namespace testing_support {

/// The templates of a test ball: its trail, its post-hit and destroy effects (short bursts that go back to the
/// pool once done) and the ball itself. Declare them before the engine, so they outlive its object pool.
struct BallTemplates {
  BallTemplates();
  BallTemplates(const BallTemplates&) = delete;
  BallTemplates& operator=(const BallTemplates&) = delete;

  /// A BallTrailBehaviour over a trail renderer and a mesh renderer standing for the ribbon trail.
  engine::Template trail;
  /// A 0.2 s burst of particles on a RecyclingParticleBehaviour.
  engine::Template postHit;
  /// The same kind of burst, for a hidden ball.
  engine::Template ballDestroy;
  /// A ball on layer "Ball": a sphere collider of kBallRadius, a dynamic rigidbody and a BallBehaviour at 20 m/s.
  engine::Template ball;
};

/// A goal built in code on flat ground: two posts and a crossbar tagged "Post" on the line z = kGoalLineZ, the goal
/// trigger just behind the line, and ground on layer "Field" whose top is y = 0. Needs a running physics world.
class GoalScene {
 public:
  /// The goal line's z, metres.
  static constexpr float kGoalLineZ = 20.0f;
  /// The posts' centres lie at x = ±kPostX, metres.
  static constexpr float kPostX = 3.66f;
  /// Edge of the square section of posts and bar, metres.
  static constexpr float kPostThickness = 0.12f;
  /// Height of the crossbar's centre, metres.
  static constexpr float kBarHeight = 2.44f;
  /// The test ball's radius, metres.
  static constexpr float kBallRadius = 0.11f;

  /// Builds the goal; the templates must outlive the scene's objects.
  explicit GoalScene(const BallTemplates& templates);

  /// A new ball at the position, flying at speed m/s.
  Game::Zintar::Scripts::Behaviours::BallBehaviour* MakeBall(const engine::Vector3& position, float speed = 20.0f);

  /// The pitch, 80 × 120 m.
  engine::Ref<engine::GameObject> ground;
  /// The post at x = −kPostX.
  engine::Ref<engine::GameObject> leftPost;
  /// The post at x = +kPostX.
  engine::Ref<engine::GameObject> rightPost;
  /// The bar joining the posts' tops.
  engine::Ref<engine::GameObject> crossbar;
  /// The GoalTrigger's volume, 2 m deep behind the line.
  engine::Ref<engine::GameObject> goalTrigger;

 private:
  const BallTemplates& templates_;
};

}  // namespace testing_support
