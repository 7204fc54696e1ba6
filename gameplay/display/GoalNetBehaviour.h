#pragma once

#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SphereCollider;
}  // namespace engine
namespace Game::Zintar::Scripts::Behaviours {
class BallBehaviour;
}

namespace Game::Scripts::Behaviours {

/// The goal's net: the balls that may push it are handed to the Cloth on the net object, which follows them
/// without pushing them back and which the renderer draws. At every match start the balls of all the field's placements join; each change restarts the cloth
/// (the net object is switched off and on) so it takes the new list from its rest shape. The scene content sets
/// the net object.
class GoalNetBehaviour final : public engine::Component {
 public:
  /// A pair of sphere colliders handed to the cloth: a single ball is the pair (ball, ball).
  using ColliderPair = std::pair<engine::Ref<engine::SphereCollider>, engine::Ref<engine::SphereCollider>>;

  /// The net's cloth object, restarted on every change.
  engine::Ref<engine::GameObject> Net;

  /// Adds (active) or removes (not active) the ball's sphere collider among those that push the net, then
  /// restarts the cloth.
  void OnBallActivated(Zintar::Scripts::Behaviours::BallBehaviour& ball, bool active);

  /// The sphere colliders the cloth was last given; only live ones.
  const std::vector<ColliderPair>& SphereColliders() const { return clothColliders_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnMatchStarted();
  /// Adds the ball's collider unless it already pushes the net; false when the ball has no sphere collider.
  bool Register(Zintar::Scripts::Behaviours::BallBehaviour& ball);
  /// Hands the live pairs to the cloth and restarts it.
  void ApplyColliders();

  std::vector<ColliderPair> pairs_;
  std::vector<ColliderPair> clothColliders_;
  engine::Subscription matchStarted_;
};

}  // namespace Game::Scripts::Behaviours
