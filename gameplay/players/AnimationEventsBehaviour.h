#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"

namespace Game::Zintar::Scripts::Behaviours {

/// Sits on a shooter body's root, beside its animator, and hands the kick clip's "KickBall" event to the shooter the
/// body belongs to (its parent).
class AnimationEventsBehaviour final : public engine::Component, public engine::AnimationEventReceiver {
 public:
  AnimationEventsBehaviour();

  /// The kick's contact frame: the owning shooter's KickBall. Logged when the body has no shooter.
  void KickBall();
};

}  // namespace Game::Zintar::Scripts::Behaviours
