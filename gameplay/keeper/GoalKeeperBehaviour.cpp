#include "gameplay/keeper/GoalKeeperBehaviour.h"

#include <utility>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"

namespace Game::Zintar::Scripts::Behaviours {
namespace {

/// Within this distance of its target the keeper counts as there already, metres.
constexpr float kArrivedDistance = 0.1f;

void SetRun(engine::Animator* animator, bool running) {
  static const int run = engine::Animator::StringToHash("Run");
  if (animator != nullptr) animator->SetBool(run, running);
}

}  // namespace

void GoalKeeperBehaviour::Initialize(engine::Transform& initialTransform) {
  GetTransform().SetPositionAndRotation(initialTransform.Position(), initialTransform.Rotation());
}

void GoalKeeperBehaviour::MoveTo(engine::Transform& target, float duration, std::function<void()> reachedTarget) {
  engine::Transform& transform = GetTransform();
  if (glm::distance(transform.Position(), target.Position()) < kArrivedDistance) {
    if (reachedTarget) reachedTarget();
    return;
  }
  transform.LookAt(target.Position());
  SetRun(KeeperAnimator.Get(), true);
  engine::Ref<engine::Transform> spot(&target);
  engine::tween::Move(transform, target.Position(), duration)
      .SetEase(engine::tween::Ease::Linear)
      .OnComplete([this, spot, reachedTarget = std::move(reachedTarget)] {
        SetRun(KeeperAnimator.Get(), false);
        if (engine::Transform* reached = spot.Get()) GetTransform().SetRotation(reached->Rotation());
        if (reachedTarget) reachedTarget();
      });
}

}  // namespace Game::Zintar::Scripts::Behaviours
