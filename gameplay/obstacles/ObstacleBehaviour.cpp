/*
 * Plays a squash on a piece struck by an object on the Ball layer. OnEnable records the resting
 * scale, OnCollisionEnter scales down from it and back, and OnDisable restores it; a flag shared
 * by all three steps keeps squashes from overlapping.
 */
#include "gameplay/obstacles/ObstacleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/tween/TweenShortcuts.h"

namespace Game::Zintar::Scripts::Behaviours {

void ObstacleBehaviour::OnEnable() { initialScale_ = GetTransform().LocalScale(); }

// A squash cut short would leave the piece small, and the next enable would take that as its size.
void ObstacleBehaviour::OnDisable() {
  if (!isTweenRunning_) return;
  squash_.Kill();
  isTweenRunning_ = false;
  GetTransform().SetLocalScale(initialScale_);
}

void ObstacleBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = collision.GetGameObject();
  if (other == nullptr || isTweenRunning_ || engine::Layers::LayerToName(other->Layer()) != "Ball") return;
  isTweenRunning_ = true;
  engine::Transform& transform = GetTransform();
  // The sequence may outlast this component, so its callback looks the component up through a Ref
  // and does nothing when it is gone.
  const engine::Ref<ObstacleBehaviour> self(this);
  // Both halves work from the stored scale: a piece of scale 2 goes to 1.8, then back to 2.
  squash_ = engine::tween::NewSequence()
                .Append(engine::tween::Scale(transform, initialScale_ * kSquashScale, kSquashHalfSeconds)
                            .SetEase(engine::tween::Ease::Flash))
                .Append(engine::tween::Scale(transform, initialScale_, kSquashHalfSeconds)
                            .SetEase(engine::tween::Ease::Flash))
                .SetTarget(transform)
                .OnComplete([self] {
                  if (ObstacleBehaviour* behaviour = self.Get()) behaviour->isTweenRunning_ = false;
                });
}

}  // namespace Game::Zintar::Scripts::Behaviours
