#include "gameplay/players/AnimationEventsBehaviour.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Zintar::Scripts::Behaviours {

AnimationEventsBehaviour::AnimationEventsBehaviour() {
  RegisterAnimationEvent("KickBall", [this] { KickBall(); });
}

void AnimationEventsBehaviour::KickBall() {
  // Pooled bodies move from shooter to shooter, so the owner is looked up at every kick rather than kept.
  engine::GameObject* parent = GetGameObject().Parent();
  PlayerBehaviour* owner = parent != nullptr ? parent->GetComponent<PlayerBehaviour>() : nullptr;
  if (owner == nullptr) {
    engine::Log::Error("The kick of '" + GetGameObject().Name() +
                       "' reached no shooter: the body has no parent shooter.");
    return;
  }
  owner->KickBall();
}

}  // namespace Game::Zintar::Scripts::Behaviours
