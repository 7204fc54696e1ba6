#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "ui/animations/PulseAnimationBehaviour.h"

namespace Qelvane::Views::Behaviours {
class RewardedVideoButtonBehaviour;
}

namespace Game::Scripts::Behaviours {

/// A pulse that runs only while its rewarded-video button can be pressed.
class ButtonPulseAnimationBehaviour : public PulseAnimationBehaviour {
 public:
  /// The rewarded button; found among this object's children when not assigned.
  engine::Ref<Qelvane::Views::Behaviours::RewardedVideoButtonBehaviour> RewardedButton;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;

 private:
  /// The key held while the rewarded button is not usable.
  std::string RewardedButtonKey() const;

  engine::Subscription stateChanged_;
};

}  // namespace Game::Scripts::Behaviours
